/*
 * Keeps two maps keyed by screen: the screen that last opened it, and the opener it holds
 * disabled. openWidget fills them and shows the screen. eventFilter sees a held screen hidden by
 * the program, drops its hold, enables the opener when no other screen holds it and emits
 * returned. The destroyed handler does the same clean-up without emitting returned.
 */
#include "Navigator.h"

#include <QEvent>
#include <QWidget>

Navigator& Navigator::instance() {
    static Navigator navigator;
    return navigator;
}

void Navigator::openWidget(QWidget* screen, QWidget* opener, bool holdOpener) {
    // A null screen (no screen of that class registered) or a screen opened over itself does
    // nothing.
    if (!screen || screen == opener) return;
    if (!openers.contains(screen))
        // A screen destroyed while shown (the program ending) leaves no entry that a later
        // screen at the same address would inherit.
        connect(screen, &QObject::destroyed, this, [this, screen] {
            openers.remove(screen);
            const QPointer<QWidget> opener = held.take(screen);
            if (opener && !isHeld(opener)) opener->setEnabled(true);
        });
    openers.insert(screen, opener);
    // A screen already holding an opener keeps that first opener, so reopening it over another one
    // moves no hold.
    if (holdOpener && opener && !held.contains(screen)) {
        held.insert(screen, opener);
        screen->installEventFilter(this);
        opener->setEnabled(false);
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
}

QWidget* Navigator::openerOf(QWidget* screen) const {
    return openers.value(screen);
}

bool Navigator::isHeld(const QWidget* opener) const {
    for (const QPointer<QWidget>& holder : held)
        if (holder == opener) return true;
    return false;
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous hides come from the window system, such as minimising, not from the program
    // hiding or closing the screen, so they release nothing.
    if (event->type() != QEvent::Hide || event->spontaneous()) return false;
    auto* screen = static_cast<QWidget*>(watched);
    const auto found = held.constFind(screen);
    if (found == held.constEnd()) return false;
    const QPointer<QWidget> opener = found.value();
    // The entry is removed before isHeld is asked, so only other screens holding the same opener
    // keep it disabled.
    held.erase(found);
    screen->removeEventFilter(this);
    if (opener && !isHeld(opener)) opener->setEnabled(true);
    emit returned(screen, opener);
    return false;
}
