/*
 * Attaches a filter, owned by the screen, that applies the sizing and centring of a ScreenSteps
 * and runs its show and close steps; the activate step is handed to ScreenActivation.
 */
#include "ScreenLifecycle.h"

#include "HandlerGuard.h"
#include "ScreenActivation.h"
#include "ScreenLook.h"

#include <QEvent>
#include <QWidget>
#include <utility>

ScreenLifecycle::ScreenLifecycle(QWidget* watchedScreen, ScreenSteps screenSteps)
    : QObject(watchedScreen), screen(watchedScreen), steps(std::move(screenSteps)) {
    // This screen does not count towards quitting the application when the last window is closed.
    screen->setAttribute(Qt::WA_QuitOnClose, false);
    screen->installEventFilter(this);
    if (steps.activate) ScreenActivation::watch(screen, steps.activate);
}

void ScreenLifecycle::attach(QWidget* screen, ScreenSteps steps) {
    new ScreenLifecycle(screen, std::move(steps));
}

bool ScreenLifecycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched != screen) return false;
    // Only the program's own shows count: a spontaneous show, such as restoring from minimised,
    // neither resizes, re-centres nor runs the show step. The size is fixed before centring, so
    // the centre is worked out from the final frame.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (steps.fixedSize) screen->setFixedSize(screen->sizeHint());
        if (steps.centred) ScreenLook::centre(screen);
        if (steps.show) runHandler(steps.show);
    } else if (event->type() == QEvent::Close && steps.close) {
        runHandler(steps.close);
    }
    return false;
}
