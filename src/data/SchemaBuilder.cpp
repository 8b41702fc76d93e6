#include "SchemaBuilder.h"

#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/FieldCodec.h"

#include <QSqlRecord>
#include <algorithm>
#include <iterator>

namespace SchemaBuilder {
QString columnType(const FieldDef& field, bool postgres) {
    switch (field.type) {
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::SmallInt:
        return QStringLiteral("SMALLINT");
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(field.width);
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::DateTime:
        return QStringLiteral("TIMESTAMP");
    case FieldType::Money:
        // Exact on both: SQLite has no exact decimal type, so it keeps ten-thousandths as an
        // integer (see FieldCodec); its sums are then integer sums.
        return postgres ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("BIGINT");
    case FieldType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    }
    return {};
}

namespace {
const QString& createFailure() {
    static const QString text = QStringLiteral("Veritabanı oluşturulamadı");
    return text;
}

void exec(Connection& connection, const QString& sql) {
    connection.exec(sql, createFailure());
}
} // namespace

QString createTableSql(const SourceDef& def, bool postgres) {
    QStringList columns;
    for (const FieldDef& field : def.fields)
        columns << quoteName(field.name) + QLatin1Char(' ') + columnType(field, postgres);
    columns << quoteName(kRowIdColumn) +
                   (postgres ? QStringLiteral(" BIGSERIAL PRIMARY KEY")
                             : QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(def.name), columns.join(", "));
}

// The schema writes date arithmetic as @TS(x)TS@, @DAY+1(x)DAY+1@ and @MONTH+1(x)MONTH+1@
// around a 'yyyy-mm-dd' text; each engine gets its own spelling, so the comparisons with the
// date columns stay ones an index can answer.
QString engineDates(QString sql, bool postgres) {
    struct Marker {
        const char* open;
        const char* close;
        const char* sqliteOpen;
        const char* sqliteClose;
        const char* pgOpen;
        const char* pgClose;
    };
    static const Marker markers[] = {{"@TS(", ")TS@", "(", ")", "CAST((", ") AS TIMESTAMP)"},
                                     {"@DAY+1(", ")DAY+1@", "DATE((", "), '+1 day')", "(CAST((",
                                      ") AS TIMESTAMP) + INTERVAL '1 day')"},
                                     {"@MONTH+1(", ")MONTH+1@", "DATE((", "), '+1 month')",
                                      "(CAST((", ") AS TIMESTAMP) + INTERVAL '1 month')"}};
    for (const Marker& m : markers) {
        sql.replace(QLatin1String(m.open), QLatin1String(postgres ? m.pgOpen : m.sqliteOpen));
        sql.replace(QLatin1String(m.close), QLatin1String(postgres ? m.pgClose : m.sqliteClose));
    }
    // The reading connection's station, for the rows that belong to one station.
    sql.replace(QLatin1String("@STATION@"), Connection::stationSql(postgres));
    return sql;
}

QString createViewSql(const SourceDef& def, bool postgres) {
    if (def.aggregate())
        return QStringLiteral("CREATE VIEW %1 AS %2")
            .arg(quoteName(def.name), engineDates(def.select, postgres));
    QStringList columns{quoteName(kRowIdColumn)};
    for (const FieldDef& field : def.fields) {
        if (field.source.isEmpty())
            columns << quoteName(field.name);
        else
            columns << (field.computed ? field.source : quoteName(field.source)) +
                           QStringLiteral(" AS ") + quoteName(field.name);
    }
    QString sql = QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3")
                      .arg(quoteName(def.name), columns.join(", "), quoteName(def.baseTable));
    if (!def.where.isEmpty()) sql += QStringLiteral(" WHERE ") + def.where;
    // Computed columns read the filter row as well: the whole view gets each engine's spelling.
    return engineDates(sql, postgres);
}

namespace {
struct IndexDef {
    const char* name;
    const char* table;
    QString columns;
    // Planner statistics of a site with years of weighings (sqlite_stat1 form: rows, then rows
    // per distinct leading column value, two columns, ...).
    const char* typicalStat;
};

// What the screens search and the lists order by (the lists order by COALESCE(key, 0) and
// the surrogate key), so saves and lists stay fast at a million rows.
const QList<IndexDef>& indexes() {
    // Plate lookups ignore case by Turkish rules: the folded plate is indexed.
    static const QString foldedPlate = FieldCodec::foldExpression(quoteName("Plaka"));
    static const QList<IndexDef> list = {
        {"ix_tartim_con_kayit", "tartim", R"("Con", COALESCE("KayitNo", 0), "_id")",
         "1000000 250000 1 1"},
        {"ix_tartim_kayit_order", "tartim", R"(COALESCE("KayitNo", 0), "_id")", "1000000 1 1"},
        {"ix_tartim_con", "tartim", R"("Con", "_id")", "1000000 250000 1"},
        {"ix_tartim_kayit", "tartim", R"("KayitNo")", "1000000 1"},
        {"ix_tartim_plaka", "tartim", R"("Plaka")", "1000000 20"},
        {"ix_tartim_plaka_fold", "tartim", foldedPlate, "1000000 20"},
        {"ix_tartim_fisno", "tartim", R"("Fis No")", "1000000 1"},
        {"ix_yedek_kayit_order", "tartimyedek", R"(COALESCE("KayitNo", 0), "_id")", "1000000 1 1"},
        {"ix_yedek_kayit", "tartimyedek", R"("KayitNo")", "1000000 1"},
        {"ix_yedek_cikis", "tartimyedek", R"("Cikis Tarihi")", "1000000 300"},
        {"ix_firma_kod", "Firmalar", R"("Firma Kodu")", "1000 1"},
        {"ix_firma_ad", "Firmalar", R"(COALESCE("Firma adi", ''), "_id")", "1000 1 1"},
        {"ix_mamul_kod", "Mamuller", R"("Mamul Kodu")", "1000 1"},
        {"ix_mamul_ad", "Mamuller", R"(COALESCE("Mamul Adi", ''), "_id")", "1000 1 1"},
        {"ix_dara_plaka", "Daralar", R"("Plaka")", "5000 1"},
        {"ix_dara_plaka_fold", "Daralar", foldedPlate, "5000 1"},
        {"ix_kart_id", "KartTanim", R"("KartID")", "1000 1"},
    };
    return list;
}

// SQLite plans by statistics it only has after ANALYZE; a new database would otherwise walk a
// list's order index to find one plate. The typical figures give the plans a full database
// wants from the first day (PostgreSQL gathers its own).
void writeTypicalStatistics(Connection& connection) {
    exec(connection, QStringLiteral("ANALYZE"));
    exec(connection, QStringLiteral("DELETE FROM sqlite_stat1"));
    for (const IndexDef& index : indexes())
        connection.query(
            QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"),
            {QString::fromLatin1(index.table), QString::fromLatin1(index.name),
             QString::fromLatin1(index.typicalStat)},
            createFailure());
}

// An index added to a database that has lived a while gets the typical figures only where
// it has none, so what ANALYZE measured at the site stays.
void addMissingStatistics(Connection& connection) {
    QSqlQuery analysed = connection.query(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"));
    if (!analysed.next() || analysed.value(0).toInt() == 0) return;
    for (const IndexDef& index : indexes())
        connection.query(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) SELECT ?, ?, ? "
                                        "WHERE NOT EXISTS (SELECT 1 FROM sqlite_stat1 "
                                        "WHERE idx = ?)"),
                         {QString::fromLatin1(index.table), QString::fromLatin1(index.name),
                          QString::fromLatin1(index.typicalStat), QString::fromLatin1(index.name)},
                         createFailure());
}

// Only the working database carries the indexes (it is the one with the backup table); the
// server and archive databases never had them.
bool holdsWeighings(const QList<SourceDef>& defs) {
    return std::any_of(defs.begin(), defs.end(),
                       [](const SourceDef& d) { return d.name == QLatin1String("tartimyedek"); });
}

void createViews(const UpgradeTarget& target) {
    for (const SourceDef& def : target.defs)
        if (def.isQuery) exec(target.connection, createViewSql(def, target.postgres));
}

// Version 2: an older database gets every view and index this program describes.
void refreshViewsAndIndexes(const UpgradeTarget& target) {
    recreateViews(target);
    addMissingIndexes(target);
}

// Version 3: money exact on both engines (SQLite keeps ten-thousandths as integers), and
// PostgreSQL's text columns as wide as described.
void exactMoneyAndDescribedWidths(const UpgradeTarget& target) {
    dropViews(target);
    matchDescribedColumns(target);
    recreateViews(target);
    addMissingIndexes(target);
}

// Record numbers are unique, so two stations can never store the same one. A database that
// already holds a repeated number goes on without the index (the log says so): refusing to
// open it would stop the weighbridge, and its book needs a person to look at it.
void uniqueRecordNumbers(const UpgradeTarget& target) {
    if (!holdsWeighings(target.defs)) return;
    QSqlQuery repeated = target.connection.query(
        QStringLiteral("SELECT \"KayitNo\" FROM \"tartim\" WHERE \"KayitNo\" IS NOT NULL "
                       "GROUP BY \"KayitNo\" HAVING COUNT(*) > 1"));
    if (repeated.next()) {
        qWarning("tartim holds the record number %lld more than once: no unique index",
                 repeated.value(0).toLongLong());
        return;
    }
    exec(target.connection, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS "
                                           "\"ux_tartim_kayitno\" ON \"tartim\" (\"KayitNo\")"));
}

// Other stations learn of a change from the database itself, whichever program or screen
// made it. One notice per statement; PostgreSQL folds a transaction's notices into one.
void notifyWeighingChanges(const UpgradeTarget& target) {
    if (!target.postgres || !holdsWeighings(target.defs)) return;
    exec(target.connection,
         QStringLiteral("CREATE OR REPLACE FUNCTION \"tarti_notify_weighings\"() RETURNS trigger "
                        "LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_notify('%1', TG_TABLE_NAME); "
                        "RETURN NULL; END $$")
             .arg(QLatin1String(kWeighingChangesChannel)));
    for (const char* table : {"tartim", "tartimyedek"}) {
        const QString name = QLatin1String(table);
        exec(target.connection,
             QStringLiteral("DROP TRIGGER IF EXISTS \"%1_changed\" ON \"%1\"").arg(name));
        exec(target.connection,
             QStringLiteral("CREATE TRIGGER \"%1_changed\" AFTER INSERT OR UPDATE OR DELETE ON "
                            "\"%1\" FOR EACH STATEMENT EXECUTE FUNCTION "
                            "\"tarti_notify_weighings\"()")
                 .arg(name));
    }
}

// Version 6: the report filter row belongs to the station that writes it, so stations sharing
// one database run reports at the same moment; the report views read their own station's row.
// A row of an older program has no station: it stays, and reads as the unnamed station's.
void filterRowPerStation(const UpgradeTarget& target) {
    if (!holdsWeighings(target.defs)) return;
    addColumn(target, QStringLiteral("sorgutable"),
              {QStringLiteral("Istasyon"), FieldType::Text, 80});
    recreateViews(target);
}

// Version 7: corrections on the weighing list keep the values they replaced in
// `DuzeltmeKaydi`, and the list finds a ticket number by its index.
void correctionLog(const UpgradeTarget& target) {
    if (!holdsWeighings(target.defs)) return;
    for (const SourceDef& def : target.defs)
        if (def.name == QLatin1String("DuzeltmeKaydi") && !target.connection.hasTable(def.name))
            exec(target.connection, createTableSql(def, target.postgres));
    addMissingIndexes(target);
}

// Adding a version: write its step, append it here and raise kVersion.
constexpr UpgradeStep kLadder[] = {
    &refreshViewsAndIndexes,       // 1 -> 2
    &exactMoneyAndDescribedWidths, // 2 -> 3
    &uniqueRecordNumbers,          // 3 -> 4
    &notifyWeighingChanges,        // 4 -> 5
    &filterRowPerStation,          // 5 -> 6
    &correctionLog,                // 6 -> 7
};
static_assert(std::size(kLadder) + 1 == kVersion, "every version but the first has its step");

void createCurrent(const UpgradeTarget& target, int version) {
    for (const SourceDef& def : target.defs)
        if (!def.isQuery) exec(target.connection, createTableSql(def, target.postgres));
    createViews(target);
    if (holdsWeighings(target.defs)) {
        for (const QString& sql : indexSql())
            exec(target.connection, sql);
        uniqueRecordNumbers(target);
        notifyWeighingChanges(target);
        if (!target.postgres) writeTypicalStatistics(target.connection);
    }
    exec(target.connection, QStringLiteral("CREATE TABLE \"_meta\" (\"version\" INTEGER)"));
    exec(target.connection, QStringLiteral("INSERT INTO \"_meta\" VALUES (%1)").arg(version));
}

void climb(const UpgradeTarget& target, std::span<const UpgradeStep> steps, int from) {
    const int to = int(steps.size()) + 1;
    try {
        for (int version = from; version < to; ++version)
            steps[version - 1](target);
    } catch (const PlatformError& e) {
        throw PlatformError(QStringLiteral("Veritabanı %1. sürümden %2. sürüme yükseltilemedi: %3")
                                .arg(from)
                                .arg(to)
                                .arg(e.text));
    }
    exec(target.connection, QStringLiteral("UPDATE \"_meta\" SET \"version\" = %1").arg(to));
}
} // namespace

QStringList indexSql() {
    QStringList sql;
    for (const IndexDef& index : indexes())
        sql << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                   .arg(quoteName(index.name), quoteName(index.table), index.columns);
    return sql;
}

void addColumn(const UpgradeTarget& target, const QString& table, const FieldDef& field) {
    const QSqlRecord columns =
        target.connection
            .query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(quoteName(table)))
            .record();
    if (columns.contains(field.name)) return;
    exec(target.connection,
         QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
             .arg(quoteName(table), quoteName(field.name), columnType(field, target.postgres)));
}

void dropViews(const UpgradeTarget& target) {
    for (auto def = target.defs.crbegin(); def != target.defs.crend(); ++def)
        if (def->isQuery)
            exec(target.connection,
                 QStringLiteral("DROP VIEW IF EXISTS %1%2")
                     .arg(quoteName(def->name),
                          target.postgres ? QStringLiteral(" CASCADE") : QString()));
}

void recreateViews(const UpgradeTarget& target) {
    // Dropped last first and all before any is made, so no view is made over an old one.
    dropViews(target);
    createViews(target);
}

void addMissingIndexes(const UpgradeTarget& target) {
    if (!holdsWeighings(target.defs)) return;
    for (const QString& sql : indexSql())
        exec(target.connection, sql);
    if (!target.postgres) addMissingStatistics(target.connection);
}

std::span<const UpgradeStep> ladder() {
    return kLadder;
}

int storedVersion(Connection& connection) {
    if (!connection.hasTable(QStringLiteral("_meta"))) return 0;
    QSqlQuery query = connection.query(QStringLiteral("SELECT \"version\" FROM \"_meta\""));
    return query.next() ? query.value(0).toInt() : 0;
}

bool ensure(Connection& connection, const QList<SourceDef>& defs,
            const std::function<void()>& seed) {
    return ensure(connection, defs, ladder(), seed);
}

bool ensure(Connection& connection, const QList<SourceDef>& defs,
            std::span<const UpgradeStep> steps, const std::function<void()>& seed) {
    const int current = int(steps.size()) + 1;
    const int version = storedVersion(connection);
    if (version == current) return false;
    if (version > current)
        throw PlatformError(
            QStringLiteral("Veritabanı bu programdan yeni (sürüm %1).").arg(version));
    const UpgradeTarget target{connection, defs,
                               connection.engine() == Connection::Engine::PostgreSQL};
    connection.transaction([&] {
        if (version == 0) {
            createCurrent(target, current);
            if (seed) seed();
        } else {
            climb(target, steps, version);
        }
    });
    return true;
}
} // namespace SchemaBuilder
