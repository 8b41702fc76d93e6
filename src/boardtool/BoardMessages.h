#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box of the tool goes through here. Tests switch on scripting: then no box
// is shown, each one takes the next queued answer (Ok when none is queued) and is recorded.
namespace BoardMessages {

struct Shown {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// "UYARI" with the error icon: device and file errors.
void error(QWidget* parent, const QString& text);
// "UYARI" with the warning icon: a refused request.
void warning(QWidget* parent, const QString& text);

void script(QList<QMessageBox::StandardButton> answers = {});
void queueAnswer(QMessageBox::StandardButton answer);
void stopScripting();
const QList<Shown>& shown();
void clearShown();

} // namespace BoardMessages
