// Connection texts: the data source the status bar shows, the password never stored, and the
// dialog's builder.
#include "app/ConnectionDialog.h"
#include "data/WorkingDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

// Checks two text helpers of WorkingDatabase and the connection text that ConnectionDialog builds
// from its fields. dataSourceSegment returns the second ';'-separated segment only when a ';'
// closes it, and otherwise returns an empty string. withoutPassword drops a Password segment
// wherever it appears. buildText writes the result into the dialog's ConnectionString field, and
// the last test passes that output back through dataSourceSegment, so the builder and the
// status-bar helper must agree on the format.
class StartupTextsTest : public QObject {
    Q_OBJECT
private slots:
    void dataSourceSegment_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("segment");
        QTest::newRow("three segments") << "Provider=SQLite;Data Source=/v/t.db;Mode=Read"
                                        << "Data Source=/v/t.db";
        QTest::newRow("closed with ;") << "Provider=SQLite;Data Source=/v/t.db;"
                                       << "Data Source=/v/t.db";
        // Data Source is present here, but with no ';' after it the segment does not count and the
        // result is empty.
        QTest::newRow("no second ;") << "Provider=SQLite;Data Source=/v/t.db"
                                     << "";
        QTest::newRow("no ; at all") << "Data Source=/v/t.db"
                                     << "";
        // An empty second segment also gives an empty result, not the third segment.
        QTest::newRow("empty second segment") << "Provider=SQLite;;x"
                                              << "";
    }

    void dataSourceSegment() {
        QFETCH(QString, text);
        QFETCH(QString, segment);
        QCOMPARE(WorkingDatabase::dataSourceSegment(text), segment);
    }

    void passwordIsLeftOut_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // When the password is the last segment, the ';' before it goes with it, so the stored
        // text ends with the user segment.
        QTest::newRow("last") << "Provider=PostgreSQL;Data Source=h/db;User ID=u;Password=s"
                              << "Provider=PostgreSQL;Data Source=h/db;User ID=u";
        // The key matches in any case and allows spaces around '='; the segment's own ';' is
        // removed with it.
        QTest::newRow("middle, any case") << "Provider=PostgreSQL;password = s;Data Source=h/db"
                                          << "Provider=PostgreSQL;Data Source=h/db";
        // With no password present, the text comes back unchanged, including its trailing ';'.
        QTest::newRow("none") << "Provider=SQLite;Data Source=/v/t.db;"
                              << "Provider=SQLite;Data Source=/v/t.db;";
    }

    void passwordIsLeftOut() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(WorkingDatabase::withoutPassword(typed), stored);
    }

    void builderWritesTheConnectionText() {
        ConnectionDialog dialog;
        auto* field = dialog.findChild<QLineEdit*>("ConnectionString");
        QVERIFY(field);
        QCOMPARE(dialog.windowTitle(), "Veri Baglantısı");
        QCOMPARE(field->text(), QString()); // starts empty

        // With Provider left at its first choice, the build produces the SQLite form from the file
        // path alone.
        dialog.findChild<QLineEdit*>("SQLiteFile")->setText("/veri/tarti.db");
        dialog.buildText();
        // The SQLite form ends with ';', which is what lets dataSourceSegment find its Data
        // Source.
        QCOMPARE(field->text(), "Provider=SQLite;Data Source=/veri/tarti.db;");

        // Index 1 switches the builder to the PostgreSQL form, which joins host, port and database
        // as host:port/database.
        dialog.findChild<QComboBox*>("Provider")->setCurrentIndex(1);
        dialog.findChild<QLineEdit*>("PgHost")->setText("kantar-sunucu");
        dialog.findChild<QSpinBox*>("PgPort")->setValue(5433);
        dialog.findChild<QLineEdit*>("PgDatabase")->setText("tarti");
        dialog.findChild<QLineEdit*>("PgUser")->setText("kantar");
        dialog.buildText();
        // The PostgreSQL form has no Password segment and no trailing ';'; its Data Source is
        // still closed by the ';' before User ID.
        QCOMPARE(field->text(),
                 "Provider=PostgreSQL;Data Source=kantar-sunucu:5433/tarti;User ID=kantar");
        // Each built text names its data source in the status bar.
        QCOMPARE(WorkingDatabase::dataSourceSegment(field->text()),
                 "Data Source=kantar-sunucu:5433/tarti");
    }
};

QTEST_MAIN(StartupTextsTest)
#include "tst_startup_texts.moc"
