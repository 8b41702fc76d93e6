#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

// "Veri Baglantısı": the connection text of the working database. The one value the program
// reads is the text of the field `ConnectionString`, whether the dialog was closed with OK or
// Cancel. A builder below it helps to write that text: an SQLite file picked from disk, or the
// server, database and user of a PostgreSQL database. The field starts empty and keeps what
// was typed between showings.
class ConnectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionDialog(QWidget* parent = nullptr);

    // Shows the dialog modally and returns the text of the connection field.
    QString ask();
    QString connectionText() const;
    void setConnectionText(const QString& text);

    // Test scripting, like the message boxes: while scripted, ask() shows nothing; it puts the
    // next queued text into the field (the field keeps its text when the queue is empty) and
    // returns the field's text. Every ask() is counted.
    static void script(const QStringList& texts = {});
    static void unscript();
    static int askedCount();

public slots:
    // Writes the builder's choice into the connection field.
    void buildText();
    void browseSqliteFile();

private:
    void readIntoBuilder(const QString& text);

    QLineEdit* connectionString;
    QComboBox* provider;
    QStackedWidget* providerPages;
    QLineEdit* sqliteFile;
    QLineEdit* pgHost;
    QSpinBox* pgPort;
    QLineEdit* pgDatabase;
    QLineEdit* pgUser;
};
