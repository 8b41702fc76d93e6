#pragma once

#include "ScreenRegistry.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Opens the program's screens by type and tells the screen that opened one when it goes away.
// A screen never reaches back into its opener: it closes, and the opener, which listens here,
// takes the focus back. One navigator serves the program, as one registry holds its screens.
class Navigator : public QObject {
    Q_OBJECT
public:
    static Navigator& instance();

    // Shows the one screen of class `Screen` over `opener`. With `holdOpener` the opener stays
    // disabled until the screen is hidden or closed (several screens may hold one opener).
    template <typename Screen> Screen* open(QWidget* opener, bool holdOpener = true) {
        Screen* screen = ScreenRegistry::find<Screen>();
        openWidget(screen, opener, holdOpener);
        return screen;
    }
    void openWidget(QWidget* screen, QWidget* opener, bool holdOpener = true);

    // `screen` is closing and `Next` takes its place over the same opener, which stays held:
    // a settings screen that hands over to the weighing list.
    template <typename Next> void handOver(QWidget* screen) {
        QWidget* opener = held.value(screen);
        if (opener) openWidget(ScreenRegistry::find<Next>(), opener, true);
    }

    // The screen that last opened `screen` (a window placed beside its opener), or null.
    QWidget* openerOf(QWidget* screen) const;
    // Whether a screen still holds `opener`.
    bool isHeld(const QWidget* opener) const;

signals:
    // A screen opened with `holdOpener` was hidden or closed. `opener` has been enabled again
    // unless another screen still holds it.
    void returned(QWidget* screen, QWidget* opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Navigator() = default;
    QHash<QWidget*, QPointer<QWidget>> openers; // screen -> the screen that last opened it
    QHash<QWidget*, QPointer<QWidget>> held;    // screen -> the opener it holds disabled
};
