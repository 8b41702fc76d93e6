#include "Dataset.h"

#include "Connection.h"
#include "Errors.h"
#include "FieldCodec.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
constexpr int kPage = 64;         // rows fetched per trip to the database
constexpr int kWindowLimit = 256; // rows kept around the cursor

const char* stateName(Dataset::State state) {
    switch (state) {
    case Dataset::State::Inactive:
        return "kapalı";
    case Dataset::State::Browse:
        return "gözatma";
    case Dataset::State::Edit:
        return "düzenleme";
    case Dataset::State::Insert:
        return "ekleme";
    }
    return "";
}
} // namespace

Dataset::Dataset(Connection& connection, SourceDef definition, QObject* parent)
    : QObject(parent), conn(connection), def(std::move(definition)) {
    conn.attach(this);
    connect(this, &QObject::destroyed, this, [this] { conn.detach(this); });
}

// ---- SQL ----

namespace {
QString selectList(const SourceDef& def) {
    QStringList columns;
    columns << (def.aggregate() ? QStringLiteral("0") : quoteName(kRowIdColumn));
    for (const FieldDef& field : def.fields)
        columns << quoteName(field.name);
    return columns.join(QStringLiteral(", "));
}

QString orderClause(const SourceDef& def, bool forward) {
    const bool descending = def.descending != !forward;
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    QStringList keys;
    for (const QString& name : def.orderBy)
        keys << FieldCodec::sortExpression(*def.field(name)) + direction;
    if (!def.aggregate()) keys << quoteName(kRowIdColumn) + direction;
    return keys.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + keys.join(", ");
}

QStringList keyExpressions(const SourceDef& def) {
    QStringList keys;
    for (const QString& name : def.orderBy)
        keys << FieldCodec::sortExpression(*def.field(name));
    keys << quoteName(kRowIdColumn);
    return keys;
}

void run(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        throw PlatformError(QStringLiteral("%1: %2").arg(what, query.lastError().text()));
}
} // namespace

QList<Dataset::Row> Dataset::fetch(const Row* from, bool forward, int limit) const {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(def), quoteName(def.name));
    if (from) {
        // The row-value comparison picks the rows after `from`; the bound on the leading key
        // alone is what lets the database seek in the order's index instead of scanning it.
        const bool greater = forward != def.descending;
        const QStringList keys = keyExpressions(def);
        QStringList marks(keys.size(), QStringLiteral("?"));
        sql += QStringLiteral(" WHERE %1 %2= ? AND (%3) %2 (%4)")
                   .arg(keys.first(), greater ? ">" : "<", keys.join(", "), marks.join(", "));
    }
    sql += orderClause(def, forward);
    if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);

    QSqlQuery query(conn.database());
    query.setForwardOnly(true);
    query.prepare(sql);
    if (from) {
        query.addBindValue(from->sortKey.isEmpty() ? QVariant(from->id) : from->sortKey.first());
        for (const QVariant& key : from->sortKey)
            query.addBindValue(key);
        query.addBindValue(from->id);
    }
    run(query, def.name);
    QList<Row> rows;
    while (query.next())
        rows << readRow(query);
    return rows;
}

Dataset::Row Dataset::readRow(const QSqlQuery& query) const {
    Row row;
    row.id = query.value(0).toLongLong();
    for (int i = 0; i < def.fields.size(); ++i)
        row.values << FieldCodec::fromDatabase(def.fields[i].type, query.value(i + 1));
    updateSortKey(row);
    return row;
}

void Dataset::updateSortKey(Row& row) const {
    row.sortKey.clear();
    for (const QString& name : def.orderBy) {
        const int i = def.indexOf(name);
        row.sortKey << FieldCodec::sortValue(def.fields[i].type, row.values[i]);
    }
}

QList<Dataset::Row> Dataset::fetchRows(const Row* after, int limit) const {
    requireOpen();
    if (def.aggregate()) {
        if (after) return {};
        return QList<Row>(window.begin(), window.end());
    }
    return fetch(after, true, limit);
}

// ---- open and close ----

void Dataset::open() {
    if (isOpen()) return;
    window.clear();
    pos = -1;
    countCache = -1;
    current = State::Browse; // so that fetch may run; undone below when it fails
    try {
        const QList<Row> rows = fetch(nullptr, true, def.aggregate() ? 0 : kPage);
        settle(std::deque<Row>(rows.begin(), rows.end()), false);
        if (def.aggregate()) countCache = int(window.size());
    } catch (...) {
        current = State::Inactive;
        window.clear();
        throw;
    }
    atBof = true;
    emit stateChanged(current);
    emit dataChanged();
    emit rowChanged();
}

void Dataset::close() {
    if (!isOpen()) return;
    current = State::Inactive;
    window.clear();
    pos = -1;
    atEof = atBof = true;
    countCache = -1;
    emit stateChanged(current);
    emit dataChanged();
    emit rowChanged();
}

void Dataset::refresh() {
    close();
    open();
}

void Dataset::requireOpen() const {
    if (!isOpen()) throw PlatformError(QStringLiteral("%1: veri kümesi kapalı.").arg(def.name));
}

void Dataset::setState(State state) {
    current = state;
    emit stateChanged(state);
}

// Before the cursor moves or a row is added or deleted, a pending change is posted, as the
// screens expect of their datasets.
void Dataset::postPendingChange() {
    requireOpen();
    if (current == State::Edit || current == State::Insert) post();
}

void Dataset::settle(std::deque<Row> rows, bool fromEnd) {
    window = std::move(rows);
    if (window.empty()) {
        pos = -1;
        atEof = atBof = true;
    } else {
        pos = fromEnd ? int(window.size()) - 1 : 0;
        atEof = fromEnd;
        atBof = !fromEnd;
    }
}

// ---- reading ----

const Dataset::Row* Dataset::currentRow() const {
    if (current == State::Edit || current == State::Insert) return &editBuffer;
    if (pos < 0 || pos >= int(window.size())) return nullptr;
    return &window[pos];
}

QVariant Dataset::value(const QString& field) const {
    requireOpen();
    const int i = def.indexOf(field);
    if (i < 0)
        throw PlatformError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(def.name, field));
    const Row* row = currentRow();
    return row ? row->values.value(i) : QVariant();
}

QString Dataset::text(const QString& field) const {
    const QVariant v = value(field);
    if (v.isNull()) return {};
    const FieldDef& f = *def.field(field);
    if (f.type == FieldType::DateTime) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (f.type == FieldType::Money || f.type == FieldType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 Dataset::integer(const QString& field) const {
    return value(field).toLongLong();
}
double Dataset::number(const QString& field) const {
    return value(field).toDouble();
}
QDateTime Dataset::dateTime(const QString& field) const {
    return value(field).toDateTime();
}
bool Dataset::isNull(const QString& field) const {
    return value(field).isNull();
}

QVariant Dataset::convertForField(const FieldDef& field, const QVariant& raw) const {
    return FieldCodec::fromUser(field, raw);
}

// ---- writing ----

void Dataset::setValue(const QString& field, const QVariant& v) {
    requireOpen();
    if (current != State::Edit && current != State::Insert)
        throw PlatformError(
            QStringLiteral("%1: '%2' alanı yazılamaz, veri kümesi düzenleme durumunda değil.")
                .arg(def.name, field));
    const int i = def.indexOf(field);
    if (i < 0)
        throw PlatformError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(def.name, field));
    if (def.fields[i].computed)
        throw PlatformError(QStringLiteral("%1: '%2' alanı salt okunur.").arg(def.name, field));
    editBuffer.values[i] = FieldCodec::fromUser(def.fields[i], v);
    emit rowChanged();
}

void Dataset::append() {
    postPendingChange();
    if (def.isQuery && !def.written)
        throw PlatformError(QStringLiteral("%1: sorgu salt okunur.").arg(def.name));
    editBuffer = Row{};
    for (int i = 0; i < def.fields.size(); ++i)
        editBuffer.values << QVariant();
    setState(State::Insert);
    emit rowChanged();
}

void Dataset::edit() {
    requireOpen();
    if (current == State::Edit || current == State::Insert) return;
    if (def.isQuery && !def.written)
        throw PlatformError(QStringLiteral("%1: sorgu salt okunur.").arg(def.name));
    const Row* row = currentRow();
    if (!row) throw PlatformError(QStringLiteral("%1: düzenlenecek kayıt yok.").arg(def.name));
    editBuffer = *row;
    setState(State::Edit);
}

void Dataset::cancel() {
    requireOpen();
    if (current == State::Browse) return;
    setState(State::Browse);
    emit rowChanged();
}

namespace {
QList<int> writableColumns(const SourceDef& def) {
    QList<int> columns;
    for (int i = 0; i < def.fields.size(); ++i)
        if (!def.fields[i].computed) columns << i;
    return columns;
}

QString targetColumn(const FieldDef& field) {
    return quoteName(field.source.isEmpty() ? field.name : field.source);
}
} // namespace

void Dataset::storeInsert() {
    QStringList names, marks;
    const QList<int> columns = writableColumns(def);
    for (int i : columns) {
        names << targetColumn(def.fields[i]);
        marks << QStringLiteral("?");
    }
    QSqlQuery query(conn.database());
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                      .arg(quoteName(def.writeTable()), names.join(", "), marks.join(", "),
                           quoteName(kRowIdColumn)));
    for (int i : columns)
        query.addBindValue(FieldCodec::toDatabase(def.fields[i].type, editBuffer.values[i]));
    run(query, def.name);
    if (!query.next()) throw PlatformError(QStringLiteral("%1: kayıt eklenemedi.").arg(def.name));
    editBuffer.id = query.value(0).toLongLong();
}

void Dataset::storeUpdate() {
    QStringList sets;
    const QList<int> columns = writableColumns(def);
    for (int i : columns)
        sets << targetColumn(def.fields[i]) + QStringLiteral(" = ?");
    QSqlQuery query(conn.database());
    query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(quoteName(def.writeTable()), sets.join(", "), quoteName(kRowIdColumn)));
    for (int i : columns)
        query.addBindValue(FieldCodec::toDatabase(def.fields[i].type, editBuffer.values[i]));
    query.addBindValue(editBuffer.id);
    run(query, def.name);
}

void Dataset::post() {
    requireOpen();
    if (current != State::Edit && current != State::Insert)
        throw PlatformError(QStringLiteral("%1: kaydedilecek değişiklik yok (%2).")
                                .arg(def.name, stateName(current)));
    if (current == State::Insert)
        storeInsert();
    else
        storeUpdate();
    updateSortKey(editBuffer);
    // The stored row stays current; its neighbours are fetched again when the cursor moves,
    // since its place in the order may have changed.
    window = {editBuffer};
    pos = 0;
    atEof = atBof = false;
    countCache = -1;
    setState(State::Browse);
    emit dataChanged();
    emit rowChanged();
}

void Dataset::remove() {
    postPendingChange();
    if (def.isQuery && !def.written)
        throw PlatformError(QStringLiteral("%1: sorgu salt okunur.").arg(def.name));
    const Row* row = currentRow();
    if (!row) throw PlatformError(QStringLiteral("%1: silinecek kayıt yok.").arg(def.name));
    const Row gone = *row;
    QSqlQuery query(conn.database());
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(quoteName(def.writeTable()), quoteName(kRowIdColumn)));
    query.addBindValue(gone.id);
    run(query, def.name);
    countCache = -1;
    // The cursor goes to the next row, or to the one before when the last row went.
    QList<Row> rows = fetch(&gone, true, kPage);
    if (!rows.isEmpty()) {
        settle(std::deque<Row>(rows.begin(), rows.end()), false);
        atBof = false;
    } else {
        rows = fetch(&gone, false, kPage);
        settle(std::deque<Row>(rows.rbegin(), rows.rend()), true);
        atEof = false;
    }
    emit dataChanged();
    emit rowChanged();
}

// ---- moving ----

void Dataset::first() {
    postPendingChange();
    if (def.aggregate()) {
        settle(std::move(window), false);
    } else {
        const QList<Row> rows = fetch(nullptr, true, kPage);
        settle(std::deque<Row>(rows.begin(), rows.end()), false);
    }
    emit rowChanged();
}

void Dataset::last() {
    postPendingChange();
    if (def.aggregate()) {
        settle(std::move(window), true);
    } else {
        const QList<Row> rows = fetch(nullptr, false, kPage);
        settle(std::deque<Row>(rows.rbegin(), rows.rend()), true);
    }
    emit rowChanged();
}

void Dataset::stepForward() {
    if (pos + 1 < int(window.size())) {
        ++pos;
        return;
    }
    if (def.aggregate() || window.empty()) {
        atEof = true;
        return;
    }
    const QList<Row> rows = fetch(&window.back(), true, kPage);
    if (rows.isEmpty()) {
        atEof = true;
        return;
    }
    for (const Row& row : rows)
        window.push_back(row);
    ++pos;
    while (int(window.size()) > kWindowLimit) {
        window.pop_front();
        --pos;
    }
}

void Dataset::stepBackward() {
    if (pos > 0) {
        --pos;
        return;
    }
    if (def.aggregate() || window.empty()) {
        atBof = true;
        return;
    }
    const QList<Row> rows = fetch(&window.front(), false, kPage);
    if (rows.isEmpty()) {
        atBof = true;
        return;
    }
    for (const Row& row : rows)
        window.push_front(row);
    pos += int(rows.size()) - 1;
    while (int(window.size()) > kWindowLimit)
        window.pop_back();
}

void Dataset::next() {
    postPendingChange();
    atBof = false;
    stepForward();
    if (!atEof) emit rowChanged();
}

void Dataset::prior() {
    postPendingChange();
    atEof = false;
    stepBackward();
    if (!atBof) emit rowChanged();
}

bool Dataset::isEmpty() const {
    requireOpen();
    return current != State::Insert && window.empty();
}

int Dataset::recordCount() const {
    requireOpen();
    if (countCache < 0) {
        QSqlQuery query(conn.database());
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteName(def.name)));
        run(query, def.name);
        query.next();
        countCache = query.value(0).toInt();
    }
    return countCache;
}

// ---- bookmarks and locate ----

Dataset::Bookmark Dataset::bookmark() const {
    requireOpen();
    const Row* row = currentRow();
    return row ? *row : Row{};
}

void Dataset::gotoBookmark(const Bookmark& mark) {
    postPendingChange();
    for (int i = 0; i < int(window.size()); ++i) {
        if (window[i].id == mark.id && (mark.id != 0 || window[i].values == mark.values)) {
            pos = i;
            atEof = atBof = false;
            emit rowChanged();
            return;
        }
    }
    if (def.aggregate() || mark.id == 0)
        throw PlatformError(QStringLiteral("%1: kayıt bulunamadı.").arg(def.name));
    // The marked row is outside the window: check it still exists and stand on it.
    QSqlQuery query(conn.database());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                      .arg(quoteName(def.name), quoteName(kRowIdColumn)));
    query.addBindValue(mark.id);
    run(query, def.name);
    if (!query.next() || query.value(0).toInt() == 0)
        throw PlatformError(QStringLiteral("%1: kayıt bulunamadı.").arg(def.name));
    settle({mark}, false);
    atBof = false;
    emit rowChanged();
}

bool Dataset::locate(const QString& field, const QVariant& value, LocateOptions options) {
    postPendingChange();
    const FieldDef* f = def.field(field);
    if (!f) throw PlatformError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(def.name, field));
    const QString column = quoteName(field);
    QString condition;
    QVariant bound = value;
    if (FieldCodec::isNumeric(f->type)) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (!ok) return false;
        condition = column + QStringLiteral(" = ?");
        bound = number == qint64(number) ? QVariant(qint64(number)) : QVariant(number);
    } else if (f->type == FieldType::DateTime) {
        condition = column + QStringLiteral(" = ?");
        bound = FieldCodec::toDatabase(f->type, FieldCodec::fromUser(*f, value));
    } else {
        const bool fold = options.testFlag(CaseInsensitive);
        const QString lhs = fold ? FieldCodec::foldExpression(column) : column;
        const QString rhs = fold ? FieldCodec::foldExpression("?") : QStringLiteral("?");
        condition = options.testFlag(PartialKey) ? QStringLiteral("SUBSTR(%1, 1, %2) = %3")
                                                       .arg(lhs)
                                                       .arg(value.toString().size())
                                                       .arg(rhs)
                                                 : lhs + QStringLiteral(" = ") + rhs;
        bound = value.toString();
    }
    if (def.aggregate()) {
        for (int i = 0; i < int(window.size()); ++i) {
            const QVariant v = window[i].values[def.indexOf(field)];
            const bool hit = FieldCodec::isNumeric(f->type)
                                 ? v.toDouble() == bound.toDouble()
                                 : (options.testFlag(CaseInsensitive)
                                        ? FieldCodec::turkishUpper(v.toString()) ==
                                              FieldCodec::turkishUpper(bound.toString())
                                        : v.toString() == bound.toString());
            if (hit) {
                pos = i;
                atEof = atBof = false;
                emit rowChanged();
                return true;
            }
        }
        return false;
    }
    QSqlQuery query(conn.database());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 LIMIT 1")
            .arg(selectList(def), quoteName(def.name), condition, orderClause(def, true)));
    query.addBindValue(bound);
    run(query, def.name);
    if (!query.next()) return false;
    settle({readRow(query)}, false);
    atBof = false;
    emit rowChanged();
    return true;
}
