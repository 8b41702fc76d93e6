/*
 * An event filter, owned by its screen, runs a step when the screen becomes the active window,
 * except when it is only getting the activation back from a modal widget it lost it to. Losing
 * activation notes whether another modal widget took over; the next activation clears that note
 * and skips the step once.
 */
#include "ScreenActivation.h"

#include "HandlerGuard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

ScreenActivation::ScreenActivation(QWidget* watchedScreen, std::function<void()> activated)
    : QObject(watchedScreen), screen(watchedScreen), step(std::move(activated)) {
    screen->installEventFilter(this);
}

// The filter is the screen's QObject child, so it lives exactly as long as the screen.
void ScreenActivation::watch(QWidget* screen, std::function<void()> step) {
    new ScreenActivation(screen, std::move(step));
}

bool ScreenActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != screen || event->type() != QEvent::ActivationChange) return false;
    if (!screen->isActiveWindow()) {
        const QWidget* modal = QApplication::activeModalWidget();
        toModal = modal && modal != screen;
        return false;
    }
    if (!std::exchange(toModal, false)) runHandler(step);
    return false;
}
