#include "ArchiveTransfer.h"

#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/FieldCodec.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace ArchiveTransfer {
namespace {
// Rows read from the working database per trip: enough to keep the trips few, small enough
// that a million rows never sit in memory at once.
constexpr int kReadPage = 2000;
// Rows per INSERT statement: one statement carries this many rows of bound values, far below
// either engine's limit on bound values.
constexpr int kInsertRows = 64;

QString columnList() {
    QStringList names;
    for (const FieldDef& field : WeighingSchema::weighingFields())
        names << quoteName(field.name);
    return names.join(QStringLiteral(", "));
}

QString insertSql(int rows) {
    const int fields = int(WeighingSchema::weighingFields().size());
    QStringList marks(fields, QStringLiteral("?"));
    const QString one = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO \"tartim\" (%1) VALUES %2")
        .arg(columnList(), QStringList(rows, one).join(QStringLiteral(", ")));
}

// A value as the archive's engine stores the same thing: money and dates are kept
// differently by the two engines, everything else goes across as it was read.
QVariant carried(FieldType type, const QVariant& raw, Connection::Engine from,
                 Connection::Engine to) {
    if (raw.isNull()) return FieldCodec::toDatabase(type, QVariant(), to);
    if (type == FieldType::Money && from != to)
        return FieldCodec::toDatabase(type, FieldCodec::fromDatabase(type, raw, from), to);
    if (type == FieldType::DateTime && raw.typeId() != QMetaType::QString)
        return FieldCodec::toDatabase(type, FieldCodec::fromDatabase(type, raw, from), to);
    return raw;
}

// Collects rows and writes them kInsertRows at a time through one prepared statement; the
// last, shorter batch gets a statement of its own size.
class BulkInsert {
public:
    BulkInsert(Connection& archive, Connection::Engine from)
        : target(archive), source(from), full(archive.prepare(insertSql(kInsertRows))) {}

    void add(const QSqlQuery& row) {
        const auto& fields = WeighingSchema::weighingFields();
        for (int i = 0; i < fields.size(); ++i)
            pending << carried(fields[i].type, row.value(i), source, target.engine());
        if (++rows == kInsertRows) flush(full);
    }
    void finish() {
        if (rows == 0) return;
        QSqlQuery rest = target.prepare(insertSql(rows));
        flush(rest);
    }

private:
    void flush(QSqlQuery& statement) {
        for (int i = 0; i < pending.size(); ++i)
            statement.bindValue(i, pending[i]);
        if (!statement.exec())
            throw PlatformError(QStringLiteral("Arşive aktarılamadı: %1")
                                    .arg(Connection::engineWords(statement.lastError())));
        pending.clear();
        rows = 0;
    }

    Connection& target;
    Connection::Engine source;
    QSqlQuery full;
    QVariantList pending;
    int rows = 0;
};
} // namespace

qint64 run(Connection& working, Connection& archive, const Progress& progress) {
    QSqlQuery counted = working.query(QStringLiteral("SELECT COUNT(*) FROM \"tartim\""));
    const qint64 rowsToCopy = counted.next() ? counted.value(0).toLongLong() : 0;
    counted.finish();

    // The rows are read by their surrogate key in pages, so each trip is an index range and a
    // new row saved meanwhile by another station cannot shift the pages.
    const QString page = QStringLiteral("SELECT %1, \"_id\" FROM \"tartim\" WHERE \"_id\" > ? "
                                        "ORDER BY \"_id\" LIMIT %2")
                             .arg(columnList())
                             .arg(kReadPage);
    const int keyColumn = int(WeighingSchema::weighingFields().size());
    qint64 copied = 0;
    archive.transaction([&] {
        archive.exec(QStringLiteral("DELETE FROM \"tartim\""),
                     QStringLiteral("Arşiv boşaltılamadı"));
        BulkInsert insert(archive, working.engine());
        qint64 lastKey = -1;
        for (;;) {
            QSqlQuery rows =
                working.query(page, {lastKey}, QStringLiteral("Tartım kayıtları okunamadı"));
            int read = 0;
            while (rows.next()) {
                insert.add(rows);
                lastKey = rows.value(keyColumn).toLongLong();
                ++read;
            }
            copied += read;
            if (progress) progress(copied, rowsToCopy);
            if (read < kReadPage) break;
        }
        insert.finish();
    });
    return copied;
}
} // namespace ArchiveTransfer
