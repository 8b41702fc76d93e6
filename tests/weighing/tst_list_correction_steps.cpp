// The weighing list's cancel and correction steps on both engines: the record and its backup
// row written together, the correction log, and the check that the record is still as read.
#include "Availability.h"
#include "TestDatabase.h"

#include "core/ListCorrection.h"
#include "core/WeighingRecord.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Exercises ListCorrection's save and cancel against a real database for each engine row. Station
// seeds completed weighings 1 and 2 into both tartim and tartimyedek through its own check
// connection. It then builds a TDM over the same data root and fixes the clock, so the log's time
// is predictable. Each test positions the SrgTarti2 dataset on record 1, changes or cancels it
// through ListCorrection, and reads the tables back through the check connection rather than the
// datasets. That way the test sees what was actually written, while the dataset keeps what it read
// before.
struct Station {
    TestDatabase db{currentEngine()};
    QTemporaryDir root;
    std::unique_ptr<Connection> check;
    std::unique_ptr<TDM> dm;

    // The data root is set and initialised before seeding, and the rows go in before the TDM opens
    // its datasets, so the completed list already holds them. A false return is what TARTI_REQUIRE
    // checks.
    bool ready() {
        if (!db.available()) return false;
        check = db.openWorking();
        DataRoot::setPath(root.path());
        DataRootSetup::initialise(db.connectionText());
        // Completed weighings 1 and 2 with their backup rows.
        for (const char* table : {"tartim", "tartimyedek"})
            for (int n : {1, 2})
                check->exec(QStringLiteral("INSERT INTO \"%1\" (\"KayitNo\", \"Fis No\", "
                                           "\"Plaka\", \"Sofor\", \"Firma Kodu\", \"Mamul Kodu\", "
                                           "\"Net\", \"Con\", \"TCont\") VALUES (%2, %2, "
                                           "'34AB%2', 'ALİ', 999999999, 999999999, 500, '2', "
                                           "'2')")
                                .arg(QLatin1String(table))
                                .arg(n));
        dm = std::make_unique<TDM>();
        dm->create();
        // A connection that fails counts as not ready, the same as a missing server.
        if (!dm->connectWorking(dm->storedConnectionText())) return false;
        dm->openAll();
        // Fixed after the datasets open, so every time written during the test is this one
        // instant, which the log check compares to the minute.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 15, 30)));
        return true;
    }
    // Returns the first column of the first row as text. When there is no row it returns the
    // marker "no row", so a missing row fails a comparison visibly instead of passing as an empty
    // string.
    QString scalar(const QString& sql) const {
        QSqlQuery q = check->query(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("no row");
    }
    // Joins the first column of every row with commas, in the query's own order; no rows give an
    // empty string.
    QString column(const QString& sql) const {
        QSqlQuery q = check->query(sql);
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values.join(',');
    }
    // Leaves record 1 current in the completed list and returns that dataset; callers edit or
    // cancel whatever row is current.
    Dataset& completed() {
        Dataset& list = dm->dataset(QStringLiteral("SrgTarti2"));
        list.locate(QStringLiteral("KayitNo"), 1);
        return list;
    }
};
} // namespace

class ListCorrectionStepsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { addEngineRows(); }

    // A correction with mark 4 must change record 1 the same way in both tables, leave record 2's
    // backup alone, and log each changed field with its old and new value.
    void correctionStoresRecordBackupAndLog() {
        Station s;
        TARTI_REQUIRE(s.ready(), "no PostgreSQL server (TARTI_TEST_PG)");
        Dataset& list = s.completed();
        list.edit();
        list.setValue(QStringLiteral("Sofor"), QStringLiteral("VELİ"));
        list.setValue(QStringLiteral("Net"), 700);
        ListCorrection::save(*s.dm, list, ListCorrection::Kind::Completed, 4);
        // One concatenation covers the driver, the net weight, the unchanged Con and the new TCont
        // mark, so each table needs only one comparison.
        const QString fields = QStringLiteral("\"Sofor\" || '|' || \"Net\" || '|' || \"Con\" || "
                                              "'|' || \"TCont\"");
        for (const char* table : {"tartim", "tartimyedek"})
            QCOMPARE(s.scalar(QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"KayitNo\" = 1")
                                  .arg(fields, QLatin1String(table))),
                     QString("VELİ|700|2|4"));
        // Record 2's backup still has its seeded driver and mark 2, so the backup write reached
        // only the corrected record.
        QCOMPARE(s.scalar("SELECT \"Sofor\" || \"TCont\" FROM tartimyedek WHERE \"KayitNo\" = 2"),
                 QString("ALİ2"));
        // The typed fields, the mark, and the tax fields the "none given" company empties.
        QCOMPARE(s.column("SELECT \"Alan\" FROM \"DuzeltmeKaydi\" ORDER BY \"Alan\""),
                 QString("Adres,Net,Sofor,TCont,Vergi Dairesi,Vergi No"));
        // The logged net goes from 500 to 700. The time is cut to 16 characters, so the check does
        // not depend on how each engine prints seconds.
        QCOMPARE(s.scalar("SELECT \"Eski\" || '>' || \"Yeni\" || '|' || SUBSTR(CAST(\"Zaman\" AS "
                          "TEXT), 1, 16) FROM \"DuzeltmeKaydi\" WHERE \"Alan\" = 'Net'"),
                 QString("500>700|2026-12-13 10:15"));
    }

    // After one cancel marks record 1 with Con 'i' in both tables, the list's copy is stale. Both
    // a second cancel and a save must then throw ChangedElsewhere.
    void cancelAndAStaleRecord() {
        Station s;
        TARTI_REQUIRE(s.ready(), "no PostgreSQL server (TARTI_TEST_PG)");
        Dataset& list = s.completed();
        ListCorrection::cancel(*s.dm, list, ListCorrection::Kind::Completed);
        // Exactly one row per table carries 'i', so the cancel touched record 1 and nothing else.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM tartim WHERE \"Con\" = 'i'"), QString("1"));
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM tartimyedek WHERE \"Con\" = 'i'"), QString("1"));
        // The list still shows it as completed: a second cancel or a correction writes nothing.
        QVERIFY_THROWS_EXCEPTION(
            WeighingRecord::ChangedElsewhere,
            ListCorrection::cancel(*s.dm, list, ListCorrection::Kind::Completed));
        list.edit();
        list.setValue(QStringLiteral("Sofor"), QStringLiteral("VELİ"));
        QVERIFY_THROWS_EXCEPTION(
            WeighingRecord::ChangedElsewhere,
            ListCorrection::save(*s.dm, list, ListCorrection::Kind::Completed, 4));
        // The record keeps its seeded driver next to Con 'i', and the log stays empty, so the
        // refused save wrote nothing anywhere.
        QCOMPARE(s.scalar("SELECT \"Sofor\" || \"Con\" FROM tartim WHERE \"KayitNo\" = 1"),
                 QString("ALİi"));
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM \"DuzeltmeKaydi\""), QString("0"));
    }
};

QTEST_MAIN(ListCorrectionStepsTest)
#include "tst_list_correction_steps.moc"
