#pragma once

#include "platform/ui/HandlerGuard.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

// How a screen wires its controls to its handlers. Every handler runs inside the general
// error handler (runHandler), so no exception ever crosses a signal: an error of the platform
// ends that handler and reaches the user as the general error message.
namespace HandlerKit {

// Connects `signal` of `sender` to the handler `slot` of `screen` (a member function taking
// no arguments, or any callable). The signal's arguments are not passed on.
template <typename Sender, typename Signal, typename Screen, typename Slot>
QMetaObject::Connection connect(Sender* sender, Signal signal, Screen* screen, Slot slot) {
    return QObject::connect(sender, signal, screen, [screen, slot] {
        runHandler([&] {
            if constexpr (std::is_member_function_pointer_v<Slot>)
                (screen->*slot)();
            else
                slot();
        });
    });
}

// Runs `step` once the current event is over, inside the general error handler. Message boxes
// of a field's exit step wait until the focus change has settled.
void later(QObject* context, std::function<void()> step);

// Moves the focus from `from` to the next control of its window that takes Tab focus, as the
// Tab key would. Used where the Enter key moves on.
void focusNext(QWidget* from);

// The Enter key moves on from `control`, like Tab, and is swallowed.
void enterMovesOn(QWidget* control);

// Enter on the focused `button` presses it, as the space bar does, so an operator can work
// without the mouse. A button where Enter moves on (enterMovesOn) keeps moving on.
void enterPresses(QAbstractButton* button);

} // namespace HandlerKit

// The enter and exit steps of a screen's fields. They follow the focus between the controls of
// that screen's window: a list's popup, a message box, a menu or another window is no move
// between fields, so the field keeps its place and nothing runs until the focus lands on
// another control of the same window.
class FocusSteps : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void()>;
    explicit FocusSteps(QWidget* screen);

    // `field` (with its children, so an editable list's own line edit counts as the list)
    // runs `onEnter` when the focus arrives and `onExit` when it leaves; either may be empty.
    void watch(QWidget* field, Step onEnter, Step onExit);

    // A handler sends the focus back to the field being left. The focus may already have
    // reached the next control; neither that control's exit step nor the field's enter step
    // runs on the way back.
    void returnFocus(QWidget* field);

private:
    struct Steps {
        Step onEnter;
        Step onExit;
    };
    void focusMoved(QWidget* old, QWidget* now);
    QWidget* fieldOf(QWidget* widget) const;

    QPointer<QWidget> window;
    QHash<QWidget*, Steps> fields;
    bool returning = false;
};
