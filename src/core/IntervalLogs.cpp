/*
 * Empties a log's write table with one DELETE inside a transaction, then refreshes the dataset so
 * it shows the emptied table.
 */
#include "IntervalLogs.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"

namespace IntervalLogs {
void clear(Dataset& log) {
    Connection& connection = log.connection();
    connection.transaction([&] {
        connection.exec(
            QStringLiteral("DELETE FROM %1").arg(quoteName(log.definition().writeTable())));
    });
    log.refresh();
}
} // namespace IntervalLogs
