// Bringing the stored columns of a database to what the schema describes: the upgrade steps
// that change a column, not only add views, indexes or columns.
#include "SchemaBuilder.h"

#include "platform/Connection.h"
#include "platform/FieldCodec.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace SchemaBuilder {
namespace {
const QString& upgradeFailure() {
    static const QString text = QStringLiteral("Veritabanı yükseltilemedi");
    return text;
}

// What SQLite declared for each column of a table (upper case); empty when there is no table.
QHash<QString, QString> sqliteDeclaredTypes(Connection& connection, const QString& table) {
    QHash<QString, QString> declared;
    QSqlQuery info = connection.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)),
                                      {}, upgradeFailure());
    while (info.next())
        declared.insert(info.value(1).toString(), info.value(2).toString().toUpper());
    return declared;
}

bool isOldMoney(const FieldDef& field, const QHash<QString, QString>& declared) {
    return field.type == FieldType::Money && declared.contains(field.name) &&
           declared.value(field.name) != columnType(field, false);
}

// SQLite cannot change a column's type: the table is made again as described and its rows
// copied over with their surrogate keys, amounts turned into ten-thousandths. A table whose
// money columns already hold ten-thousandths is left alone, so the step can run twice.
void rebuildSqliteTable(Connection& connection, const SourceDef& def) {
    const QHash<QString, QString> declared = sqliteDeclaredTypes(connection, def.name);
    if (std::none_of(def.fields.begin(), def.fields.end(),
                     [&](const FieldDef& f) { return isOldMoney(f, declared); }))
        return;
    SourceDef rebuilt = def;
    rebuilt.name = def.name + QStringLiteral("__yeni");
    connection.exec(createTableSql(rebuilt, false), upgradeFailure());

    QStringList targets{quoteName(kRowIdColumn)};
    QStringList sources{quoteName(kRowIdColumn)};
    for (const FieldDef& field : def.fields) {
        if (!declared.contains(field.name)) continue;
        targets << quoteName(field.name);
        sources << (isOldMoney(field, declared) ? QStringLiteral("CAST(ROUND(%1 * %2) AS INTEGER)")
                                                      .arg(quoteName(field.name))
                                                      .arg(FieldCodec::kMoneyScale)
                                                : quoteName(field.name));
    }
    connection.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                        .arg(quoteName(rebuilt.name), targets.join(", "), sources.join(", "),
                             quoteName(def.name)),
                    upgradeFailure());
    connection.exec(QStringLiteral("DROP TABLE %1").arg(quoteName(def.name)), upgradeFailure());
    connection.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                        .arg(quoteName(rebuilt.name), quoteName(def.name)),
                    upgradeFailure());
}

// PostgreSQL changes a column in place. Money becomes NUMERIC(19,4) (values rounded to four
// places); a VARCHAR narrower than described is widened. A wider one is left as it is: cutting
// stored text would lose data, and the program never writes more than the described width.
void alterPostgresColumns(Connection& connection, const SourceDef& def) {
    QSqlQuery columns = connection.query(
        QStringLiteral("SELECT column_name, data_type, character_maximum_length, "
                       "numeric_precision, numeric_scale FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND table_name = ?"),
        {def.name}, upgradeFailure());
    struct Stored {
        QString type;
        int length = 0, precision = 0, scale = 0;
    };
    QHash<QString, Stored> stored;
    while (columns.next())
        stored.insert(columns.value(0).toString(),
                      {columns.value(1).toString(), columns.value(2).toInt(),
                       columns.value(3).toInt(), columns.value(4).toInt()});
    for (const FieldDef& field : def.fields) {
        const auto it = stored.constFind(field.name);
        if (it == stored.constEnd()) continue;
        const bool money =
            field.type == FieldType::Money &&
            !(it->type == QLatin1String("numeric") && it->precision == 19 && it->scale == 4);
        const bool narrow = field.type == FieldType::Text &&
                            it->type == QLatin1String("character varying") &&
                            it->length < field.width;
        if (!money && !narrow) continue;
        const QString type = columnType(field, true);
        connection.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING %2::%3")
                            .arg(quoteName(def.name), quoteName(field.name), type),
                        upgradeFailure());
    }
}
} // namespace

void matchDescribedColumns(const UpgradeTarget& target) {
    for (const SourceDef& def : target.defs) {
        if (def.isQuery) continue;
        if (target.postgres)
            alterPostgresColumns(target.connection, def);
        else
            rebuildSqliteTable(target.connection, def);
    }
}
} // namespace SchemaBuilder
