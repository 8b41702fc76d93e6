/*
 * Connects the working database through the TDM and prepares its schema, upgrading an existing one
 * or creating and filling a new one. Both paths go through attach, which connects first and closes
 * the connection again if preparation throws, so a caller never keeps a half-ready database. The
 * text helpers split and strip connection text, and resetWeightSource rewrites one row of
 * `ManuelTarti`.
 */
#include "WorkingDatabase.h"

#include "DataRootSetup.h"
#include "TDM.h"
#include "platform/Connection.h"
#include "platform/Errors.h"

namespace WorkingDatabase {
// For "A;B;C", first is 1 and second is 3, so mid(2, 1) gives "B".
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
        // A part without "=" has the whole part as its key, so the contains check keeps such a
        // part even if it reads "Password".
        if (part.contains(QLatin1Char('=')) &&
            key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0)
            continue;
        kept.append(part);
    }
    return kept.join(QLatin1Char(';'));
}

namespace {
template <typename Prepare>
bool attach(TDM& dm, const QString& connectionText, Connection::Creation creation, QString* error,
            Prepare&& prepare) {
    if (!dm.connectWorking(connectionText, error, creation)) return false;
    try {
        prepare(dm.ADOCnnTarti());
        return true;
    } catch (const PlatformError& e) {
        // A database the program cannot use is a failed connection like an unreachable one.
        dm.ADOCnnTarti().close();
        if (error) *error = e.text;
        return false;
    }
}
} // namespace

bool connect(TDM& dm, const QString& connectionText, QString* error) {
    return attach(dm, connectionText, Connection::Creation::ExistingOnly, error,
                  [](Connection& working) { DataRootSetup::upgradeWorking(working); });
}

bool createNew(TDM& dm, const QString& connectionText, QString* error) {
    return attach(dm, connectionText, Connection::Creation::MayCreate, error,
                  [](Connection& working) { DataRootSetup::ensureWorking(working); });
}

void resetWeightSource(TDM& dm) {
    Dataset& source = dm.dataset(QStringLiteral("ManuelTarti"));
    source.editSingleRow().setValue(QStringLiteral("No"), 1);
    source.post();
}
} // namespace WorkingDatabase
