#include "ArchiveTransfer.h"

#include "data/WeighingSchema.h"
#include "platform/BulkInsert.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/FieldCodec.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace ArchiveTransfer {
namespace {
// Rows read from the working database per trip: enough to keep the trips few, small enough
// that a million rows never sit in memory at once.
constexpr int kReadPage = 2000;

QStringList columnNames() {
    QStringList names;
    for (const FieldDef& field : WeighingSchema::weighingFields())
        names << field.name;
    return names;
}

QString columnList() {
    QStringList names;
    for (const QString& name : columnNames())
        names << quoteName(name);
    return names.join(QStringLiteral(", "));
}

// The columns as they are read from `source`. PostgreSQL sends its dates as the text SQLite
// stores ("yyyy-MM-dd HH:mm:ss"): turning three dates a row into date objects and back into
// text would cost more than all the rest of the copy.
QString readColumns(Connection::Engine source) {
    if (source != Connection::Engine::PostgreSQL) return columnList();
    QStringList columns;
    for (const FieldDef& field : WeighingSchema::weighingFields()) {
        const QString name = quoteName(field.name);
        columns << (field.type == FieldType::DateTime
                        ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS') AS %1").arg(name)
                        : name);
    }
    return columns.join(QStringLiteral(", "));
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

qint64 countOf(Connection& connection, const QString& table) {
    QSqlQuery counted = connection.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return counted.next() ? counted.value(0).toLongLong() : 0;
}

// `table` is the archive's table as the connection names it ("main"."tartim" beside an
// attached database).
void emptyArchive(Connection& archive, const QString& table = QStringLiteral("\"tartim\"")) {
    archive.exec(QStringLiteral("DELETE FROM ") + table, QStringLiteral("Arşiv boşaltılamadı"));
}

// The working database on PostgreSQL: the rows are read by their surrogate key in pages, so
// each trip is an index range, and all pages in one read-only snapshot, so the archive gets
// the table of one moment even while other stations save; each value is carried over as the
// archive's engine keeps it.
qint64 copyRowByRow(Connection& working, Connection& archive, const Progress& progress) {
    const QString page = QStringLiteral("SELECT %1, \"_id\" FROM \"tartim\" WHERE \"_id\" > ? "
                                        "ORDER BY \"_id\" LIMIT %2")
                             .arg(readColumns(working.engine()))
                             .arg(kReadPage);
    const int keyColumn = int(WeighingSchema::weighingFields().size());
    qint64 copied = 0;
    working.transaction([&] {
        if (working.engine() == Connection::Engine::PostgreSQL)
            working.exec(
                QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        const qint64 total = countOf(working, QStringLiteral("\"tartim\""));
        archive.transaction([&] {
            emptyArchive(archive);
            const auto& fields = WeighingSchema::weighingFields();
            BulkInsert insert(archive, QStringLiteral("tartim"), columnNames(),
                              QStringLiteral("Arşive aktarılamadı"));
            QVariantList values;
            values.reserve(fields.size());
            qint64 lastKey = -1;
            for (;;) {
                QSqlQuery rows =
                    working.query(page, {lastKey}, QStringLiteral("Tartım kayıtları okunamadı"));
                int read = 0;
                while (rows.next()) {
                    values.clear();
                    for (int i = 0; i < fields.size(); ++i)
                        values << carried(fields[i].type, rows.value(i), working.engine(),
                                          archive.engine());
                    insert.add(values);
                    lastKey = rows.value(keyColumn).toLongLong();
                    ++read;
                }
                copied += read;
                if (progress) progress(copied, total);
                if (read < kReadPage) break;
            }
            insert.finish();
        });
    });
    return copied;
}

// Both SQLite files: the working file is attached to the archive's connection and the rows
// go across inside the database engine, values as they are stored, in key ranges so the
// progress moves. The reads share the archive's transaction, so they see one moment of the
// working database.
qint64 copyAttached(Connection& working, Connection& archive, const Progress& progress) {
    constexpr qint64 kKeyRange = 50000;
    const QString file =
        Connection::segment(working.connectionText(), QStringLiteral("Data Source"));
    archive.query(QStringLiteral("ATTACH DATABASE ? AS kaynak"), {file},
                  QStringLiteral("Çalışma veritabanı okunamadı"));
    qint64 copied = 0;
    try {
        archive.transaction([&] {
            const qint64 total = countOf(archive, QStringLiteral("kaynak.\"tartim\""));
            QSqlQuery range = archive.query(
                QStringLiteral("SELECT MIN(\"_id\"), MAX(\"_id\") FROM kaynak.\"tartim\""));
            range.next();
            const qint64 first = range.value(0).toLongLong();
            const qint64 last = range.value(1).toLongLong();
            range.finish();
            emptyArchive(archive, QStringLiteral("main.\"tartim\""));
            const QString insert =
                QStringLiteral("INSERT INTO main.\"tartim\" (%1) SELECT %1 FROM kaynak.\"tartim\" "
                               "WHERE \"_id\" >= ? AND \"_id\" < ? ORDER BY \"_id\"")
                    .arg(columnList());
            for (qint64 from = first; total > 0 && from <= last; from += kKeyRange) {
                QSqlQuery step = archive.query(insert, {from, from + kKeyRange},
                                               QStringLiteral("Arşive aktarılamadı"));
                copied += step.numRowsAffected();
                if (progress) progress(copied, total);
            }
            if (total == 0 && progress) progress(0, 0);
        });
    } catch (...) {
        // The failure that ended the copy is the one to report.
        archive.engineError(QStringLiteral("DETACH DATABASE kaynak"));
        throw;
    }
    archive.exec(QStringLiteral("DETACH DATABASE kaynak"));
    return copied;
}
} // namespace

qint64 run(Connection& working, Connection& archive, const Progress& progress) {
    if (working.engine() == Connection::Engine::SQLite &&
        archive.engine() == Connection::Engine::SQLite) {
        // Emptying the archive would empty the working table itself.
        const auto file = [](const Connection& c) {
            return QFileInfo(Connection::segment(c.connectionText(), QStringLiteral("Data Source")))
                .canonicalFilePath();
        };
        if (file(working) == file(archive))
            throw PlatformError(
                QStringLiteral("Arşiv ile çalışma veritabanı aynı dosya: %1").arg(file(working)));
        return copyAttached(working, archive, progress);
    }
    return copyRowByRow(working, archive, progress);
}
} // namespace ArchiveTransfer
