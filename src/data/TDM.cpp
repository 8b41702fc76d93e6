/*
 * Builds the data module and keeps it as the one instance that instance() returns. The constructor
 * tags the working connection with this process's station and makes a Dataset over it for each
 * working source. create() opens the server database and the archive, checks each for its tables
 * and puts a one-table dataset over each. The working database is connected on its own through
 * connectWorking, and openAll opens its datasets. storedConnectionText and storeConnectionText go
 * through the server dataset, so create() must run before them.
 */
#include "TDM.h"

#include "DataRootSetup.h"
#include "WeighingSchema.h"
#include "platform/Errors.h"
#include "platform/SiteSettings.h"

namespace {
TDM* theModule = nullptr;
}

TDM::TDM() {
    theModule = this;
    // Each running program is a station of its own: its report filters are its own.
    tarti.setStation(Connection::processStation());
    for (const SourceDef& def : WeighingSchema::working())
        working.insert(def.name, new Dataset(tarti, def, this));
}

TDM::~TDM() {
    qDeleteAll(working);
    working.clear();
    // The pointer is cleared only when this module is the registered one, so destroying an older
    // module leaves a newer one reachable.
    if (theModule == this) theModule = nullptr;
}

TDM& TDM::instance() {
    if (!theModule) throw PlatformError(QStringLiteral("Veri modülü oluşturulmadı."));
    return *theModule;
}

void TDM::create() {
    server.open(DataRootSetup::serverConnectionText());
    try {
        DataRootSetup::requireTables(server, QStringLiteral("sunucu"));
    } catch (const PlatformError&) {
        server.close(); // the server database is the one that failed, not the archive
        throw;
    }
    // The server and archive descriptions each hold one table, and first() takes it.
    serverTable = std::make_unique<Dataset>(server, WeighingSchema::server().first());
    serverTable->open();
    aktar.open(DataRootSetup::archiveConnectionText());
    DataRootSetup::requireTables(aktar, QStringLiteral("arşiv"));
    archiveTable = std::make_unique<Dataset>(aktar, WeighingSchema::archive().first());
    archiveTable->open();
}

Dataset& TDM::dataset(const QString& name) {
    Dataset* dataset = working.value(name);
    if (!dataset) throw PlatformError(QStringLiteral("'%1' veri kümesi yok.").arg(name));
    return *dataset;
}

QString TDM::withPassword(const QString& connectionText) {
    return DataRootSetup::openableWorkingText(connectionText) + QStringLiteral(";Password=") +
           SiteSettings::databasePassword();
}

bool TDM::connectWorking(const QString& connectionText, QString* error,
                         Connection::Creation creation) {
    tarti.close();
    // The old connection is closed even when the new open then fails, so a failed attempt leaves
    // no working database connected.
    return tarti.tryOpen(withPassword(connectionText), error, creation);
}

void TDM::openAll() {
    for (const QString& name : WeighingSchema::startupOrder())
        dataset(name).open();
}

QString TDM::storedConnectionText() {
    serverTable->refresh();
    return serverTable->text(QStringLiteral("connstr"));
}

void TDM::storeConnectionText(const QString& text) {
    serverTable->writeSingleRow([&](Dataset& row) {
        row.setValue(QStringLiteral("connstr"), DataRootSetup::storedWorkingText(text));
    });
    serverTable->refresh();
}
