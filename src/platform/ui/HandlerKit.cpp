/*
 * Keyboard and focus helpers for screens: deferred steps, Enter either moving the focus or
 * pressing buttons through two shared event filters, and FocusSteps, which turns application-wide
 * focus changes inside one window into per-field enter and exit steps. Each step runs through
 * runHandler, so a platform error ends only that step.
 */
#include "HandlerKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace HandlerKit {
namespace {
// Set on a control where Enter moves on, so no other Enter rule takes it.
const char* const kMovesOn = "enterMovesOn";

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
// Swallows Enter on the controls it watches and moves the focus on instead.
class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isEnter(event)) return false;
        focusNext(static_cast<QWidget*>(watched));
        return true;
    }
};

// Presses the buttons it watches on Enter.
class EnterPressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A control marked by enterMovesOn is passed on untouched, so the filter that moves the
        // focus takes its Enter.
        if (!isEnter(event) || watched->property(kMovesOn).toBool()) return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        if (button->isEnabled()) button->click();
        return true;
    }
};

bool takesTabFocus(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
           !w->focusProxy();
}
} // namespace

void later(QObject* context, std::function<void()> step) {
    // A zero delay runs the step once the event loop regains control, after the current handler
    // returns; destroying the context first cancels it.
    QTimer::singleShot(0, context, [step = std::move(step)] { runHandler(step); });
}

void focusNext(QWidget* from) {
    QWidget* window = from->window();
    // Walks the focus chain once around, stopping back at the start. It picks the first visible,
    // enabled widget of the same window that takes Tab focus; if there is none, the focus stays
    // where it is.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != window || !takesTabFocus(w)) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void enterMovesOn(QWidget* control) {
    // One filter for the whole program, owned by the application object.
    static EnterFilter* filter = new EnterFilter(qApp);
    control->setProperty(kMovesOn, true);
    control->installEventFilter(filter);
}

void enterPresses(QAbstractButton* button) {
    static EnterPressFilter* filter = new EnterPressFilter(qApp);
    button->installEventFilter(filter);
}

} // namespace HandlerKit

FocusSteps::FocusSteps(QWidget* screen) : QObject(screen), window(screen) {
    connect(qApp, &QApplication::focusChanged, this, &FocusSteps::focusMoved);
}

void FocusSteps::watch(QWidget* field, Step onEnter, Step onExit) {
    fields.insert(field, {std::move(onEnter), std::move(onExit)});
    connect(field, &QObject::destroyed, this, [this, field] { fields.remove(field); });
}

void FocusSteps::returnFocus(QWidget* field) {
    // The flag makes focusMoved ignore the change this causes, so no enter or exit step runs.
    returning = true;
    field->setFocus(Qt::OtherFocusReason);
    returning = false;
}

QWidget* FocusSteps::fieldOf(QWidget* widget) const {
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (fields.contains(w)) return w;
    return nullptr;
}

void FocusSteps::focusMoved(QWidget* old, QWidget* now) {
    if (returning || !window || !old || !now || old->window() != window || now->window() != window)
        return;
    QWidget* left = fieldOf(old);
    QWidget* entered = fieldOf(now);
    // Moving between widgets inside the same field is no move.
    if (left == entered) return;
    if (left) {
        const Step step = fields.value(left).onExit;
        if (step) runHandler(step);
    }
    // An exit step may have sent the focus elsewhere; then this field was not entered.
    if (!entered || fieldOf(QApplication::focusWidget()) != entered) return;
    const Step step = fields.value(entered).onEnter;
    if (step) runHandler(step);
}
