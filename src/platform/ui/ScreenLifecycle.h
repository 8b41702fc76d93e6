#pragma once

#include <QObject>
#include <functional>

class QWidget;

// What a screen does when it is shown, activated and closed, and the centring every screen
// shares, kept in one place. Each step runs inside the general error handler; a step left
// empty does nothing.
struct ScreenSteps {
    std::function<void()> show = {}; // each time the program shows the screen (FormShow)
    std::function<void()> activate =
        {};                           // each time it becomes the active window anew (FormActivate)
    std::function<void()> close = {}; // each time it is closed (FormClose)
    bool fixedSize = false;           // its size is fixed to its layout's when it is shown
    bool centred = true;              // it is centred on its screen when it is shown
};

class ScreenLifecycle : public QObject {
    Q_OBJECT
public:
    // Once per screen, at construction.
    static void attach(QWidget* screen, ScreenSteps steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScreenLifecycle(QWidget* screen, ScreenSteps steps);

    QWidget* screen;
    ScreenSteps steps;
};
