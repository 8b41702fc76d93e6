/*
 * Both functions query the database through the dataset's connection and the write table of its
 * definition. They therefore see rows other stations have committed, not only the rows loaded into
 * the dataset.
 */
#include "UniqueKey.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QSqlQuery>

namespace UniqueKey {

std::optional<QVariant> otherHolder(const Dataset& list, const QString& keyField,
                                    const QVariant& key, const QString& shownField) {
    const Dataset::Row* row = list.currentRow();
    // Id 0 stands in when there is no current row, so then every row with a non-zero id holding
    // the key is a candidate. ORDER BY reports the holder with the lowest row id.
    const qint64 self = row ? row->id : 0;
    QSqlQuery found = list.connection().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 <> ? ORDER BY %4 LIMIT 1")
            .arg(quoteName(shownField), quoteName(list.definition().writeTable()),
                 quoteName(keyField), quoteName(kRowIdColumn)),
        {key, self});
    if (!found.next()) return std::nullopt;
    return found.value(0);
}

std::optional<QString> postChecked(Dataset& list,
                                   const std::function<std::optional<QString>()>& check) {
    std::optional<QString> refused;
    Connection& connection = list.connection();
    connection.transaction([&] {
        // On PostgreSQL this lock mode conflicts with itself, so a second station's postChecked
        // waits here until the first commits. Other engines take no table lock.
        if (connection.engine() == Connection::Engine::PostgreSQL)
            connection.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE")
                                .arg(quoteName(list.definition().writeTable())));
        refused = check();
        // A refusal skips the post, the transaction ends with nothing written, and the row stays
        // pending.
        if (!refused) list.post();
    });
    return refused;
}

} // namespace UniqueKey
