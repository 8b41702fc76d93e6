#include "WorkingDatabase.h"

#include "DataRootSetup.h"
#include "TDM.h"
#include "platform/Connection.h"

namespace WorkingDatabase {
QString dataSourceSegment(const QString& connectionText) {
    const int first = connectionText.indexOf(QLatin1Char(';'));
    if (first < 0) return {};
    const int second = connectionText.indexOf(QLatin1Char(';'), first + 1);
    if (second < 0) return {};
    return connectionText.mid(first + 1, second - first - 1);
}

QString withoutPassword(const QString& connectionText) {
    QStringList kept;
    for (const QString& part : connectionText.split(QLatin1Char(';'))) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
        if (part.contains(QLatin1Char('=')) &&
            key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0)
            continue;
        kept.append(part);
    }
    return kept.join(QLatin1Char(';'));
}

bool connect(TDM& dm, const QString& connectionText, QString* error) {
    if (!dm.connectWorking(connectionText, error)) return false;
    Connection& working = dm.ADOCnnTarti();
    if (working.tableNames(Connection::TableKinds::TablesAndViews).isEmpty())
        DataRootSetup::ensureWorking(working);
    return true;
}

void resetWeightSource(TDM& dm) {
    Dataset& source = dm.dataset(QStringLiteral("ManuelTarti"));
    source.editSingleRow().setValue(QStringLiteral("No"), 1);
    source.post();
}
} // namespace WorkingDatabase
