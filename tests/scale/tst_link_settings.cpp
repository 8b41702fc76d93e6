// Serial link settings read from the rows of a new working database (SQLite).
#include "TestDatabase.h"
#include "data/DataRootSetup.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "scale/SerialLinkSettings.h"

#include <QTest>

// Each test opens a new SQLite database through its own connection, allowed to create it, and
// fills it as a working database before reading its settings rows.
class LinkSettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;

    // Opens a new Dataset on the named table on each call; the tests call it again after posting
    // so fromRow reads what was stored.
    std::unique_ptr<Dataset> row(const QString& name) {
        auto d = std::make_unique<Dataset>(*conn, WeighingSchema::find(name));
        d->open();
        return d;
    }

private slots:
    void init() {
        db = std::make_unique<TestDatabase>(TestDatabase::Engine::SQLite);
        conn = std::make_unique<Connection>(QStringLiteral("test"));
        conn->open(db->connectionText(), Connection::Creation::MayCreate);
        DataRootSetup::ensureWorking(*conn);
    }
    void cleanup() {
        conn.reset();
        db.reset();
    }

    // Four tables map to ports 1 to 4: both indicator rows at 57600 and both card reader rows at
    // 9600, all with no parity, 8 data bits and 1 stop bit.
    void rowsOfANewDatabase_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("settingsText");
        QTest::newRow("indicator A") << "Comm" << 1 << "57600,N,8,1";
        QTest::newRow("indicator B") << "Comm2" << 2 << "57600,N,8,1";
        QTest::newRow("card reader 1") << "CommKart" << 3 << "9600,N,8,1";
        QTest::newRow("card reader 2") << "CommKart2" << 4 << "9600,N,8,1";
    }
    void rowsOfANewDatabase() {
        QFETCH(QString, table);
        QFETCH(int, port);
        QFETCH(QString, settingsText);
        const SerialLinkSettings s = SerialLinkSettings::fromRow(*row(table));
        QCOMPARE(s.portNr, port);
        QCOMPARE(s.settingsText(), settingsText);
        // The message fields are the same in every new row: length 8, start 2, take 5, find 65.
        QCOMPARE(s.msgLen, 8);
        QCOMPARE(s.startFrom, 2);
        QCOMPARE(s.take, 5);
        QCOMPARE(s.find, 65);
    }

    void storedValuesAreRead() {
        auto comm = row(QStringLiteral("Comm2"));
        comm->edit();
        // settingsText joins baud, parity, data bits and stop bits with commas, so these values
        // give "9600,E,7,2".
        comm->setValue(QStringLiteral("Baud Rate"), 9600);
        comm->setValue(QStringLiteral("Parity"), QStringLiteral("E"));
        comm->setValue(QStringLiteral("Data Bit"), 7);
        comm->setValue(QStringLiteral("Stop Bit"), 2);
        comm->setValue(QStringLiteral("MsgLen"), 17);
        comm->setValue(QStringLiteral("Find"), 2);
        comm->post();
        const SerialLinkSettings s = SerialLinkSettings::fromRow(*row(QStringLiteral("Comm2")));
        QCOMPARE(s.settingsText(), QStringLiteral("9600,E,7,2"));
        QCOMPARE(s.msgLen, 17);
        QCOMPARE(s.find, 2);
    }

    // A row with an empty value cannot become a line settings text.
    void anEmptyValueIsAnError_data() {
        QTest::addColumn<QString>("field");
        for (const char* f : {"Port Nr", "Baud Rate", "Parity", "Stop Bit", "MsgLen", "Find"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void anEmptyValueIsAnError() {
        QFETCH(QString, field);
        auto comm = row(QStringLiteral("Comm"));
        comm->edit();
        // Stores an empty string in the chosen field of Comm, then re-reads the row.
        comm->setValue(field, QString());
        comm->post();
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 SerialLinkSettings::fromRow(*row(QStringLiteral("Comm"))));
    }

    void aTableWithoutARowIsAnError() {
        auto comm = row(QStringLiteral("Comm"));
        // Removes the row the dataset is on; a re-read that finds no row makes fromRow throw
        // PlatformError.
        comm->remove();
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 SerialLinkSettings::fromRow(*row(QStringLiteral("Comm"))));
    }
};

QTEST_GUILESS_MAIN(LinkSettingsTest)
#include "tst_link_settings.moc"
