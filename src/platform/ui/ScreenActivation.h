#pragma once

#include <QObject>
#include <functional>

class QWidget;

// A screen's step for "the screen became the active window" (its FormActivate). A message box
// or preview of the screen's own closing hands the window back: that is no new visit, and the
// focus stays where the handler that opened the box put it.
class ScreenActivation : public QObject {
    Q_OBJECT
public:
    // Runs `step` inside the general error handler each time `screen` is activated anew.
    static void watch(QWidget* screen, std::function<void()> step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScreenActivation(QWidget* screen, std::function<void()> step);

    QWidget* screen;
    std::function<void()> step;
    bool toModal = false;
};
