/*
 * Creates and upgrades the data root's three databases. initialise makes the server database,
 * seeding `serverpar` with the default working file, then the archive, then the working database
 * that `serverpar` names or the installer gives, and finally writes the missing report templates.
 * ensure initialises only a root that lacks its data folder; otherwise it upgrades just the server
 * and archive databases that open and already hold the schema. Working-database texts are stored
 * relative to the root and turned back into absolute paths for opening. ensureWorking and
 * upgradeWorking refuse to make an archive, server or foreign database into a working one.
 */
#include "DataRootSetup.h"

#include "SchemaBuilder.h"
#include "WeighingSchema.h"
#include "data/DefaultTemplates.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/SiteSettings.h"

#include <QDir>
#include <QFileInfo>

namespace DataRootSetup {
namespace {
// Provider, data source, further options: the data source is the second segment, which the
// main screen's status bar shows.
QString sqliteText(const QString& file) {
    // For "/r/data/tarti.db" this gives "Provider=SQLite;Data Source=/r/data/tarti.db;Persist
    // Security Info=False".
    return QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=False").arg(file);
}

// One row with the given values, written through the dataset like any screen would.
void seedRow(Connection& connection, const QString& name, const QVariantMap& values) {
    // An empty map, as for FisBaslik, still appends and posts one row, so each single-row table
    // starts with exactly one row.
    Dataset dataset(connection, WeighingSchema::find(name));
    dataset.open();
    dataset.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        dataset.setValue(it.key(), it.value());
    dataset.post();
}

// Trace: serialRow(1, 57600, 4, false) gives Port Nr 1 at index 0, Baud Rate 57600 at index 4 and
// MsgLen 8 at index 7; with cardReader true the MsgLen index becomes 8.
QVariantMap serialRow(int port, int baud, int baudIndex, bool cardReader) {
    // Each value with its position in the settings screen's list (the lists start at 1,
    // the card readers' message-length list at 0).
    return {{"Port Nr", port},   {"ItemIndx1", port - 1},
            {"Baud Rate", baud}, {"ItemIndx2", baudIndex},
            {"Data Bit", 8},     {"ItemIndx3", 1},
            {"Stop Bit", 1},     {"ItemIndx4", 0},
            {"Parity", "N"},     {"ItemIndx5", 2},
            {"MsgLen", 8},       {"ItemIndx6", cardReader ? 8 : 7},
            {"Start From", 2},   {"ItemIndx7", 1},
            {"Take", 5},         {"ItemIndx8", 4},
            {"Find", 65},        {"ItemIndx9", 64}};
}

// The rows a new working database starts with, handed to SchemaBuilder::ensure as its seeding step
// (see ensureWorking). ManuelTarti starts at 1, which WeightSource names Indicator, and the ticket
// counter FisNo starts at 0.
void seedWorking(Connection& c) {
    seedRow(c, "FisNo", {{"FisNo", 0}});
    seedRow(c, "ManuelTarti", {{"No", 1}});
    seedRow(c, "Irsaliye", {{"No", 2}});
    seedRow(c, "KodTarti", {{"No", 1}});
    seedRow(c, "Yazici", {{"Yazici No", 1}});
    seedRow(c, "KartSayi", {{"KartSayi", 0}});
    seedRow(c, "IndicatorSayi", {{"IndicatorSayi", 1}});
    seedRow(c, "TartiEkran",
            {{"Firma", 1},
             {"Mamul", 1},
             {"Sofor", 1},
             {"SevkYeri", 1},
             {"AracTipi", 1},
             {"IrsaliyeNo", 1},
             {"Ucret", 1},
             {"GC", 1},
             {"Operator", 1}});
    seedRow(c, "TartiEkran2",
            {{"Sofor", "Şoför..................:"},
             {"SevkYeri", "Sevk Yeri............:"},
             {"AracTipi", "Araç Tipi............:"},
             {"SoforB", "Şoför"},
             {"SevkYeriB", "Sevk Yeri"},
             {"AracTipiB", "Araç Tipi"}});
    // The stamp date starts one year after today.
    seedRow(c, "DamgaTarih", {{"DamgaTarihi", Clock::today().addYears(1)}});
    seedRow(c, "FisBaslik", {});
    seedRow(c, "FisBilgileri", {});
    seedRow(c, "sorgutable", {});
    seedRow(c, "Logo", {});
    // The two indicator ports, 1 and 2, run at 57600; the two card-reader ports, 3 and 4, run at
    // 9600 with the card readers' message-length index.
    seedRow(c, "Comm", serialRow(1, 57600, 4, false));
    seedRow(c, "Comm2", serialRow(2, 57600, 4, false));
    seedRow(c, "CommKart", serialRow(3, 9600, 3, true));
    seedRow(c, "CommKart2", serialRow(4, 9600, 3, true));
}
} // namespace

// Fixed files in the data folder; only the working database can be moved elsewhere, through
// `serverpar`.
QString serverConnectionText() {
    return sqliteText(DataRoot::dataDir() + "/server.db");
}
QString archiveConnectionText() {
    return sqliteText(DataRoot::dataDir() + "/aktar.db");
}
QString defaultWorkingConnectionText() {
    return sqliteText(DataRoot::dataDir() + "/tarti.db");
}

namespace {
// The Data Source part of the connection text, used to name the database in error messages.
QString sourceOf(const Connection& connection) {
    return Connection::segment(connection.connectionText(), QStringLiteral("Data Source"));
}

// A stored schema version above zero counts as holding the weighing schema; an empty database
// reports none.
bool holdsWeighingSchema(Connection& connection) {
    return SchemaBuilder::storedVersion(connection) > 0;
}

// The archive and the server database carry the schema version too; only the working
// database has the backup copies and the ticket counter.
bool holdsWorkingTables(Connection& connection) {
    return holdsWeighingSchema(connection) && connection.hasTable(QStringLiteral("tartimyedek")) &&
           connection.hasTable(QStringLiteral("FisNo"));
}

// Throws only for a database that has the schema but lacks the working tables, that is an archive
// or server database; an empty database passes.
void refuseOtherWeighingDatabase(Connection& connection) {
    if (holdsWeighingSchema(connection) && !holdsWorkingTables(connection))
        throw PlatformError(
            QStringLiteral("%1 bir çalışma veritabanı değil (arşiv ya da sunucu veritabanı); "
                           "tartımlar burada tutulamaz.")
                .arg(sourceOf(connection)));
}

// Replaces the value of each Data Source part and keeps the key as written, so
// "Provider=SQLite;Data Source=/r/data/tarti.db" with "data/tarti.db" becomes
// "Provider=SQLite;Data Source=data/tarti.db". Parts without a key before '=' (eq <= 0) stay as
// they are; the key is matched trimmed and case-insensitively.
QString withDataSource(const QString& connectionText, const QString& source) {
    QStringList parts = connectionText.split(QLatin1Char(';'));
    for (QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq).trimmed().compare(QStringLiteral("Data Source"),
                                                      Qt::CaseInsensitive) == 0)
            part = part.left(eq + 1) + source;
    }
    return parts.join(QLatin1Char(';'));
}

// Server and archive databases of an existing root climb when they are there; one that is
// missing or unreadable is left for the data module, which names it when it cannot open it.
void upgradeIfPresent(const QString& connectionText, const QList<SourceDef>& defs) {
    // A connection of its own, opened with tryOpen, so a missing file is never created here.
    Connection connection(QStringLiteral("setup-upgrade"));
    if (!connection.tryOpen(connectionText, nullptr)) return;
    // A file without the schema is not upgraded; requireTables reports it when the data module
    // opens it.
    if (holdsWeighingSchema(connection)) SchemaBuilder::ensure(connection, defs);
}

// The server database is there and holds its table, so it knows the working database.
bool serverDatabaseUsable() {
    // Both must hold, so an empty server.db left by a failed copy counts as unusable.
    Connection server(QStringLiteral("setup-server-probe"));
    return server.tryOpen(serverConnectionText(), nullptr) && holdsWeighingSchema(server);
}

// ensure passes an empty text, so its report leaves the working database's line blank. Only the
// Data Source part is shown, never the rest of the connection text.
QString report(const QString& workingText) {
    return QStringLiteral("Veri klasörü: %1\nSunucu veritabanı: %2\nÇalışma veritabanı: %3\n"
                          "Arşiv veritabanı: %4\nRapor şablonları: %5\n")
        .arg(DataRoot::path(), DataRoot::dataDir() + "/server.db",
             Connection::segment(workingText, "Data Source"), DataRoot::dataDir() + "/aktar.db",
             DataRoot::reportDir());
}
} // namespace

// Trace with root "/r": "/r/data/tarti.db" becomes "data/tarti.db". "/x/t.db" gives "../x/t.db",
// which starts with "..", so it is kept as given, as is a path the root cannot reach relatively
// (relativeFilePath returns it absolute). PostgreSQL, empty and already relative texts come back
// unchanged, so applying this twice changes nothing.
QString storedWorkingText(const QString& connectionText) {
    const QString source = Connection::segment(connectionText, QStringLiteral("Data Source"));
    if (Connection::isPostgres(connectionText) || source.isEmpty() || QDir::isRelativePath(source))
        return connectionText;
    const QDir root(DataRoot::path());
    const QString relative = root.relativeFilePath(QDir::cleanPath(source));
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return connectionText;
    return withDataSource(connectionText, relative);
}

// The reverse of storedWorkingText: with root "/r" and no base, "data/tarti.db" becomes
// "/r/data/tarti.db". cleanPath folds any ".." so the resulting path is canonical.
QString openableWorkingText(const QString& connectionText, const QString& base) {
    const QString source = Connection::segment(connectionText, QStringLiteral("Data Source"));
    if (Connection::isPostgres(connectionText) || source.isEmpty() || QDir::isAbsolutePath(source))
        return connectionText;
    return withDataSource(
        connectionText,
        QDir::cleanPath(QDir(base.isEmpty() ? DataRoot::path() : base).absoluteFilePath(source)));
}

// The check relies on the stored schema version, so any file without one fails here, however many
// tables it holds.
void requireTables(Connection& connection, const QString& what) {
    if (!holdsWeighingSchema(connection))
        throw PlatformError(QStringLiteral("Dosyada %1 veritabanının tabloları yok: dosya boş ya "
                                           "da başka bir programın. Yedekten geri yükleyin.")
                                .arg(what));
}

// The order matters: archive and server databases are refused first, with their own message. Then
// a database with other tables is refused, so only an empty one or a working one reaches
// SchemaBuilder::ensure, which receives the seeding step. The returned value is ensure's own.
bool ensureWorking(Connection& connection) {
    refuseOtherWeighingDatabase(connection);
    if (!holdsWeighingSchema(connection) && !connection.tableNames().isEmpty())
        throw PlatformError(
            QStringLiteral("%1 başka tablolar içeriyor; yeni tartım veritabanı boş bir "
                           "veritabanında oluşturulabilir.")
                .arg(sourceOf(connection)));
    return SchemaBuilder::ensure(connection, WeighingSchema::working(),
                                 [&] { seedWorking(connection); });
}

// No seeding step is passed, so an upgrade never adds the starting rows.
bool upgradeWorking(Connection& connection) {
    if (!holdsWeighingSchema(connection))
        throw PlatformError(QStringLiteral("%1 bir tartım veritabanı değil: tartım tabloları yok.")
                                .arg(sourceOf(connection)));
    refuseOtherWeighingDatabase(connection);
    return SchemaBuilder::ensure(connection, WeighingSchema::working());
}

// Runs in order: folders, server, archive, working database, templates. Each step throws
// PlatformError, so a failure stops the rest.
QString initialise(const QString& newWorkingText) {
    QString error;
    if (!DataRoot::ensureFolders(&error)) throw PlatformError(error);
    // Every open in this function may create its file.
    constexpr auto mayCreate = Connection::Creation::MayCreate;

    // Databases already here but no server database to say where the working one is: a
    // default would put a PostgreSQL site onto an empty local file without a word.
    const bool rootInUse = QFileInfo::exists(DataRoot::dataDir() + "/aktar.db") ||
                           QFileInfo::exists(DataRoot::dataDir() + "/tarti.db");
    // serverDatabaseUsable is consulted only when the root already holds a database and no working
    // text was given.
    if (rootInUse && newWorkingText.isEmpty() && !serverDatabaseUsable())
        throw PlatformError(
            QStringLiteral("%1 yok ya da boş, ama bu veri klasöründe veritabanları var: çalışma "
                           "veritabanının yeri bilinmiyor. Yedekten geri yükleyin ya da yerini "
                           "--connection ile verin.")
                .arg(QDir::toNativeSeparators(DataRoot::dataDir() + "/server.db")));
    Connection server(QStringLiteral("setup-server"));
    server.open(serverConnectionText(), mayCreate);
    // The seeding step stores the default working file in its relative form, "data/tarti.db"
    // style, so a copied root uses its own copy.
    SchemaBuilder::ensure(server, WeighingSchema::server(), [&] {
        seedRow(server, "serverpar",
                {{"server", 0},
                 {"connstrgir", 0},
                 {"connstr", storedWorkingText(defaultWorkingConnectionText())}});
    });

    Connection archive(QStringLiteral("setup-archive"));
    archive.open(archiveConnectionText(), mayCreate);
    SchemaBuilder::ensure(archive, WeighingSchema::archive());

    // The working database named in serverpar (a new root names the default file), or the one
    // given, which is stored only once it proved to be a working database.
    Dataset serverpar(server, WeighingSchema::server().first());
    // `serverpar` is the first definition of the server schema.
    serverpar.open();
    // A given relative path is resolved against the data root here, since no base is passed.
    const QString workingText =
        openableWorkingText(newWorkingText.isEmpty() ? serverpar.text("connstr") : newWorkingText);
    Connection working(QStringLiteral("setup-working"));
    // The password comes from the site settings and is appended only for opening; it is never
    // stored in `serverpar`.
    working.open(workingText + QStringLiteral(";Password=") + SiteSettings::databasePassword(),
                 mayCreate);
    // ensureWorking throws before anything is stored, so a database that proved not to be a
    // working one never reaches `serverpar`.
    ensureWorking(working);
    if (!newWorkingText.isEmpty())
        serverpar.writeSingleRow(
            [&](Dataset& row) { row.setValue("connstr", storedWorkingText(workingText)); });

    // Installs only templates missing from the report folder, so templates changed at the site are
    // kept.
    documents::installDefaultTemplates(DataRoot::reportDir());
    return report(workingText);
}

// Whether the data folder exists decides between a new root and an existing one. On an existing
// root nothing missing is created, and the working database is left for the data module.
QString ensure() {
    if (!QFileInfo::exists(DataRoot::dataDir())) return initialise();
    upgradeIfPresent(serverConnectionText(), WeighingSchema::server());
    upgradeIfPresent(archiveConnectionText(), WeighingSchema::archive());
    QString error;
    // The folders are ensured after the upgrades, so report and backup folders missing from an
    // older root are still made.
    if (!DataRoot::ensureFolders(&error)) throw PlatformError(error);
    documents::installDefaultTemplates(DataRoot::reportDir());
    return report(QString());
}
} // namespace DataRootSetup
