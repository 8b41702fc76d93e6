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

#include <QFileInfo>

namespace DataRootSetup {
namespace {
// Provider, data source, further options: the data source is the second segment, which the
// main screen's status bar shows.
QString sqliteText(const QString& file) {
    return QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=False").arg(file);
}

// One row with the given values, written through the dataset like any screen would.
void seedRow(Connection& connection, const QString& name, const QVariantMap& values) {
    Dataset dataset(connection, WeighingSchema::find(name));
    dataset.open();
    dataset.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        dataset.setValue(it.key(), it.value());
    dataset.post();
}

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
    seedRow(c, "DamgaTarih", {{"DamgaTarihi", Clock::today().addYears(1)}});
    seedRow(c, "FisBaslik", {});
    seedRow(c, "FisBilgileri", {});
    seedRow(c, "sorgutable", {});
    seedRow(c, "Logo", {});
    seedRow(c, "Comm", serialRow(1, 57600, 4, false));
    seedRow(c, "Comm2", serialRow(2, 57600, 4, false));
    seedRow(c, "CommKart", serialRow(3, 9600, 3, true));
    seedRow(c, "CommKart2", serialRow(4, 9600, 3, true));
}
} // namespace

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
QString sourceOf(const Connection& connection) {
    return Connection::segment(connection.connectionText(), QStringLiteral("Data Source"));
}

bool holdsWeighingSchema(Connection& connection) {
    return SchemaBuilder::storedVersion(connection) > 0;
}

// Server and archive databases of an existing root climb when they are there; one that is
// missing or unreadable is left for the data module, which names it when it cannot open it.
void upgradeIfPresent(const QString& connectionText, const QList<SourceDef>& defs) {
    Connection connection(QStringLiteral("setup-upgrade"));
    if (!connection.tryOpen(connectionText, nullptr)) return;
    if (holdsWeighingSchema(connection)) SchemaBuilder::ensure(connection, defs);
}

QString report(const QString& workingText) {
    return QStringLiteral("Veri klasörü: %1\nSunucu veritabanı: %2\nÇalışma veritabanı: %3\n"
                          "Arşiv veritabanı: %4\nRapor şablonları: %5\n")
        .arg(DataRoot::path(), DataRoot::dataDir() + "/server.db",
             Connection::segment(workingText, "Data Source"), DataRoot::dataDir() + "/aktar.db",
             DataRoot::reportDir());
}
} // namespace

bool ensureWorking(Connection& connection) {
    if (!holdsWeighingSchema(connection) && !connection.tableNames().isEmpty())
        throw PlatformError(
            QStringLiteral("%1 başka tablolar içeriyor; yeni tartım veritabanı boş bir "
                           "veritabanında oluşturulabilir.")
                .arg(sourceOf(connection)));
    return SchemaBuilder::ensure(connection, WeighingSchema::working(),
                                 [&] { seedWorking(connection); });
}

bool upgradeWorking(Connection& connection) {
    if (!holdsWeighingSchema(connection))
        throw PlatformError(QStringLiteral("%1 bir tartım veritabanı değil: tartım tabloları yok.")
                                .arg(sourceOf(connection)));
    return SchemaBuilder::ensure(connection, WeighingSchema::working());
}

QString initialise(const QString& newWorkingText) {
    QString error;
    if (!DataRoot::ensureFolders(&error)) throw PlatformError(error);
    constexpr auto mayCreate = Connection::Creation::MayCreate;

    Connection server(QStringLiteral("setup-server"));
    server.open(serverConnectionText(), mayCreate);
    SchemaBuilder::ensure(server, WeighingSchema::server(), [&] {
        seedRow(server, "serverpar",
                {{"server", 0}, {"connstrgir", 0}, {"connstr", defaultWorkingConnectionText()}});
    });

    Connection archive(QStringLiteral("setup-archive"));
    archive.open(archiveConnectionText(), mayCreate);
    SchemaBuilder::ensure(archive, WeighingSchema::archive());

    // The working database named in serverpar; a new root names the default file.
    Dataset serverpar(server, WeighingSchema::server().first());
    serverpar.open();
    if (!newWorkingText.isEmpty()) {
        serverpar.editSingleRow().setValue("connstr", newWorkingText);
        serverpar.post();
    }
    const QString workingText = serverpar.text("connstr");
    Connection working(QStringLiteral("setup-working"));
    working.open(workingText + QStringLiteral(";Password=") + SiteSettings::databasePassword(),
                 mayCreate);
    ensureWorking(working);

    documents::installDefaultTemplates(DataRoot::reportDir());
    return report(workingText);
}

QString ensure() {
    if (!QFileInfo::exists(DataRoot::dataDir())) return initialise();
    upgradeIfPresent(serverConnectionText(), WeighingSchema::server());
    upgradeIfPresent(archiveConnectionText(), WeighingSchema::archive());
    QString error;
    if (!DataRoot::ensureFolders(&error)) throw PlatformError(error);
    documents::installDefaultTemplates(DataRoot::reportDir());
    return report(QString());
}
} // namespace DataRootSetup
