// Two stations, two processes, one PostgreSQL working database: numbers never collide and an
// open weighing is completed once.
#include "Availability.h"
#include "TestDatabase.h"
#include "data/DataRootSetup.h"
#include "data/SchemaBuilder.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One fresh PostgreSQL database and one temporary data root shared by the test and its station
// processes; check is the test's own connection for reading results.
struct SharedDatabase {
    TestDatabase db{TestDatabase::Engine::PostgreSQL};
    QTemporaryDir root;
    std::unique_ptr<Connection> check;

    bool ready() {
        if (!db.available()) return false;
        check = db.openWorking();
        DataRoot::setPath(root.path());
        // The root is set up with this database's connection text, and each station is given the
        // same root path as its first argument.
        DataRootSetup::initialise(db.connectionText());
        return true;
    }
    QVariant scalar(const QString& sql) const {
        QSqlQuery q = check->query(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    std::unique_ptr<QProcess> station(const QStringList& args) const {
        auto p = std::make_unique<QProcess>();
        // The station program is started from the test binary's folder and is not waited for here;
        // the caller owns the process.
        p->start(QCoreApplication::applicationDirPath() + "/tarti_test_station",
                 QStringList{root.path()} + args);
        return p;
    }
};
} // namespace

class StationsTest : public QObject {
    Q_OBJECT
private slots:
    void numbersNeverCollide() {
        SharedDatabase shared;
        TARTI_REQUIRE(shared.ready(), "no PostgreSQL server (TARTI_TEST_PG)");
        // Each station saves 500 first weighings at the same time, so a number handed out twice
        // would show up as fewer distinct values than 1000.
        constexpr int kEach = 500;
        auto a = shared.station({"first", QString::number(kEach), "A"});
        auto b = shared.station({"first", QString::number(kEach), "B"});
        for (QProcess* p : {a.get(), b.get()}) {
            QVERIFY(p->waitForFinished(240000));
            // A failing station's stderr becomes the failure message.
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(shared.scalar("SELECT COUNT(*) FROM tartim").toInt(), 2 * kEach);
        QCOMPARE(shared.scalar("SELECT COUNT(DISTINCT \"KayitNo\") FROM tartim").toInt(),
                 2 * kEach);
        QCOMPARE(shared.scalar("SELECT COUNT(DISTINCT \"Fis No\") FROM tartim").toInt(), 2 * kEach);
        // The counter must end at the highest ticket number used: neither behind it nor ahead of
        // it.
        QCOMPARE(shared.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toLongLong(),
                 shared.scalar("SELECT MAX(\"Fis No\") FROM tartim").toLongLong());
    }

    void oneCompletionPerWeighing() {
        SharedDatabase shared;
        TARTI_REQUIRE(shared.ready(), "no PostgreSQL server (TARTI_TEST_PG)");
        auto first = shared.station({"first", "1", "34OPEN"});
        QVERIFY(first->waitForFinished(60000));
        QCOMPARE(first->exitCode(), 0);
        const QString go = shared.root.filePath("go");
        // The first station saved plate prefix 34OPEN with i = 1, so the open weighing is 34OPEN1.
        auto a = shared.station({"complete", "34OPEN1", go});
        auto b = shared.station({"complete", "34OPEN1", go});
        for (QProcess* p : {a.get(), b.get()})
            QTRY_VERIFY_WITH_TIMEOUT((p->waitForReadyRead(100), p->canReadLine()), 30000);
        // Opening the file for writing creates it, and that releases both stations' wait loops at
        // almost the same moment.
        QFile(go).open(QIODevice::WriteOnly);
        QStringList outcomes;
        for (QProcess* p : {a.get(), b.get()}) {
            QVERIFY(p->waitForFinished(60000));
            // The last non-empty line of output is the outcome, "saved" or "changed".
            outcomes << QString::fromLatin1(p->readAll()).split('\n', Qt::SkipEmptyParts).last();
        }
        // Sorted because either station may be the one that wins.
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{"changed", "saved"}));
        // Exactly one backup row and Con "2" show that the completion was saved once.
        QCOMPARE(shared.scalar("SELECT COUNT(*) FROM tartimyedek").toInt(), 1);
        QCOMPARE(shared.scalar("SELECT \"Con\" FROM tartim").toString(), QString("2"));
    }

    // Another station's save reaches this one's listener; this station's own does not.
    void savesElsewhereAreAnnounced() {
        SharedDatabase shared;
        TARTI_REQUIRE(shared.ready(), "no PostgreSQL server (TARTI_TEST_PG)");
        auto here = shared.db.openWorking();
        int announced = 0;
        // Each notification on the weighing-changes channel increases the counter.
        here->listen(QLatin1String(SchemaBuilder::kWeighingChangesChannel), [&] { ++announced; });

        here->exec(QStringLiteral("INSERT INTO tartim (\"Plaka\") VALUES ('34HERE1')"));
        // The wait gives a notification for the test's own insert time to arrive; none must come.
        QTest::qWait(300);
        QCOMPARE(announced, 0);

        auto elsewhere = shared.station({"first", "1", "34ELSE"});
        QVERIFY(elsewhere->waitForFinished(60000));
        QCOMPARE(elsewhere->exitCode(), 0);
        // Polls for up to five seconds after the other station's save.
        QTRY_VERIFY_WITH_TIMEOUT(announced >= 1, 5000);
    }
};

QTEST_GUILESS_MAIN(StationsTest)
#include "tst_stations.moc"
