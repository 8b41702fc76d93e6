/*
 * Writes rows in one of two ways, chosen once in the constructor by whether the connection hands
 * out an SQLite handle. On SQLite each add binds the row to one reused single-row statement and
 * steps it at once. On PostgreSQL add collects values in a flat list, sends a prepared statement
 * of kBatchRows rows whenever that many are held, and finish sends the remainder through a
 * statement sized to exactly those rows.
 */
#include "BulkInsert.h"

#include "Connection.h"
#include "Errors.h"
#include "Schema.h"

#include <QSqlError>
#include <sqlite3.h>

namespace {
// Rows per INSERT statement on PostgreSQL: far below its limit on bound values.
constexpr int kBatchRows = 64;

// Binds one value at a 1-based place and returns SQLite's result code. Integer and bool types go
// in as 64-bit integers (true as 1), floating types as doubles, byte arrays as blobs, and every
// other type as its QString text.
int bindValue(sqlite3_stmt* statement, int place, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return sqlite3_bind_null(statement, place);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(statement, place, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because `bytes` is destroyed when
        // this returns.
        return sqlite3_bind_blob(statement, place, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        // The length is in bytes: QString holds UTF-16, so 5 characters give 10.
        return sqlite3_bind_text16(statement, place, text.utf16(),
                                   int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    }
}
} // namespace

BulkInsert::BulkInsert(Connection& into, const QString& tableName, const QStringList& names,
                       QString failureWords)
    : target(into), table(tableName), columns(names), failure(std::move(failureWords)) {
    if (sqlite3* db = target.sqliteHandle()) {
        // Prepared once and reused for every row, reset after each step.
        const QByteArray sql = insertSql(1).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &sqliteStatement, nullptr) !=
            SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(db)));
        return;
    }
    // The full-size batch statement is prepared once up front; only a final partial batch needs a
    // statement of its own.
    fullBatch = std::make_unique<QSqlQuery>(target.prepare(insertSql(kBatchRows), failure));
}

BulkInsert::~BulkInsert() {
    // sqlite3_finalize does nothing on a null pointer, which is the PostgreSQL case.
    sqlite3_finalize(sqliteStatement);
}

// Builds one INSERT with `rows` groups of placeholders: columns a, b and rows 2 give INSERT INTO
// <table> (<a>, <b>) VALUES (?, ?), (?, ?), with names passed through quoteName.
QString BulkInsert::insertSql(int rows) const {
    QStringList names;
    for (const QString& column : columns)
        names << quoteName(column);
    const QString one =
        QLatin1Char('(') +
        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
        QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(quoteName(table), names.join(QStringLiteral(", ")),
             QStringList(rows, one).join(QStringLiteral(", ")));
}

void BulkInsert::fail(const QString& words) const {
    throw PlatformError(QStringLiteral("%1: %2").arg(failure, words));
}

void BulkInsert::add(const QVariantList& row) {
    // A row of 3 values for 4 columns throws "<failure>: 3 değer, 4 sütun".
    if (row.size() != columns.size())
        fail(QStringLiteral("%1 değer, %2 sütun").arg(row.size()).arg(columns.size()));
    if (sqliteStatement) {
        for (int i = 0; i < row.size(); ++i)
            bindValue(sqliteStatement, i + 1, row[i]);
        if (sqlite3_step(sqliteStatement) != SQLITE_DONE) {
            sqlite3* db = target.sqliteHandle();
            const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(db)),
                                  QSqlError::StatementError,
                                  QString::number(sqlite3_extended_errcode(db)));
            // Reset before throwing, so the statement can still take the next row.
            sqlite3_reset(sqliteStatement);
            fail(Connection::engineWords(error));
        }
        // Bindings survive a reset, but every place is bound again on the next add because a row
        // always has one value per column.
        sqlite3_reset(sqliteStatement);
        return;
    }
    // Appending a list to a list adds its values one by one, so `pending` is flat and value i
    // binds to placeholder i.
    pending << row;
    // With 64-row batches, 130 added rows send two batches here and leave 2 rows for finish.
    if (++pendingRows == kBatchRows) flush(*fullBatch);
}

void BulkInsert::finish() {
    if (pendingRows == 0) return;
    // A statement for exactly the leftover rows, 2 in the example above. On SQLite pendingRows
    // stays 0, so nothing runs.
    QSqlQuery rest = target.prepare(insertSql(pendingRows), failure);
    flush(rest);
}

void BulkInsert::flush(QSqlQuery& statement) {
    for (int i = 0; i < pending.size(); ++i)
        statement.bindValue(i, pending[i]);
    if (!statement.exec()) fail(Connection::engineWords(statement.lastError()));
    pending.clear();
    // Cleared only after a successful exec; on failure fail throws and the values stay held.
    pendingRows = 0;
}
