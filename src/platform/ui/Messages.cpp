/*
 * Puts every message box of the program through one function, show, which either records the box
 * and returns a scripted answer or builds and runs a real modal QMessageBox. A single Script,
 * reached only through state(), holds whether scripting is on, the queue of answers and the record
 * of boxes shown. Within this code only script() changes `active`, setting it true, so once a test
 * scripts the boxes they stay scripted. The named helpers fix the title, icon and buttons and turn
 * the answer into nothing or a bool.
 */
#include "Messages.h"

#include <QAbstractButton>

namespace {
struct Script {
    bool active = false;
    QList<QMessageBox::StandardButton> answers;
    QList<Messages::Shown> shown;
};
Script& state() {
    static Script s;
    return s;
}

QMessageBox::Icon iconOf(Messages::Kind kind) {
    switch (kind) {
    case Messages::Kind::Error:
        return QMessageBox::Critical;
    case Messages::Kind::Warning:
        return QMessageBox::Warning;
    case Messages::Kind::Information:
        return QMessageBox::Information;
    case Messages::Kind::Question:
        return QMessageBox::Question;
    case Messages::Kind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// The answer a scripted box gives when its queue is empty: Ok before Yes, so confirm's Ok|Cancel
// yields Ok (true) and printerQuestion's Yes|No yields Yes (true); a box offering neither yields
// NoButton.
QMessageBox::StandardButton defaultAnswer(QMessageBox::StandardButtons buttons) {
    if (buttons & QMessageBox::Ok) return QMessageBox::Ok;
    if (buttons & QMessageBox::Yes) return QMessageBox::Yes;
    return QMessageBox::NoButton;
}
} // namespace

namespace Messages {
QMessageBox::StandardButton show(Kind kind, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons, QWidget* parent) {
    Script& s = state();
    if (s.active) {
        s.shown.append({title, text, kind});
        // The box is recorded before it is answered, so shown() lists boxes in call order; a
        // queued answer is taken as it stands, even if it is not one of `buttons`.
        return s.answers.isEmpty() ? defaultAnswer(buttons) : s.answers.takeFirst();
    }
    QMessageBox box(iconOf(kind), title, text, buttons, parent);
    // The program speaks Turkish on every desktop, whatever language Qt itself was set up in.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "Tamam"},
        {QMessageBox::Cancel, "İptal"},
        {QMessageBox::Yes, "Evet"},
        {QMessageBox::No, "Hayır"}};
    // box.button returns null for a button the box does not carry, so only the captions of buttons
    // actually on it are set.
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* shown = box.button(button)) shown->setText(QString::fromUtf8(caption));
    // For a box built from standard buttons, exec returns the pressed StandardButton as an int.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void error(const QString& text, QWidget* parent) {
    show(Kind::Error, QStringLiteral("UYARI"), text, QMessageBox::Ok, parent);
}
void warning(const QString& text, QWidget* parent) {
    show(Kind::Warning, QStringLiteral("UYARI"), text, QMessageBox::Ok, parent);
}
void info(const QString& text, QWidget* parent) {
    show(Kind::Information, QStringLiteral("BİLGİ"), text, QMessageBox::Ok, parent);
}
// True only for Ok; any other answer, Cancel included, is false.
bool confirm(const QString& text, QWidget* parent) {
    return show(Kind::Question, QStringLiteral("Dikkat"), text,
                QMessageBox::Ok | QMessageBox::Cancel, parent) == QMessageBox::Ok;
}
bool printerQuestion(const QString& text, QWidget* parent) {
    return show(Kind::Question, QStringLiteral("YAZICI"), text, QMessageBox::Yes | QMessageBox::No,
                parent) == QMessageBox::Yes;
}
void plain(const QString& text, QWidget* parent) {
    show(Kind::Plain, QString(), text, QMessageBox::Ok, parent);
}

// Replaces any queued answers and empties the record, so a test starts from no shown boxes.
void script(QList<QMessageBox::StandardButton> answers) {
    state().active = true;
    state().answers = std::move(answers);
    state().shown.clear();
}
// Appends to the end of the queue; before script() is called the answer only waits, since real
// boxes never read the queue.
void queueAnswer(QMessageBox::StandardButton answer) {
    state().answers.append(answer);
}
const QList<Shown>& shown() {
    return state().shown;
}
void clearShown() {
    state().shown.clear();
}
bool isScripted() {
    return state().active;
}
} // namespace Messages
