// The report queries on both engines: which weighings each returns around the edges of its
// period and of midnight, its totals against sums worked out here, and the filter rows of two
// stations kept apart.
#include "Availability.h"
#include "TestDatabase.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QTest>
#include <map>

namespace {
struct Weighing {
    int fis;
    QDate exit;
    const char* time;
    const char* company;
    const char* product;
    int net;
    const char* fee;
    const char* direction;
};

// Around the nights of the 10th and 11th of March 2026, and the month's edges.
const Weighing kBook[] = {
    {1, {2026, 3, 9}, "23:59", "ACAR", "KUM", 1000, "10.25", "G"},
    {2, {2026, 3, 10}, "00:00", "BEYAZ", "KUM", 2000, "20", "C"},
    {3, {2026, 3, 10}, "05:59", "ACAR", "ÇAKIL", 3000, "30.5", "G"},
    {4, {2026, 3, 10}, "06:01", "ACAR", "KUM", 4000, "40", "C"},
    {5, {2026, 3, 10}, "21:59", "BEYAZ", "ÇAKIL", 5000, "50.75", "G"},
    {6, {2026, 3, 10}, "22:00", "ACAR", "KUM", 6000, "60", "C"},
    {7, {2026, 3, 11}, "00:00", "BEYAZ", "KUM", 7000, "70", "G"},
    {8, {2026, 3, 11}, "06:00", "ACAR", "ÇAKIL", 8000, "80.1", "C"},
    {9, {2026, 3, 11}, "06:01", "ACAR", "KUM", 9000, "90", "G"},
    {10, {2026, 3, 11}, "23:59", "BEYAZ", "KUM", 10000, "100", "C"},
    {11, {2026, 3, 12}, "00:00", "ACAR", "ÇAKIL", 11000, "110", "G"},
    {12, {2026, 3, 12}, "06:00", "BEYAZ", "KUM", 12000, "120", "C"},
    {13, {2026, 3, 12}, "06:01", "ACAR", "KUM", 13000, "130", "G"},
    {14, {2026, 2, 28}, "23:59", "ACAR", "KUM", 14000, "140", "C"},
    {15, {2026, 4, 1}, "00:00", "ACAR", "KUM", 15000, "150", "G"},
};

void writeBook(Connection& c) {
    Dataset backup(c, WeighingSchema::find("SrgGenelYed"));
    backup.open();
    c.transaction([&] {
        for (const Weighing& w : kBook) {
            backup.append();
            backup.setValue("KayitNo", w.fis);
            backup.setValue("Fis No", w.fis);
            backup.setValue("Plaka", QStringLiteral("34 P %1").arg(w.fis));
            backup.setValue("Firma Adi", w.company);
            backup.setValue("Mamul Adi", w.product);
            backup.setValue("Cikis Tarihi", w.exit);
            backup.setValue("Cikis Saati", w.time);
            backup.setValue("Net", w.net);
            backup.setValue("Ucret", w.fee);
            backup.setValue("GC", w.direction);
            backup.setValue("Con", "2");
            backup.post();
        }
        // A cancelled weighing inside every period is in no report.
        backup.append();
        backup.setValue("KayitNo", 99);
        backup.setValue("Fis No", 99);
        backup.setValue("Cikis Tarihi", QDate(2026, 3, 10));
        backup.setValue("Cikis Saati", "12:00");
        backup.setValue("Con", "i");
        backup.post();
    });
}

// The station's filter row, as the reports screen writes it.
void writeFilter(Connection& c, const QVariantMap& values) {
    Dataset row(c, WeighingSchema::find("IstasyonSorgu"));
    row.open();
    row.editSingleRow();
    row.setValue("Istasyon", c.station());
    for (auto it = values.begin(); it != values.end(); ++it)
        row.setValue(it.key(), it.value());
    row.post();
}

QList<int> tickets(Connection& c, const QString& query) {
    Dataset rows(c, WeighingSchema::find(query));
    rows.open();
    QList<int> seen;
    for (rows.first(); !rows.eof(); rows.next())
        seen << int(rows.integer("Fis No"));
    return seen;
}
} // namespace

class ReportQueriesTest : public QObject {
    Q_OBJECT
    EngineDatabase working;
    std::unique_ptr<TestDatabase>& db = working.db;
    std::unique_ptr<Connection>& conn = working.conn;

private slots:
    void initTestCase_data() { addEngineRows(); }
    void init() {
        TARTI_REQUIRE(working.open(), "no PostgreSQL server here (TARTI_TEST_PG)");
        conn->setStation(QStringLiteral("kantar-1/100"));
        writeBook(*conn);
    }
    void cleanup() { working.close(); }

    // A plain period runs from the start date and time to the end date and time. A window
    // over midnight is one night for each day from the start date to the end date: from the
    // start time of that day to the end time of the next, both ends included.
    void weighingsInsideThePeriod_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantMap>("filter");
        QTest::addColumn<QList<int>>("expected");
        const QDate d10(2026, 3, 10), d11(2026, 3, 11);
        auto period = [](QDate from, const char* fromTime, QDate to, const char* toTime) {
            return QVariantMap{{"Baslangic Tarihi", from},
                               {"Baslangic Saati", fromTime},
                               {"Bitis Tarihi", to},
                               {"Bitis Saati", toTime}};
        };
        QTest::newRow("two whole days") << "SrgDetayliYed" << period(d10, "00:00", d11, "23:59")
                                        << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("one night as a plain period")
            << "SrgDetayliYed" << period(d10, "22:00", d11, "06:00") << QList<int>{6, 7, 8};
        QTest::newRow("a day shift")
            << "SrgDetayliYed" << period(d10, "06:00", d10, "22:00") << QList<int>{4, 5, 6};
        QTest::newRow("equal times")
            << "SrgDetayliYed" << period(d11, "06:00", d11, "06:00") << QList<int>{8};
        QTest::newRow("the night starting on the 10th")
            << "SrgDetayliYedSaatOr" << period(d10, "22:00", d10, "06:00") << QList<int>{6, 7, 8};
        QTest::newRow("the nights starting on the 10th and 11th")
            << "SrgDetayliYedSaatOr" << period(d10, "22:00", d11, "06:00")
            << QList<int>{6, 7, 8, 10, 11, 12};
        QVariantMap entries = period(d10, "00:00", d11, "23:59");
        entries.insert("GC", "G");
        QTest::newRow("entries only") << "SrgDetayliYed" << entries << QList<int>{3, 5, 7, 9};
        QVariantMap sand = period(d10, "00:00", d11, "23:59");
        sand.insert("Mamul Adi", "ÇAKIL");
        sand.insert("Firma Adi", "ACAR");
        QTest::newRow("one company's gravel") << "SrgDetayliYed" << sand << QList<int>{3, 8};
        QVariantMap plate = period(d10, "22:00", d10, "06:00");
        plate.insert("Plaka", "34 P 7");
        QTest::newRow("one plate at night") << "SrgDetayliYedSaatOr" << plate << QList<int>{7};
        QTest::newRow("one day") << "SrgGunluk" << QVariantMap{{"Bitis Tarihi", d11}}
                                 << QList<int>{7, 8, 9, 10};
        QTest::newRow("one month") << "SrgAylik" << QVariantMap{{"AyYil", "03.2026"}}
                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        QTest::newRow("no filter") << "SrgGunluk" << QVariantMap{} << QList<int>{};
    }
    void weighingsInsideThePeriod() {
        QFETCH(QString, query);
        QFETCH(QVariantMap, filter);
        QFETCH(QList<int>, expected);
        writeFilter(*conn, filter);
        QCOMPARE(tickets(*conn, query), expected); // in the order they were completed
    }

    // The monthly totals are grouped by the database; here they are summed from the book.
    void totalsEqualTheBookSums_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("byProduct");
        QTest::addColumn<QString>("only");
        QTest::newRow("by product") << "SrgAylik Mamul Baz" << true << "";
        QTest::newRow("one product") << "SrgAylikMamulBaz2" << true << "KUM";
        QTest::newRow("by company") << "SrgAylik Firma Baz" << false << "";
        QTest::newRow("one company") << "SrgAylik Firma Baz2" << false << "BEYAZ";
    }
    void totalsEqualTheBookSums() {
        QFETCH(QString, query);
        QFETCH(bool, byProduct);
        QFETCH(QString, only);
        QVariantMap filter{{"AyYil", "03.2026"}};
        if (!only.isEmpty()) filter.insert(byProduct ? "Mamul Adi" : "Firma Adi", only);
        writeFilter(*conn, filter);

        std::map<std::pair<QString, QString>, std::pair<qint64, qint64>> sums; // kg, kuruş
        for (const Weighing& w : kBook) {
            if (w.exit.month() != 3) continue;
            const QString first = byProduct ? w.product : w.company;
            const QString second = byProduct ? w.company : w.product;
            if (!only.isEmpty() && first != only) continue;
            auto& [net, fee] = sums[{first, second}];
            net += w.net;
            fee += qRound64(QString(w.fee).toDouble() * 100);
        }
        Dataset totals(*conn, WeighingSchema::find(query));
        totals.open();
        QCOMPARE(totals.recordCount(), int(sums.size()));
        const QString firstName = byProduct ? "Mamul Adı" : "Firma Adı";
        const QString secondName = byProduct ? "Firma Adı" : "Mamul Adı";
        for (totals.first(); !totals.eof(); totals.next()) {
            const auto it = sums.find({totals.text(firstName), totals.text(secondName)});
            QVERIFY2(it != sums.end(), qPrintable(totals.text(firstName)));
            QCOMPARE(totals.number("ToplaNet"), double(it->second.first));
            QCOMPARE(qRound64(totals.number("ToplaUcret") * 100), it->second.second);
        }
    }

    // Two stations on one database, each with its own filter row, read their own reports at
    // the same moment; the row an older program left (no station) is nobody's.
    void stationsKeepTheirOwnFilters() {
        Connection other(QStringLiteral("second-station"));
        other.open(db->connectionText());
        other.setStation(QStringLiteral("kantar-2/200"));
        writeFilter(*conn, {{"Bitis Tarihi", QDate(2026, 3, 10)}});
        writeFilter(other, {{"Bitis Tarihi", QDate(2026, 3, 11)}});

        QCOMPARE(tickets(*conn, "SrgGunluk"), (QList<int>{2, 3, 4, 5, 6}));
        QCOMPARE(tickets(other, "SrgGunluk"), (QList<int>{7, 8, 9, 10}));
        // One station writing again leaves the other's row as it was.
        writeFilter(other, {{"Bitis Tarihi", QDate(2026, 3, 12)}});
        QCOMPARE(tickets(*conn, "SrgGunluk"), (QList<int>{2, 3, 4, 5, 6}));
        QCOMPARE(tickets(other, "SrgGunluk"), (QList<int>{11, 12, 13}));

        Dataset own(*conn, WeighingSchema::find("IstasyonSorgu"));
        own.open();
        QCOMPARE(own.recordCount(), 1);
        Dataset all(*conn, WeighingSchema::find("sorgutable"));
        all.open();
        QCOMPARE(all.recordCount(), 3); // with the seeded row of no station
    }
};

QTEST_GUILESS_MAIN(ReportQueriesTest)
#include "tst_report_queries.moc"
