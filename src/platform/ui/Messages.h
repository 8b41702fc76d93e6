#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box of the program goes through here, so tests can script the answers
// and read back what was shown. Titles are the program's own: "UYARI", "BİLGİ", "Dikkat",
// "YAZICI".
namespace Messages {
enum class Kind { Error, Warning, Information, Question, Plain };

struct Shown {
    QString title;
    QString text;
    Kind kind;
};

QMessageBox::StandardButton show(Kind kind, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QWidget* parent = nullptr);

// "UYARI" with the error icon: refusals and device errors.
void error(const QString& text, QWidget* parent = nullptr);
// "UYARI" with the warning icon.
void warning(const QString& text, QWidget* parent = nullptr);
// "BİLGİ" with the information icon: notices and successes.
void info(const QString& text, QWidget* parent = nullptr);
// "Dikkat" with OK and Cancel and the question icon; true for OK.
bool confirm(const QString& text, QWidget* parent = nullptr);
// "YAZICI" with Yes and No; true for Yes.
bool printerQuestion(const QString& text, QWidget* parent = nullptr);
// A plain box without title or icon.
void plain(const QString& text, QWidget* parent = nullptr);

// Test scripting: while scripted, no box is shown; each call takes the next queued answer
// (Ok/Yes when the queue is empty) and is recorded.
void script(QList<QMessageBox::StandardButton> answers = {});
void queueAnswer(QMessageBox::StandardButton answer);
const QList<Shown>& shown();
void clearShown();
bool isScripted();
} // namespace Messages
