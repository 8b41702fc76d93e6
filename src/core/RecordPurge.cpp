/*
 * Implements the purges declared in RecordPurge.h, all through the weighing connection returned by
 * dm.ADOCnnTarti(). A marking purge runs one UPDATE on the write table of the list's schema
 * definition, filtered by that list's own WHERE clause. The full purge empties the two weighing
 * tables and zeroes the ticket counter. Each purge inserts its log row into `Temizle` inside the
 * same transaction as the change, and the affected datasets are refreshed only after that
 * transaction returns.
 */
#include "RecordPurge.h"

#include "data/TDM.h"
#include "data/WeighingSchema.h"
#include "platform/Clock.h"
#include "platform/Connection.h"

#include <QSqlQuery>
#include <QStringList>

namespace RecordPurge {
namespace {
const QString kPurged = QStringLiteral("t");

// Uses the caller's connection, so the log row joins whatever transaction is open. The date is
// written as dd.MM.yyyy text and the time comes from Clock::timeText(); the third argument is the
// failure text for the insert.
void log(Connection& connection, const QString& text) {
    connection.query(
        QStringLiteral("INSERT INTO \"Temizle\" (\"Islem\", \"Tarih\", \"Saat\") VALUES (?, ?, ?)"),
        {text, Clock::today().toString(QStringLiteral("dd.MM.yyyy")), Clock::timeText()},
        QStringLiteral("Temizleme kaydı yazılamadı"));
}
} // namespace

QString sourceList(Marking marking) {
    // Cancelled leaves the switch and reaches the final return, so a string is returned on every
    // path. logText follows the same pattern.
    switch (marking) {
    case Marking::Open:
        return QStringLiteral("SrgTarti1");
    case Marking::Completed:
        return QStringLiteral("SrgTarti2");
    case Marking::Cancelled:
        break;
    }
    return QStringLiteral("TartiIptal");
}

QString logText(Marking marking) {
    switch (marking) {
    case Marking::Open:
        return QStringLiteral("Tamamlanmamış");
    case Marking::Completed:
        return QStringLiteral("Tamamlanmış");
    case Marking::Cancelled:
        break;
    }
    return QStringLiteral("İptal");
}

int mark(TDM& dm, Marking marking) {
    // The list's own row filter says which rows it shows, so the purge marks exactly them.
    const SourceDef& list = WeighingSchema::find(sourceList(marking));
    Connection& connection = dm.ADOCnnTarti();
    int marked = 0;
    connection.transaction([&] {
        // The table name is quoted, but `list.where` is inserted as written, so the list's filter
        // must be valid SQL against the write table alone. The "t" is bound as a parameter. For
        // example, Marking::Completed updates the table behind `SrgTarti2` with `SrgTarti2`'s own
        // WHERE clause.
        QSqlQuery update = connection.query(QStringLiteral("UPDATE %1 SET \"Con\" = ? WHERE %2")
                                                .arg(quoteName(list.writeTable()), list.where),
                                            {kPurged}, QStringLiteral("Kayıtlar temizlenemedi"));
        // The count is read from this UPDATE's query before the log insert runs. If the
        // transaction throws, the exception propagates and the count is never returned.
        marked = update.numRowsAffected();
        log(connection, logText(marking));
    });
    // The refreshes run after the transaction, so the screens re-read committed rows; when it
    // throws, neither refresh runs.
    dm.dataset(list.name).refresh();
    dm.dataset(QStringLiteral("Temizle")).refresh();
    return marked;
}

void deleteAll(TDM& dm) {
    Connection& connection = dm.ADOCnnTarti();
    const QString failure = QStringLiteral("Kayıtlar silinemedi");
    connection.transaction([&] {
        connection.exec(QStringLiteral("DELETE FROM \"tartim\""), failure);
        connection.exec(QStringLiteral("DELETE FROM \"tartimyedek\""), failure);
        log(connection, QStringLiteral("Tümü"));
        // Resetting `FisNo` to 0 in the same transaction means the counter never restarts unless
        // the two deletes succeed too.
        connection.exec(QStringLiteral("UPDATE \"FisNo\" SET \"FisNo\" = 0"), failure);
    });
    // Only the four written datasets are refreshed here; the query lists built on them are re-read
    // by reopenLists.
    for (const char* name : {"tartim", "tartimyedek", "Temizle", "FisNo"})
        dm.dataset(QLatin1String(name)).refresh();
}

void reopenLists(TDM& dm) {
    // The names are refreshed in order, and a throw from one leaves the later ones unread.
    for (const char* name : {"SrgTarti1", "SrgTarti2", "TartiIptal", "SrgGenel", "sorgutartiyed",
                             "SrgTartimYed", "SrgGenelYed", "SrgTarti2SonBas"})
        dm.dataset(QLatin1String(name)).refresh();
}
} // namespace RecordPurge
