#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

// "Veri Baglantısı": the connection text of the working database. The one value the program
// reads is the text of the field `ConnectionString`, whether the dialog was closed with OK or
// Cancel. A builder below it helps to write that text: an SQLite file picked from disk, or the
// server, database and user of a PostgreSQL database. The field starts empty and keeps what
// was typed between showings.
//
// A new working database is never made because a path was mistyped: the operator ticks
// "Yeni veritabanı oluştur" (`CheckYeniVeritabani`), and the caller asks once more, naming the
// file, before it creates anything. The box is cleared at every showing, so a retry after a
// failure does not create by itself. The reason of the last failed connection is shown above
// the field (`LabelHata`).
class ConnectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionDialog(QWidget* parent = nullptr);

    // Shows the dialog modally and returns the text of the connection field.
    QString ask();
    QString connectionText() const;
    void setConnectionText(const QString& text);
    // Whether the last ask() ended with "new database" ticked.
    bool newDatabaseChosen() const;
    // The reason of the connection that just failed (empty: none).
    void setFailure(const QString& reason);
    QString failure() const;

    // Test scripting, like the message boxes: while scripted, ask() shows nothing; it puts the
    // next queued text into the field (the field keeps its text when the queue is empty) and
    // returns the field's text. Every ask() is counted.
    static void script(const QStringList& texts = {});
    // Queues a text answered with "new database" ticked.
    static void scriptNewDatabase(const QString& text);
    static void unscript();
    static int askedCount();
    // The failure the dialog showed at each scripted ask() (empty: none).
    static QStringList shownFailures();

public slots:
    // Writes the builder's choice into the connection field.
    void buildText();
    void browseSqliteFile();

private:
    void readIntoBuilder(const QString& text);

    QLineEdit* connectionString;
    QLabel* failureLabel;
    QCheckBox* newDatabase;
    QComboBox* provider;
    QStackedWidget* providerPages;
    QLineEdit* sqliteFile;
    QLineEdit* pgHost;
    QSpinBox* pgPort;
    QLineEdit* pgDatabase;
    QLineEdit* pgUser;
};
