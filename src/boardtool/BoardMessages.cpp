/*
 * Sends every message box through one function. That function either runs a modal QMessageBox or,
 * while scripting is on, records the box and returns a queued answer. All calls share one
 * function-local static script state. script() switches it on with a fresh queue and an empty
 * record, and stopScripting() resets everything to off.
 */
#include "BoardMessages.h"

#include <QQueue>

namespace BoardMessages {

namespace {
struct Script {
    bool active = false;
    QQueue<QMessageBox::StandardButton> answers;
    QList<Shown> shown;
};

Script& script_() {
    static Script instance;
    return instance;
}
} // namespace

QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text, QMessageBox::StandardButtons buttons) {
    Script& s = script_();
    if (s.active) {
        s.shown.append({icon, title, text});
        // An empty queue answers Ok whatever buttons were offered. In this mode the buttons and
        // parent are not used.
        return s.answers.isEmpty() ? QMessageBox::Ok : s.answers.dequeue();
    }
    QMessageBox box(icon, title, text, buttons, parent);
    // exec returns the value of the pressed button, which is converted back to the enum.
    return QMessageBox::StandardButton(box.exec());
}

void error(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, QStringLiteral("UYARI"), text);
}

void warning(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Warning, QStringLiteral("UYARI"), text);
}

void script(QList<QMessageBox::StandardButton> answers) {
    Script& s = script_();
    s.active = true;
    s.answers = QQueue<QMessageBox::StandardButton>();
    for (auto answer : answers)
        s.answers.enqueue(answer);
    s.shown.clear();
}

void queueAnswer(QMessageBox::StandardButton answer) {
    script_().answers.enqueue(answer);
}

void stopScripting() {
    script_() = Script();
}

const QList<Shown>& shown() {
    return script_().shown;
}

void clearShown() {
    script_().shown.clear();
}

} // namespace BoardMessages
