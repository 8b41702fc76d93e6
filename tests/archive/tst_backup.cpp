// The backup copy of the working database: `tarti --backup` for a site's nightly job, the
// server's dump tool for PostgreSQL, and the full purge that refuses to delete without a copy.
#include "Availability.h"
#include "ProgramFixture.h"
#include "TestDatabase.h"

#include "core/PurgeCode.h"
#include "data/DatabaseBackup.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/TFormTemizle.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
// Returns -1 when the query yields no row, so a failed count is not mistaken for an empty table,
// which gives 0.
int countIn(Connection& c, const QString& table) {
    QSqlQuery q = c.query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

// The PostgreSQL test server's host, port and user, for its own tools.
QStringList serverArguments(const QString& database) {
    const QString text = qEnvironmentVariable("TARTI_TEST_PG");
    // The "Data Source" segment is read as host:port/database and only the part before the first
    // slash is kept; for "localhost:5432/tarti" this gives --host=localhost and --port=5432, and
    // the database name is replaced by the one passed in.
    const QString hostPort = Connection::segment(text, "Data Source").section('/', 0, 0);
    return {"--host=" + hostPort.section(':', 0, 0), "--port=" + hostPort.section(':', 1),
            "--username=" + Connection::segment(text, "User ID"), "--dbname=" + database};
}

// Searches PATH first. If the tool is not found there, the version folders under
// /usr/lib/postgresql are scanned. The loop never breaks, so the last match in the listing's order
// wins. An empty result means the tool is missing, and callers use it to skip.
QString pgTool(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty()) {
        const QStringList dirs =
            QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& v : dirs)
            if (QFileInfo::exists("/usr/lib/postgresql/" + v + "/bin/" + name))
                found = "/usr/lib/postgresql/" + v + "/bin/" + name;
    }
    return found;
}

// The program on a root whose working database is a PostgreSQL database with weighings.
struct OnPostgres {
    TestDatabase db{TestDatabase::Engine::PostgreSQL};
    std::unique_ptr<ProgramFixture> s;
    TFormTemizle* screen = nullptr;

    // Order matters here: the rows are added and the working connection is closed before the
    // fixture starts. The server's stored connection text is then pointed at this database, so the
    // program opens it as its working data.
    void start() {
        auto working = db.openWorking();
        addWeighings(*working, "tartim", 4, "2");
        addWeighings(*working, "tartimyedek", 4, "2");
        working->close();
        const QString text = db.connectionText();
        // The lambda captures `text` by reference; this holds only because it runs while the
        // fixture is being constructed, before start() returns.
        s = std::make_unique<ProgramFixture>([&](WeighingRoot&) {
            Connection server(QStringLiteral("pg-root"));
            server.open(DataRootSetup::serverConnectionText());
            server.query("UPDATE \"serverpar\" SET \"connstr\" = ?", {text});
        });
        screen = ScreenRegistry::find<TFormTemizle>();
        s->find<QAction>("DoyaTemizleme1")->trigger();
        ProgramFixture::settle();
        // The purge screen's code is computed from the clock at this moment, so it matches what
        // the screen expects when BitBtn1 is clicked.
        screen->findChild<QLineEdit*>("EditKod1")->setText(PurgeCode::at(Clock::now()));
        QTest::mouseClick(screen->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        ProgramFixture::settle();
        Messages::clearShown();
    }
    void purgeAll() {
        QTest::mouseClick(screen->findChild<QPushButton*>("SpeedBtnGenel"), Qt::LeftButton);
        ProgramFixture::settle();
    }
    int count(const QString& table) {
        // Opens its own connection on each call, so the count reflects what the program committed
        // rather than anything held by the program's connections.
        Connection c(QStringLiteral("pg-check"));
        c.open(db.connectionText());
        return countIn(c, table);
    }
};
} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    // The nightly job on a root that has lived: a copy that opens with the same rows, named
    // on standard output; the working database untouched.
    void commandLineBackup() {
        WeighingRoot root;
        root.addWeighing(1, 1, "34 A 1", "2");
        root.addWeighing(2, 2, "34 A 2", "1");
        root.addWeighing(3, 3, "34 A 3", "t");
        QProcess tarti;
        // Runs the real program as a separate process, the way a nightly job would, against this
        // root.
        tarti.start(TARTI_PROGRAM, {"--root", root.dir.path(), "--backup"});
        QVERIFY(tarti.waitForFinished(60000));
        QCOMPARE(tarti.exitCode(), 0);
        // The program's only standard output is the copy's path, so the trimmed output is the file
        // name.
        const QString file = QString::fromLocal8Bit(tarti.readAllStandardOutput()).trimmed();
        QVERIFY2(file.startsWith(root.dir.path() + "/yedek/tarti-") && file.endsWith(".db"),
                 qPrintable(file));
        Connection copy(QStringLiteral("backup-copy"));
        copy.open("Provider=SQLite;Data Source=" + file);
        QCOMPARE(countIn(copy, "tartim"), 3);
        QCOMPARE(countIn(copy, "tartimyedek"), 1);
        // The working database still holds its three weighings after the backup.
        QCOMPARE(root.count("\"tartim\""), 3);
    }

    void twoCopiesInOneSecondKeepBoth() {
        WeighingRoot root;
        // A fixed clock puts both copies in the same second, so their names must differ by
        // something other than the time.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(2, 0)));
        const QString first = DatabaseBackup::writeWorking();
        const QString second = DatabaseBackup::writeWorking();
        // The clock is released before the checks, because a failing QVERIFY returns early and
        // would otherwise leave the clock fixed.
        Clock::release();
        QVERIFY(first != second);
        QVERIFY(QFileInfo::exists(first) && QFileInfo::exists(second));
    }

    // PostgreSQL: the full purge dumps the database with pg_dump first; the dump restores
    // with every weighing.
    void postgresPurgeDumpsFirst() {
        TARTI_REQUIRE(TestDatabase::postgresAvailable(), "TARTI_TEST_PG is not set");
        TARTI_REQUIRE(!pgTool("pg_restore").isEmpty(), "pg_restore is not installed");
        OnPostgres p;
        p.start();
        p.purgeAll();
        const QStringList shown = p.s->shownTexts();
        // Three messages are expected, and the third carries the completion text followed by the
        // dump's path after "\nYedek: ".
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown[2].startsWith("BİLGİ|Silme İşlemi Başarıyla Tamamlandı!!!\nYedek: "),
                 qPrintable(shown[2]));
        const QString dump = shown[2].section("\nYedek: ", 1);
        QVERIFY(dump.endsWith(".dump"));
        QCOMPARE(p.count("tartim"), 0);
        QCOMPARE(p.count("tartimyedek"), 0);

        // A second, fresh PostgreSQL test database serves as the restore target. Its name is the
        // part of Data Source after the slash.
        TestDatabase restored(TestDatabase::Engine::PostgreSQL);
        const QString name =
            Connection::segment(restored.connectionText(), "Data Source").section('/', 1);
        QProcess restore;
        // --no-owner makes pg_restore skip the ownership commands, so the restore does not depend
        // on the original database's roles.
        restore.start(pgTool("pg_restore"), serverArguments(name) << "--no-owner" << dump);
        QVERIFY(restore.waitForFinished(60000));
        QVERIFY2(restore.exitCode() == 0, restore.readAllStandardError().constData());
        Connection c(QStringLiteral("restored"));
        c.open(restored.connectionText());
        QCOMPARE(countIn(c, "tartim"), 4);
        QCOMPARE(countIn(c, "tartimyedek"), 4);
    }

    // Without the dump tool no copy can be made: nothing is deleted and the message says why.
    void postgresWithoutDumpToolRefuses() {
        TARTI_REQUIRE(TestDatabase::postgresAvailable(), "TARTI_TEST_PG is not set");
        OnPostgres p;
        p.start();
        // Points the dump tool setting at a path inside the root that does not exist.
        SiteSettings::setValue("backup/pg_dump", p.s->root.dir.filePath("no/pg_dump"));
        p.purgeAll();
        const QStringList shown = p.s->shownTexts();
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown[2].startsWith("UYARI|Yedek alınamadı: PostgreSQL yedekleme aracı pg_dump "
                                     "bulunamadı"),
                 qPrintable(shown[2]));
        QVERIFY(shown[2].endsWith("Kayıtlar silinmedi."));
        QCOMPARE(p.count("tartim"), 4);
        QCOMPARE(p.count("tartimyedek"), 4);
        // No partial dump is left behind in the backup folder.
        QVERIFY(QDir(DatabaseBackup::folder()).isEmpty());
    }
};

// Only BackupTest runs in this executable.
QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
