// Dataset behaviour the screens rely on, on both engines: paging cursor, edits, locate.
#include "Availability.h"
#include "TestDatabase.h"
#include "data/DataRootSetup.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QTest>

// Every slot runs once for each engine row that initTestCase_data adds. The `working` member holds
// the database and connection for that row: init opens it and cleanup closes it.
class DatasetTest : public QObject {
    Q_OBJECT
    EngineDatabase working;
    // These references alias working's members, so the slots reach whatever open() puts there
    // through `db` and `conn`.
    std::unique_ptr<TestDatabase>& db = working.db;
    std::unique_ptr<Connection>& conn = working.conn;

    // The free helper is called with :: because this member shares its name. It fills the "tartim"
    // table with n weighings. `con` defaults to "2"; only locateByPlateFollowsTurkishCase passes
    // "1".
    void addWeighings(int n, const QString& con = "2") { ::addWeighings(*conn, "tartim", n, con); }

private slots:
    // addEngineRows adds the global data rows, so every slot below is repeated per engine.
    void initTestCase_data() { addEngineRows(); }
    // open() is checked through TARTI_REQUIRE, whose message names TARTI_TEST_PG for the case
    // where no PostgreSQL server is reachable.
    void init() { TARTI_REQUIRE(working.open(), "no PostgreSQL server here (TARTI_TEST_PG)"); }
    void cleanup() { working.close(); }

    // 300 rows make the cursor cross page boundaries in both directions.
    void walksEveryRowBothWaysAcrossPages() {
        addWeighings(300);
        Dataset ascending(*conn, WeighingSchema::find("SrgGenel"));
        ascending.open();
        QCOMPARE(ascending.recordCount(), 300);
        QList<qint64> seen;
        // eof() turns true only after next() runs past the last row, so all 300 rows are
        // collected, with KayitNo ascending from 1 to 300.
        for (ascending.first(); !ascending.eof(); ascending.next())
            seen << ascending.integer("KayitNo");
        QCOMPARE(seen.size(), 300);
        QCOMPARE(seen.first(), 1);
        QCOMPARE(seen.last(), 300);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));

        seen.clear();
        // prior() from the first row is what sets bof. The loop therefore still reads row 1, and
        // the count is 300 again.
        for (ascending.last(); !ascending.bof(); ascending.prior())
            seen << ascending.integer("KayitNo");
        QCOMPARE(seen.size(), 300);
        QCOMPARE(seen.first(), 300);

        // The most recent completed weighing first.
        Dataset recent(*conn, WeighingSchema::find("SrgTarti2SonBas"));
        // open() leaves the cursor on the first row, which here is KayitNo 300, and last() reaches
        // 1. This schema orders the rows the reverse way from SrgGenel.
        recent.open();
        QCOMPARE(recent.integer("KayitNo"), 300);
        recent.last();
        QCOMPARE(recent.integer("KayitNo"), 1);
    }

    // Two cases cover editSingleRow. On an empty table it must insert the row. On a table with one
    // row it must reuse that row, checked by comparing its id.
    void editSingleRowKeepsTheTableAtOneRow_data() {
        QTest::addColumn<bool>("seeded");
        QTest::newRow("empty table: the row is made") << false;
        QTest::newRow("one row: that row is edited") << true;
    }
    void editSingleRowKeepsTheTableAtOneRow() {
        QFETCH(bool, seeded);
        Dataset counter(*conn, WeighingSchema::find("FisNo"));
        counter.open();
        // The counter opens on its one row. Removing that row gives editSingleRow an empty table.
        if (!seeded) counter.remove();
        // The id is taken before the edit. The 0 in the empty case is never compared.
        const qint64 seededId = seeded ? counter.currentRow()->id : 0;

        counter.editSingleRow().setValue("FisNo", 41);
        counter.post();

        // A second Dataset reads back from the database, so the checks see what post() stored
        // rather than the first dataset's buffer.
        Dataset stored(*conn, WeighingSchema::find("FisNo"));
        stored.open();
        QCOMPARE(stored.recordCount(), 1);
        QCOMPARE(stored.integer("FisNo"), 41);
        // The unchanged id shows the row was updated in place, not deleted and inserted again.
        if (seeded) QCOMPARE(stored.currentRow()->id, seededId);
    }

    void eofAndBofFollowTheCursor() {
        // No weighings have been added yet in this slot, so SrgTarti1 has no rows and both eof and
        // bof are true at once.
        Dataset empty(*conn, WeighingSchema::find("SrgTarti1"));
        empty.open();
        QVERIFY(empty.eof() && empty.bof() && empty.isEmpty());
        QCOMPARE(empty.text("Plaka"), QString()); // null reads as empty
        // With no current row, integer() reads 0, just as text() reads an empty string.
        QCOMPARE(empty.integer("KayitNo"), 0);

        addWeighings(2);
        Dataset two(*conn, WeighingSchema::find("SrgGenel"));
        two.open();
        // After open() on two rows, the cursor is on KayitNo 1 with bof set. The first next()
        // reaches 2 without eof. The second has nowhere to go and only sets eof.
        QVERIFY(two.bof() && !two.eof());
        two.next();
        QVERIFY(!two.eof());
        QCOMPARE(two.integer("KayitNo"), 2);
        two.next();
        QVERIFY(two.eof());
        QCOMPARE(two.integer("KayitNo"), 2); // stays on the last row
    }

    void bookmarkReturnsToItsRow() {
        addWeighings(200);
        Dataset list(*conn, WeighingSchema::find("SrgGenel"));
        list.open();
        for (int i = 0; i < 10; ++i)
            list.next();
        // Ten next() calls from row 1 leave the cursor on KayitNo 11. With 200 rows, last() moves
        // far away before gotoBookmark brings the cursor back, and next() then continues from that
        // row to 12.
        const Dataset::Bookmark mark = list.bookmark();
        list.last();
        list.gotoBookmark(mark);
        QCOMPARE(list.integer("KayitNo"), 11);
        list.next();
        QCOMPARE(list.integer("KayitNo"), 12);
    }

    // The Turkish pairs are i with İ and ı with I. So "iz" must find "İZ" but not "IZ", while "ız"
    // finds "IZ".
    void locateByPlateFollowsTurkishCase_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("found");
        // The option bits travel through the data table as an int and become LocateOptions again
        // at the call.
        const int ci = Dataset::CaseInsensitive;
        QTest::newRow("lower finds upper") << "34 ABC 12"
                                           << "34 abc 12" << ci << true;
        QTest::newRow("dotted i is İ") << "06 İZ 1"
                                       << "06 iz 1" << ci << true;
        QTest::newRow("dotted i is not I") << "06 IZ 1"
                                           << "06 iz 1" << ci << false;
        QTest::newRow("dotless ı is I") << "06 IZ 1"
                                        << "06 ız 1" << ci << true;
        QTest::newRow("ç ş ğ ü ö") << "ÇŞĞÜÖ"
                                   << "çşğüö" << ci << true;
        // Without PartialKey the whole value has to match, so "34 abc" misses "34 ABC 12". The
        // same text with PartialKey in the next rows is a hit.
        QTest::newRow("whole value only") << "34 ABC 12"
                                          << "34 abc" << ci << false;
        QTest::newRow("case matters without option") << "34 ABC"
                                                     << "34 abc" << 0 << false;
        QTest::newRow("partial key") << "34 ABC 12"
                                     << "34 abc" << (ci | Dataset::PartialKey) << true;
        // A partial key on SQLite is matched by a pattern: it folds as the whole-value match
        // does, and the pattern's own signs in a typed text are plain signs.
        const int partial = ci | Dataset::PartialKey;
        QTest::newRow("partial, dotted i") << "İZMİR 1"
                                           << "izmi" << partial << true;
        QTest::newRow("partial, dotted i is not I") << "IŞIK 1"
                                                    << "işi" << partial << false;
        QTest::newRow("partial, dotless ı") << "IŞIK 1"
                                            << "ışı" << partial << true;
        QTest::newRow("partial, star typed") << "A*B"
                                             << "a*" << partial << true;
        // A typed star is literal. "a*" matches the start of "A*B", while "a*b" does not match
        // "AXB". In the same way "a?" misses "AXB", and "a[b]" matches "A[B]" character for
        // character.
        QTest::newRow("partial, star is no wildcard") << "AXB"
                                                      << "a*b" << partial << false;
        QTest::newRow("partial, question mark") << "AXB"
                                                << "a?" << partial << false;
        QTest::newRow("partial, bracket") << "A[B]"
                                          << "a[b]" << partial << true;
        // A key longer than the stored value never matches.
        QTest::newRow("partial, longer than stored") << "AB"
                                                     << "abc" << partial << false;
    }
    void locateByPlateFollowsTurkishCase() {
        QFETCH(QString, stored);
        QFETCH(QString, wanted);
        QFETCH(int, options);
        QFETCH(bool, found);
        // Rows 1 to 3 come first, so locate has to move past them to reach the appended KayitNo 4.
        // That row is given the same Con value "1".
        addWeighings(3, "1");
        Dataset open(*conn, WeighingSchema::find("SrgTarti1"));
        open.open();
        open.append();
        open.setValue("KayitNo", 4);
        open.setValue("Plaka", stored);
        open.setValue("Con", "1");
        open.post();
        // first() puts the cursor back at the start before searching. The row under the cursor is
        // checked only on a hit.
        open.first();
        QCOMPARE(open.locate("Plaka", wanted, Dataset::LocateOptions(options)), found);
        if (found) QCOMPARE(open.integer("KayitNo"), 4);
    }

    void locateByCodeIsExact() {
        Dataset companies(*conn, WeighingSchema::find("SrgFirmalar"));
        companies.open();
        // Codes 5, 55 and 555 share leading digits. Even with PartialKey, a numeric column must
        // match the exact value: "55" lands on code 55, "56" finds nothing, and "abc" gives false
        // rather than an exception.
        for (int code : {5, 55, 555}) {
            companies.append();
            companies.setValue("Firma Kodu", code);
            companies.setValue("Firma adi", QStringLiteral("FİRMA %1").arg(code));
            companies.post();
        }
        const auto options = Dataset::CaseInsensitive | Dataset::PartialKey;
        QVERIFY(companies.locate("Firma Kodu", "55", options));
        QCOMPARE(companies.text("Firma adi"), "FİRMA 55");
        QVERIFY(!companies.locate("Firma Kodu", "56", options));
        QVERIFY(!companies.locate("Firma Kodu", "abc", options));
    }

    void writesAreConvertedOrRefused() {
        Dataset tares(*conn, WeighingSchema::find("Daralar"));
        tares.open();
        tares.append();
        // setValue converts text to the column's type. " 12500 " is stored as the integer 12500,
        // and "13.12.2026" is read day first, as 13 December 2026 at midnight. Text that cannot be
        // converted, or that the column refuses, throws PlatformError.
        tares.setValue("Plaka", "34ABC12");
        tares.setValue("Dara", " 12500 ");
        tares.setValue("Dara Tarihi", "13.12.2026");
        QVERIFY_THROWS_EXCEPTION(PlatformError, tares.setValue("Dara", "12,5 ton"));
        QVERIFY_THROWS_EXCEPTION(PlatformError, tares.setValue("Plaka", "34 ABC 1234"));
        QCOMPARE(tares.text("Plaka"), "34ABC12"); // the refused write changed nothing
        tares.post();
        // refresh() re-reads from the database, so the checks below see stored values and not the
        // edit buffer.
        tares.refresh();
        QCOMPARE(tares.integer("Dara"), 12500);
        QCOMPARE(tares.dateTime("Dara Tarihi"), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        QVERIFY_THROWS_EXCEPTION(PlatformError, tares.setValue("Dara", 1)); // not in edit
    }

    void editCancelPostAndDelete() {
        addWeighings(3);
        // The three rows added to tartim do not appear in SrgGenelYed.
        Dataset list(*conn, WeighingSchema::find("SrgGenelYed"));
        list.open();
        QVERIFY(list.isEmpty());
        Dataset records(*conn, WeighingSchema::find("tartim"));
        records.open();
        // The cursor is now on the second row, whose plate is "P2".
        records.next();
        records.edit();
        records.setValue("Plaka", "DEĞİŞTİ");
        records.cancel();
        QCOMPARE(records.text("Plaka"), "P2");

        records.edit();
        records.setValue("Plaka", "DEĞİŞTİ");
        records.next(); // a pending change is posted before the cursor moves
        // After refresh() the cursor is back on the first row, so one next() reaches row 2 again
        // and reads the posted plate from the database.
        records.refresh();
        records.next();
        QCOMPARE(records.text("Plaka"), "DEĞİŞTİ");

        // Of rows 1 to 3, removing row 2 moves the cursor onto 3. Removing 3 then leaves only row
        // 1.
        records.remove(); // the cursor goes to the next row
        QCOMPARE(records.integer("KayitNo"), 3);
        records.remove(); // the last row went: the cursor goes back
        QCOMPARE(records.integer("KayitNo"), 1);
        QCOMPARE(records.recordCount(), 1);
    }

    void failedTransactionLeavesNothing() {
        // transaction() runs the lambda and lets the PlatformError through. The FisNo edit that
        // was already posted is undone, so a fresh dataset reads the counter as 0.
        QVERIFY_THROWS_EXCEPTION(PlatformError, conn->transaction([&] {
            Dataset counter(*conn, WeighingSchema::find("FisNo"));
            counter.open();
            counter.edit();
            counter.setValue("FisNo", 41);
            counter.post();
            throw PlatformError("power cut");
        }));
        Dataset counter(*conn, WeighingSchema::find("FisNo"));
        counter.open();
        QCOMPARE(counter.integer("FisNo"), 0);
    }
};

// QTEST_GUILESS_MAIN builds a main without a GUI application, because these slots create no
// widgets.
QTEST_GUILESS_MAIN(DatasetTest)
#include "tst_dataset.moc"
