/*
 * Writes a backup of a database under <root>/yedek. write chooses pg_dump for a PostgreSQL text
 * and VACUUM INTO for an SQLite one, and both get their file name from newFile. writeWorking first
 * reads the working database's text from the server database's `serverpar`. Every failure surfaces
 * as a PlatformError prefixed by refuse, and a failed copy removes its file.
 */
#include "DatabaseBackup.h"

#include "DataRootSetup.h"
#include "TDM.h"
#include "WeighingSchema.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/SiteSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace DatabaseBackup {
namespace {
[[noreturn]] void refuse(const QString& reason) {
    throw PlatformError(QStringLiteral("Yedek alınamadı: %1").arg(reason));
}

// A name no earlier copy has: two copies within one second get "-2", "-3", ...
QString newFile(const QString& suffix) {
    // The backup folder is created on first use.
    QDir dir(folder());
    if (!dir.mkpath(QStringLiteral(".")))
        refuse(QStringLiteral("%1 klasörü oluşturulamadı.").arg(dir.path()));
    // Names have one-second resolution: if "tarti-<stamp>.db" exists the loop tries
    // "tarti-<stamp>-2.db", then "-3", and so on.
    const QString stem =
        QStringLiteral("tarti-") + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString file = dir.filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
    return file;
}

QString sqliteCopy(const QString& connectionText) {
    // A connection of its own: the data module's may have statements open, and VACUUM
    // refuses to run beside them.
    Connection source(QStringLiteral("backup-source"));
    try {
        source.open(connectionText);
    } catch (const PlatformError& e) {
        refuse(e.text);
    }
    // The name is taken only after the source opened, so a database that cannot be opened leaves
    // no file.
    const QString file = newFile(QStringLiteral(".db"));
    try {
        source.query(QStringLiteral("VACUUM INTO ?"), {file}, QStringLiteral("Yedek alınamadı"));
    } catch (const PlatformError&) {
        // Removes whatever VACUUM INTO may have written before rethrowing the original error.
        QFile::remove(file);
        throw;
    }
    return file;
}

// pg_dump as the site names it ([backup] pg_dump), else from the PATH, else from the
// server's own installation folders (newest version first).
QString pgDumpProgram() {
    const QString named = SiteSettings::value(QStringLiteral("backup/pg_dump"), QString());
    // A named program that is not executable gives an empty result rather than falling back to the
    // PATH, so postgresDump refuses instead of using another pg_dump.
    if (!named.isEmpty()) return QFileInfo(named).isExecutable() ? named : QString();
    QString found = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!found.isEmpty()) return found;
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                               .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Folder names are sorted by number, highest first; a name that is not a number counts as 0
    // and comes last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        found = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_dump").arg(version);
        if (QFileInfo(found).isExecutable()) return found;
    }
    return {};
}

QString postgresDump(const QString& connectionText) {
    const QString program = pgDumpProgram();
    if (program.isEmpty())
        refuse(QStringLiteral("PostgreSQL yedekleme aracı pg_dump bulunamadı (tarti.ini "
                              "[backup] pg_dump ile gösterilebilir)."));
    const QString source = Connection::segment(connectionText, QStringLiteral("Data Source"));
    // Data Source is read as "host[:port][/database]": "db1:5433/tarti" gives --host=db1
    // --port=5433 --dbname=tarti, while "db1" gives --host=db1 and --dbname=postgres with no port.
    const int slash = source.indexOf(QLatin1Char('/'));
    const QString hostPort = slash < 0 ? source : source.left(slash);
    const int colon = hostPort.indexOf(QLatin1Char(':'));
    QStringList arguments = {QStringLiteral("--host=") +
                                 (colon < 0 ? hostPort : hostPort.left(colon)),
                             QStringLiteral("--dbname=") +
                                 (slash < 0 ? QStringLiteral("postgres") : source.mid(slash + 1)),
                             QStringLiteral("--format=custom"), QStringLiteral("--no-password")};
    if (colon >= 0) arguments << QStringLiteral("--port=") + hostPort.mid(colon + 1);
    const QString user = Connection::segment(connectionText, QStringLiteral("User ID"));
    if (!user.isEmpty()) arguments << QStringLiteral("--username=") + user;
    const QString file = newFile(QStringLiteral(".dump"));
    arguments << QStringLiteral("--file=") + file;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString password = Connection::segment(connectionText, QStringLiteral("Password"));
    if (!password.isEmpty()) environment.insert(QStringLiteral("PGPASSWORD"), password);
    // PGCONNECT_TIMEOUT limits each connection attempt to 10 seconds, so an unreachable server
    // fails quickly.
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.start(program, arguments);
    constexpr int kHour = 60 * 60 * 1000;
    // A dump that does not start, or runs longer than an hour, is killed and counts as failed.
    const bool finished = dump.waitForStarted() && dump.waitForFinished(kHour);
    if (!finished) dump.kill();
    // Success needs a normal exit with code 0; anything else removes the file.
    if (finished && dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0) return file;
    QFile::remove(file);
    // The first line of pg_dump's error output becomes the reason shown to the operator.
    const QString words = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    refuse(words.isEmpty() ? QStringLiteral("pg_dump çalıştırılamadı.")
                           : words.section(QLatin1Char('\n'), 0, 0));
}
} // namespace

QString folder() {
    return DataRoot::path() + QStringLiteral("/yedek");
}

QString write(const QString& connectionText) {
    if (Connection::isPostgres(connectionText)) return postgresDump(connectionText);
    return sqliteCopy(connectionText);
}

QString writeWorking() {
    Connection server(QStringLiteral("backup-server"));
    server.open(DataRootSetup::serverConnectionText());
    Dataset serverpar(server, WeighingSchema::server().first());
    serverpar.open();
    // The stored connstr is read from `serverpar` and passed through TDM::withPassword before
    // copying.
    return write(TDM::withPassword(serverpar.text(QStringLiteral("connstr"))));
}
} // namespace DatabaseBackup
