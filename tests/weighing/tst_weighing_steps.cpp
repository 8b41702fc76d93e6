// The domain steps behind the main screen: numbering a new record, storing a first weighing
// with its counter, and taking a second weighing back, each on a real database.
#include "WeighingRoot.h"

#include "core/FirstWeighing.h"
#include "core/TakeBack.h"
#include "core/WeighingLists.h"
#include "core/WeighingRecord.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QTest>

namespace {
// A record prepared and weighed the way the main screen leaves it before the save.
void prepareWeighed(TDM& dm, const QString& plate) {
    // The refresh comes before prepare; prepare leaves SrgTarti1 on the new record that the
    // setValue calls below fill.
    dm.dataset("SrgTarti1").refresh();
    FirstWeighing::prepare(dm, plate);
    Dataset& record = dm.dataset("SrgTarti1");
    // The entry date is stored at midnight, and the time goes separately as text in "Giris Saati".
    record.setValue("Giriş Tarihi", QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    record.setValue("Giris Saati", "10:15");
    record.setValue("Giriş Tartısı", 14250);
}
} // namespace

class WeighingStepsTest : public QObject {
    Q_OBJECT
private slots:
    // records is a flat list of KayitNo and Fis No pairs, and counter is the stored ticket counter
    // before prepare.
    void newRecordNumbers_data() {
        QTest::addColumn<QList<int>>("records"); // KayitNo, Fis No pairs already stored
        QTest::addColumn<int>("counter");
        QTest::addColumn<qint64>("recordNo");
        QTest::addColumn<qint64>("ticketNo");
        QTest::addColumn<QString>("operatorName");
        // An empty database expects 1 for both numbers and an empty operator name.
        QTest::newRow("empty database") << QList<int>{} << 0 << qint64(1) << qint64(1) << "";
        // Stored KayitNo 4 and 7 give a next record number of 8, and counter 41 gives ticket 42.
        QTest::newRow("after records")
            << QList<int>{4, 40, 7, 41} << 41 << qint64(8) << qint64(42) << "AYŞE";
        // The ticket number follows the counter, not the records.
        QTest::newRow("counter reset")
            << QList<int>{4, 40, 7, 41} << 0 << qint64(8) << qint64(1) << "AYŞE";
    }
    void newRecordNumbers() {
        QFETCH(QList<int>, records);
        QFETCH(int, counter);
        WeighingRoot root;
        // Pairs are read two at a time; an odd last value is ignored. The plates differ by index,
        // for example 34AB0 and 34AB2.
        for (int i = 0; i + 1 < records.size(); i += 2)
            root.addWeighing(records[i], records[i + 1], QStringLiteral("34AB%1").arg(i), "2");
        // The counter is set before the data module opens, so prepare reads this value.
        root.setCounter(counter);
        TDM& dm = root.openDataModule();

        // Besides returning the numbers, prepare leaves SrgTarti1 in Insert state holding the same
        // numbers and the plate, as checked below.
        const FirstWeighing::Numbers numbers = FirstWeighing::prepare(dm, "06XYZ1");
        QTEST(numbers.recordNo, "recordNo");
        QTEST(numbers.ticketNo, "ticketNo");
        QTEST(numbers.operatorName, "operatorName");
        Dataset& record = dm.dataset("SrgTarti1");
        QCOMPARE(record.state(), Dataset::State::Insert);
        QCOMPARE(record.integer("KayitNo"), numbers.recordNo);
        QCOMPARE(record.integer("Fis No"), numbers.ticketNo);
        QCOMPARE(record.text("Plaka"), QString("06XYZ1"));
    }

    // The counter starts at 16, so one save must leave it at 17 next to exactly one stored row.
    void saveStoresRecordAndCounterTogether() {
        WeighingRoot root;
        root.addCompany(5, "ŞAHİN İNŞAAT");
        root.setCounter(16);
        TDM& dm = root.openDataModule();
        prepareWeighed(dm, "34ABC123");
        Dataset& record = dm.dataset("SrgTarti1");
        record.setValue("Firma Kodu", 5);
        record.setValue("Firma Adı", "ŞAHİN İNŞAAT");
        // Only the company code and name are set here. The tax office KOZYATAĞI in the expected
        // string therefore comes from company 5.
        WeighingRecord::completeEntries(record, true, true);
        FirstWeighing::save(dm, {"34ABC123", true, 1});

        QCOMPARE(root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 17);
        QCOMPARE(root.count("tartim"), 1);
        // Six columns are concatenated, so one comparison checks all of them at once.
        QCOMPARE(root.scalar("SELECT \"Con\" || \"TCont\" || \"ElOtoT1\" || \"Vergi Dairesi\" || "
                             "\"Mamul Kodu\" || \"Mamul Adi\" FROM tartim")
                     .toString(),
                 QString("11ELLEKOZYATAĞI999999999."));
        QCOMPARE(root.count("tartimyedek"), 0); // a first weighing has no backup row
    }

    // A failure between the record and the counter stores neither, and the record stays
    // prepared with what was entered.
    void failedCounterLeavesNeither() {
        WeighingRoot root;
        root.setCounter(16);
        // The trigger aborts every update of the counter, so the save fails after the record
        // insert has been attempted.
        root.exec("CREATE TRIGGER no_counter BEFORE UPDATE ON \"FisNo\" "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        TDM& dm = root.openDataModule();
        prepareWeighed(dm, "34ABC123");
        Dataset& record = dm.dataset("SrgTarti1");
        record.setValue("Sofor", "ALİ");
        QVERIFY_THROWS_EXCEPTION(PlatformError, FirstWeighing::save(dm, {"34ABC123", false, 1}));

        // No row and a counter still at 16 show that the record and the counter are rolled back
        // together.
        QCOMPARE(root.count("tartim"), 0);
        QCOMPARE(root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 16);
        // The dataset keeps its Insert state, the entered driver and the number 17, so nothing has
        // to be typed again.
        QCOMPARE(record.state(), Dataset::State::Insert);
        QCOMPARE(record.text("Sofor"), QString("ALİ"));
        QCOMPARE(record.integer("Fis No"), qint64(17));

        // Once the fault is gone the same record is saved with its number.
        root.exec("DROP TRIGGER no_counter");
        // The same dataset is saved again without a new prepare, and it keeps ticket 17.
        FirstWeighing::save(dm, {"34ABC123", false, 1});
        QCOMPARE(root.count("tartim WHERE \"Fis No\" = 17 AND \"Sofor\" = 'ALİ'"), 1);
        QCOMPARE(root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 17);
    }

    // A hidden company field, or an empty code, stores 999999999 and "." whatever was typed. A
    // typed unknown code keeps the code and name but gets "." for tax office and address. Only
    // listed company 5 brings its tax office and address.
    void specialCodes_data() {
        QTest::addColumn<bool>("companyShown");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("taxOffice");
        QTest::addColumn<QString>("address");
        QTest::newRow("hidden field") << false << "5"
                                      << "ŞAHİN İNŞAAT"
                                      << "999999999"
                                      << "."
                                      << "."
                                      << ".";
        QTest::newRow("empty code") << true << ""
                                    << ""
                                    << "999999999"
                                    << "."
                                    << "."
                                    << ".";
        QTest::newRow("typed name") << true << "999999998"
                                    << "YENİ FİRMA"
                                    << "999999998"
                                    << "YENİ FİRMA"
                                    << "."
                                    << ".";
        QTest::newRow("listed") << true << "5"
                                << "ŞAHİN İNŞAAT"
                                << "5"
                                << "ŞAHİN İNŞAAT"
                                << "KOZYATAĞI"
                                << "ATAŞEHİR";
    }
    void specialCodes() {
        QFETCH(bool, companyShown);
        QFETCH(QString, code);
        QFETCH(QString, name);
        WeighingRoot root;
        root.addCompany(5, "ŞAHİN İNŞAAT");
        TDM& dm = root.openDataModule();
        prepareWeighed(dm, "34ABC123");
        Dataset& record = dm.dataset("SrgTarti1");
        record.setValue("Firma Kodu", code);
        record.setValue("Firma Adı", name);
        WeighingRecord::completeEntries(record, companyShown, true);
        FirstWeighing::save(dm, {"34ABC123", false, 1});
        QTEST(root.scalar("SELECT \"Firma Kodu\" FROM tartim").toString(), "storedCode");
        QTEST(root.scalar("SELECT \"Firma Adi\" FROM tartim").toString(), "storedName");
        QTEST(root.scalar("SELECT \"Vergi Dairesi\" FROM tartim").toString(), "taxOffice");
        QTEST(root.scalar("SELECT \"Adres\" FROM tartim").toString(), "address");
    }

    // Records 1 and 2 have Con "2" and record 3 has "1". The most recent Con "2" record, KayitNo
    // 2, is the one shown first and the one taken back.
    void takeBackReopensTheMostRecentAndDropsExactlyItsBackup() {
        WeighingRoot root;
        root.addWeighing(1, 10, "34AA1", "2");
        root.addWeighing(2, 11, "34BB2", "2");
        root.addWeighing(3, 12, "34CC3", "1");
        TDM& dm = root.openDataModule();
        QCOMPARE(dm.dataset("SrgTarti2SonBas").integer("KayitNo"), qint64(2));

        QVERIFY(TakeBack::run(dm));
        // The datasets are reopened before the checks on SrgTarti1 and SrgTarti2SonBas below.
        WeighingLists::reopenAll(dm);
        // Taking back clears the exit side: Con 1, the 1900-01-01 date, 00:00, zero weight and
        // net, and a NULL ElOtoT2, hence COALESCE. TCont 2 and ElOtoT1 ELLE are kept.
        QCOMPARE(root.scalar("SELECT \"Con\" || '|' || \"Cikis Tarihi\" || '|' || \"Cikis Saati\" "
                             "|| '|' || \"Cikis Tartisi\" || '|' || \"Net\" || '|' || "
                             "COALESCE(\"ElOtoT2\", '') || '|' || \"TCont\" || '|' || \"ElOtoT1\" "
                             "FROM tartim WHERE \"KayitNo\" = 2")
                     .toString(),
                 QString("1|1900-01-01 00:00:00|00:00|0|0||2|ELLE"));
        QCOMPARE(root.count("tartimyedek WHERE \"KayitNo\" = 2"), 0);
        QCOMPARE(root.count("tartimyedek WHERE \"KayitNo\" = 1"), 1);
        Dataset& open = dm.dataset("SrgTarti1");
        QVERIFY(open.locate("Plaka", "34BB2"));
        // After the take-back, the next record shown is KayitNo 1.
        QCOMPARE(dm.dataset("SrgTarti2SonBas").integer("KayitNo"), qint64(1));
    }

    void failedTakeBackChangesNothing() {
        WeighingRoot root;
        root.addWeighing(1, 10, "34AA1", "2");
        // The trigger blocks deleting the backup row, so the take-back fails at that step.
        root.exec("CREATE TRIGGER keep_backup BEFORE DELETE ON \"tartimyedek\" "
                  "BEGIN SELECT RAISE(ABORT, 'locked'); END");
        TDM& dm = root.openDataModule();
        QVERIFY_THROWS_EXCEPTION(PlatformError, TakeBack::run(dm));
        // The record keeps Con "2" and its net of 19500, and the backup row stays, so the failed
        // take-back undoes every part.
        QCOMPARE(root.count("tartim WHERE \"Con\" = '2' AND \"Net\" = 19500"), 1);
        QCOMPARE(root.count("tartimyedek"), 1);
        QCOMPARE(dm.dataset("SrgTarti2SonBas").text("Con"), QString("2"));
    }

    // With no weighings, run returns false and does not throw.
    void takeBackOfAnEmptyListDoesNothing() {
        WeighingRoot root;
        TDM& dm = root.openDataModule();
        QVERIFY(!TakeBack::run(dm));
    }
};

// The test runs with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(WeighingStepsTest)
#include "tst_weighing_steps.moc"
