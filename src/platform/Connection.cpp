/*
 * Opens one named QtSql connection to an SQLite file or a PostgreSQL server from a Key=Value
 * connection text, and gives the rest of the program exec, query, prepare and transaction over it,
 * with failures turned into PlatformError texts an operator can read. open runs in order: close
 * the previous connection, parse the text, register the driver, open, probe the file (SQLite) or
 * set session options (PostgreSQL), record the text, apply the station id. Datasets register
 * through attach and are closed by close before the database itself. engineWords shortens engine
 * messages for most failure paths here and for BulkInsert.
 */
#include "Connection.h"

#include "Dataset.h"
#include "Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <sqlite3.h>

Connection::Connection(QString name) : connName(std::move(name)) {}

// Closed first so no open handle remains when Qt drops the named connection.
Connection::~Connection() {
    close();
    QSqlDatabase::removeDatabase(connName);
}

// Splits on ';' and returns the trimmed value of the first part whose key matches
// case-insensitively. "Provider=SQLite; Data Source=x.db" with key "data source" gives "x.db".
// Parts without '=' or with nothing before it are skipped, and a value may itself contain '='
// because only the first one splits.
QString Connection::segment(const QString& connectionText, const QString& key) {
    for (const QString& part : connectionText.split(QLatin1Char(';'))) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

bool Connection::isPostgres(const QString& connectionText) {
    return segment(connectionText, QStringLiteral("Provider"))
               .compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

namespace {
// The two conditions an operator can do something about get words of their own; the engine's
// own ("database is locked", "database or disk is full") say nothing at a weighbridge.
// SQLite: SQLITE_BUSY 5, SQLITE_LOCKED 6, SQLITE_FULL 13 (extended codes keep the low byte).
// PostgreSQL: lock_not_available 55P03, disk_full 53100.
// The driver reports a failed COMMIT without the code, so SQLite's fixed texts count too.
QString operatorWords(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText();
    bool numeric = false;
    // Extended SQLite codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT 517 masks
    // to 5. PostgreSQL's "55P03" is not numeric, so only the string comparison can match it.
    const int primary = code.toInt(&numeric) & 0xff;
    const bool locked = (numeric && (primary == 5 || primary == 6)) ||
                        code == QLatin1String("55P03") || text.contains(QLatin1String("is locked"));
    const bool full = (numeric && primary == 13) || code == QLatin1String("53100") ||
                      text.contains(QLatin1String("disk is full"));
    // Locked is tested first and wins when both conditions hold.
    if (locked)
        return QStringLiteral("Veritabanı şu an başka bir program ya da istasyon tarafından "
                              "kilitli tutuluyor; işlem yapılmadı. Biraz sonra yeniden deneyin.");
    if (full)
        return QStringLiteral("Veritabanının diskinde yer kalmadı; işlem yapılmadı. Yer açıp "
                              "yeniden deneyin.");
    // Empty means neither condition applies, and engineWords falls back to the engine's text.
    return {};
}
} // namespace

QString Connection::engineWords(const QSqlError& error) {
    if (QString words = operatorWords(error); !words.isEmpty()) return words;
    // Prefers the engine's own text and uses Qt's combined text only when that is empty.
    QString words = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // "ERROR:  relation x does not exist\nLINE 1: ..." becomes "relation x does not exist" after
    // the next line strips the prefix.
    words = words.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (words.startsWith(QLatin1String("ERROR:"))) words = words.mid(6).trimmed();
    return words;
}

namespace {
// Even MayCreate needs an existing folder; only ExistingOnly also needs the file itself.
void requireSqliteFile(const QString& file, Connection::Creation creation) {
    const QFileInfo info(file);
    if (file.isEmpty()) throw PlatformError(QStringLiteral("Veri kaynağı (Data Source) boş."));
    if (!info.absoluteDir().exists())
        throw PlatformError(QStringLiteral("%1 açılamadı: klasör yok.").arg(file));
    if (creation == Connection::Creation::ExistingOnly && !info.isFile())
        throw PlatformError(QStringLiteral("%1 açılamadı: dosya yok.").arg(file));
}

// SQLite opens any file and only its first read finds out what the file holds; reading the
// schema version at once turns an old database of another kind or a text file into a failed
// connection instead of an error in the middle of some later statement. Returns the schema
// version: 0 for a database without any table yet.
int requireSqliteDatabase(const QSqlDatabase& db, const QString& file) {
    QSqlQuery probe(db);
    if (probe.exec(QStringLiteral("PRAGMA schema_version")) && probe.next())
        return probe.value(0).toInt();
    constexpr int kNotADatabase = 26; // SQLITE_NOTADB
    const QSqlError error = probe.lastError();
    // Code 26 gets plain words; any other failure uses the engine's.
    const QString reason = error.nativeErrorCode().toInt() == kNotADatabase
                               ? QStringLiteral("dosya bir veritabanı değil.")
                               : Connection::engineWords(error);
    throw PlatformError(QStringLiteral("%1 açılamadı: %2").arg(file, reason));
}
} // namespace

void Connection::open(const QString& connectionText, Creation creation) {
    // Dropping the previous registration lets a reopen under the same name start fresh.
    close();
    QSqlDatabase::removeDatabase(connName);
    const QString provider = segment(connectionText, QStringLiteral("Provider"));
    const QString source = segment(connectionText, QStringLiteral("Data Source"));
    QSqlDatabase db;
    if (isPostgres(connectionText)) {
        kind = Engine::PostgreSQL;
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connName);
        // host[:port]/database
        const int slash = source.indexOf(QLatin1Char('/'));
        // "server:5433/weights" gives host "server", port 5433, database "weights"; without a
        // slash the database is "postgres" and without a colon the driver's default port applies.
        const QString hostPort = slash < 0 ? source : source.left(slash);
        const int colon = hostPort.indexOf(QLatin1Char(':'));
        db.setHostName(colon < 0 ? hostPort : hostPort.left(colon));
        if (colon >= 0) db.setPort(hostPort.mid(colon + 1).toInt());
        db.setDatabaseName(slash < 0 ? QStringLiteral("postgres") : source.mid(slash + 1));
        db.setUserName(segment(connectionText, QStringLiteral("User ID")));
        db.setPassword(segment(connectionText, QStringLiteral("Password")));
        // libpq gives up on an unreachable server after 5 seconds.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        // NUMERIC (money) arrives as its decimal text, not rounded through a double.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    } else if (provider.isEmpty() ||
               provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
        kind = Engine::SQLite;
        // Checked before the driver is registered, so a missing file or folder leaves nothing to
        // clean up.
        requireSqliteFile(source, creation);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName);
        db.setDatabaseName(source);
        // A locked database is waited on for up to 5000 ms before the statement fails as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        throw PlatformError(QStringLiteral("Tanınmayan veri sağlayıcısı: %1").arg(provider));
    }
    if (!db.open()) {
        const QString reason = engineWords(db.lastError());
        // The handle is released before removeDatabase so Qt finds the name unused.
        db = {};
        QSqlDatabase::removeDatabase(connName);
        throw PlatformError(QStringLiteral("%1 açılamadı: %2").arg(source, reason));
    }
    if (kind == Engine::SQLite) {
        int schemaVersion = 0;
        try {
            schemaVersion = requireSqliteDatabase(db, source);
        } catch (const PlatformError&) {
            db.close();
            db = {};
            QSqlDatabase::removeDatabase(connName);
            throw;
        }
        QSqlQuery pragma(db);
        // Switching to WAL writes the file's header: an empty file that was only to be looked
        // at stays as it was.
        if (schemaVersion > 0 || creation == Creation::MayCreate)
            pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        pragma.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        // SQLite enforces foreign keys only on connections that turn them on, so every open sets
        // it.
        pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        // Keeps PostgreSQL notices below warning level from reaching the client.
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    // Recorded before the station is applied, so the text stays even when applyStation throws.
    text = connectionText;
    applyStation();
}

QString Connection::processStation() {
    // For example "scale-pc/4312": unique among programs running at the same time.
    return QStringLiteral("%1/%2")
        .arg(QSysInfo::machineHostName())
        .arg(QCoreApplication::applicationPid());
}

QString Connection::stationSql(bool postgres) {
    // current_setting with true returns NULL when the setting is unset, and COALESCE turns that
    // into ''.
    return postgres ? QStringLiteral("COALESCE(current_setting('tarti.station', true), '')")
                    : QStringLiteral("tarti_station()");
}

void Connection::setStation(const QString& id) {
    stationId = id;
    if (isOpen()) applyStation();
}

namespace {
// Returns the UTF-8 bytes registered as the function's user data; SQLite copies them.
void stationValue(sqlite3_context* context, int, sqlite3_value**) {
    const auto* id = static_cast<const QByteArray*>(sqlite3_user_data(context));
    sqlite3_result_text(context, id->constData(), int(id->size()), SQLITE_TRANSIENT);
}
// Called by SQLite when the function is replaced or the connection closes, freeing the copy made
// in applyStation.
void dropStationValue(void* id) {
    delete static_cast<QByteArray*>(id);
}
} // namespace

void Connection::applyStation() {
    QSqlDatabase db = database();
    if (kind == Engine::PostgreSQL) {
        QSqlQuery set(db);
        // The third argument false makes the setting last for the whole session, not just one
        // transaction.
        set.prepare(QStringLiteral("SELECT set_config('tarti.station', ?, false)"));
        set.addBindValue(stationId);
        if (!set.exec())
            throw PlatformError(
                QStringLiteral("İstasyon ayarlanamadı: %1").arg(engineWords(set.lastError())));
        return;
    }
    // The function lives as long as the connection (a new registration replaces the old one
    // and frees its value).
    sqlite3* sqlite = sqliteHandle();
    // Null when the connection is closed; setStation only applies while open, and open applies it
    // again.
    if (!sqlite) return;
    sqlite3_create_function_v2(sqlite, "tarti_station", 0, SQLITE_UTF8,
                               new QByteArray(stationId.toUtf8()), &stationValue, nullptr, nullptr,
                               &dropStationValue);
}

sqlite3* Connection::sqliteHandle() const {
    if (kind != Engine::SQLite || !isOpen()) return nullptr;
    // The SQLite driver hands out its handle.
    const QVariant handle = database().driver()->handle();
    // The QSQLITE driver's handle variant holds a sqlite3 pointer.
    return handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
}

bool Connection::tryOpen(const QString& connectionText, QString* error, Creation creation) {
    try {
        open(connectionText, creation);
        return true;
    } catch (const PlatformError& e) {
        if (error) *error = e.text;
        return false;
    }
}

void Connection::close() {
    // Datasets close before the database so none keeps a statement on it.
    for (Dataset* dataset : datasets)
        dataset->close();
    if (QSqlDatabase::contains(connName)) {
        QSqlDatabase db = QSqlDatabase::database(connName, false);
        if (db.isOpen()) db.close();
    }
    // Any transaction in progress ends with the connection.
    transactionDepth = 0;
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(connName) && QSqlDatabase::database(connName, false).isOpen();
}

QSqlDatabase Connection::database() const {
    // Every statement helper goes through here, so a closed connection throws one message instead
    // of an engine error.
    if (!isOpen()) throw PlatformError(QStringLiteral("Veri bağlantısı kapalı."));
    return QSqlDatabase::database(connName, false);
}

QString Connection::defaultFailure() {
    return QStringLiteral("Veritabanı komutu çalıştırılamadı");
}

namespace {
[[noreturn]] void fail(const QString& failure, const QSqlQuery& query, const QString& sql) {
    const QString words = Connection::engineWords(query.lastError());
    // The full statement goes only to the log; the thrown text carries the failure and the
    // engine's words.
    qWarning("%s: %s\n%s", qPrintable(failure), qPrintable(words), qPrintable(sql));
    throw PlatformError(QStringLiteral("%1: %2").arg(failure, words));
}
} // namespace

void Connection::exec(const QString& sql, const QString& failure) {
    QSqlQuery statement(database());
    if (!statement.exec(sql)) fail(failure, statement, sql);
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& values,
                            const QString& failure) {
    // Without values the statement runs directly, unprepared, so statements that cannot be
    // prepared still work.
    if (values.isEmpty()) {
        QSqlQuery statement(database());
        if (!statement.exec(sql)) fail(failure, statement, sql);
        return statement;
    }
    QSqlQuery statement = prepare(sql, failure);
    for (const QVariant& value : values)
        statement.addBindValue(value);
    if (!statement.exec()) fail(failure, statement, sql);
    return statement;
}

QSqlQuery Connection::prepare(const QString& sql, const QString& failure) {
    QSqlQuery statement(database());
    if (!statement.prepare(sql)) fail(failure, statement, sql);
    return statement;
}

QString Connection::engineError(const QString& sql) const {
    QSqlQuery probe(database());
    // The statement really runs, so it should be one with no effect worth keeping.
    if (probe.exec(sql)) return {};
    return engineWords(probe.lastError());
}

QStringList Connection::tableNames(TableKinds kinds) const {
    return database().tables(
        kinds == TableKinds::Tables ? QSql::Tables : QSql::TableType(QSql::Tables | QSql::Views));
}

bool Connection::hasTable(const QString& name) const {
    // An exact, case-sensitive match against the engine's table list.
    return tableNames().contains(name);
}

void Connection::transaction(const std::function<void()>& work) {
    // Nested steps join the outer transaction: one step of the user is one commit.
    if (transactionDepth > 0) {
        work();
        return;
    }
    QSqlDatabase db = database();
    if (!db.transaction())
        throw PlatformError(
            QStringLiteral("İşlem başlatılamadı: %1").arg(engineWords(db.lastError())));
    transactionDepth = 1;
    try {
        work();
    } catch (...) {
        // Reset before the rollback, so a later call starts a new transaction even if rollback
        // fails.
        transactionDepth = 0;
        db.rollback();
        throw;
    }
    transactionDepth = 0;
    if (!db.commit()) {
        const QString reason = engineWords(db.lastError());
        // After a failed commit the transaction is rolled back so the connection is usable again.
        db.rollback();
        throw PlatformError(QStringLiteral("Kayıt tamamlanamadı: %1").arg(reason));
    }
}

void Connection::attach(Dataset* dataset) {
    datasets.append(dataset);
}
void Connection::detach(Dataset* dataset) {
    // removeAll also drops a dataset that was attached more than once.
    datasets.removeAll(dataset);
}

void Connection::listen(const QString& channel, std::function<void()> onOtherStation) {
    // SQLite returns silently; a refused subscription only logs.
    if (kind != Engine::PostgreSQL) return;
    QSqlDriver* driver = database().driver();
    if (!driver->hasFeature(QSqlDriver::EventNotifications) ||
        !driver->subscribeToNotification(channel)) {
        qWarning("no notifications on channel %s: other stations' saves show after a re-read",
                 qPrintable(channel));
        return;
    }
    QObject::connect(
        driver, &QSqlDriver::notification, driver,
        [channel, onOtherStation = std::move(onOtherStation)](
            const QString& name, QSqlDriver::NotificationSource source, const QVariant&) {
            // SelfSource notifications come from this connection's own commits and are ignored;
            // the driver is the context object, so the handler goes away with it.
            if (name == channel && source != QSqlDriver::SelfSource) onOtherStation();
        });
}
