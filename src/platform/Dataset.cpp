/*
 * Runs a dataset's state machine over one source definition. open fills a window of rows around a
 * current position. Reads go through currentRow, which yields the edit buffer while editing.
 * append or edit fill editBuffer, setValue changes it, and post stores it with INSERT or UPDATE
 * and makes the stored row the whole window. Cursor moves, paging and locate live in the cursor
 * source, and they all reach the database through fetch and execOrThrow. Every moving or
 * row-changing call first posts a pending edit, so edits are stored in call order.
 */
#include "Dataset.h"

#include "Connection.h"
#include "Errors.h"
#include "FieldCodec.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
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
    // Registered with the connection for its whole life; the destructor detaches it again.
    conn.attach(this);
}

// Here rather than on destroyed(): by then only the QObject part of this is left.
Dataset::~Dataset() {
    conn.detach(this);
}

// ---- open and close ----

void Dataset::open() {
    if (isOpen()) return;
    window.clear();
    pos = -1;
    countCache = -1;
    current = State::Browse; // so that fetch may run; undone below when it fails
    try {
        // A limit of 0 adds no LIMIT clause, so an aggregate reads all its rows at once and never
        // pages; its count is then the window size.
        const QList<Row> rows = fetch(nullptr, true, def.aggregate() ? 0 : kPage);
        settle(std::deque<Row>(rows.begin(), rows.end()), false);
        if (def.aggregate()) countCache = int(window.size());
    } catch (...) {
        current = State::Inactive;
        window.clear();
        // The dataset is left Inactive with an empty window, as before open, and the error travels
        // on.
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
    // When the dataset is already closed, close does nothing and this is a plain open.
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
        // Example: three rows read from the end give pos 2, atEof true and atBof false; from the
        // start they give pos 0, atBof true and atEof false.
        pos = fromEnd ? int(window.size()) - 1 : 0;
        atEof = fromEnd;
        atBof = !fromEnd;
    }
}

// ---- reading ----

const Dataset::Row* Dataset::currentRow() const {
    // While editing, every read sees the unposted values in the buffer, not the row as stored.
    if (current == State::Edit || current == State::Insert) return &editBuffer;
    if (pos < 0 || pos >= int(window.size())) return nullptr;
    return &window[pos];
}

const Dataset::Row* Dataset::rowAsRead() const {
    // In Edit state this still returns the window's row, which keeps the values as read, because
    // edit works on a copy.
    if (current == State::Insert || pos < 0 || pos >= int(window.size())) return nullptr;
    return &window[pos];
}

QVariant Dataset::value(const QString& field) const {
    requireOpen();
    const int i = def.indexOf(field);
    if (i < 0)
        throw PlatformError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(def.name, field));
    const Row* row = currentRow();
    // With no current row the result is a null QVariant, which integer, number and dateTime read
    // as 0 or an invalid date.
    return row ? row->values.value(i) : QVariant();
}

QString Dataset::text(const QString& field) const {
    const QVariant v = value(field);
    if (v.isNull()) return {};
    // The field exists, because value has already thrown for an unknown name.
    const FieldDef& f = *def.field(field);
    if (f.type == FieldType::DateTime) {
        const QDateTime dt = v.toDateTime();
        // A value at exactly 00:00:00 is shown as the day alone, without a time part.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (f.type == FieldType::Money) return v.toString(); // already its exact decimal text
    // Up to 15 significant digits, so 0.1 prints as "0.1" rather than with binary rounding noise.
    if (f.type == FieldType::Float) return QString::number(v.toDouble(), 'g', 15);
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
    // The index fits editBuffer, which append sizes to the field count and edit copies from a full
    // row.
    editBuffer.values[i] = FieldCodec::fromUser(def.fields[i], v);
    emit rowChanged();
}

void Dataset::append() {
    postPendingChange();
    // A query accepts writes only when its definition has `written` set.
    if (def.isQuery && !def.written)
        throw PlatformError(QStringLiteral("%1: sorgu salt okunur.").arg(def.name));
    // An id of 0 marks the row as not yet stored; each field starts null.
    editBuffer = Row{};
    for (int i = 0; i < def.fields.size(); ++i)
        editBuffer.values << QVariant();
    setState(State::Insert);
    emit rowChanged();
}

void Dataset::edit() {
    requireOpen();
    // A second edit keeps the buffer with its changes instead of copying the row again.
    if (current == State::Edit || current == State::Insert) return;
    if (def.isQuery && !def.written)
        throw PlatformError(QStringLiteral("%1: sorgu salt okunur.").arg(def.name));
    const Row* row = currentRow();
    if (!row) throw PlatformError(QStringLiteral("%1: düzenlenecek kayıt yok.").arg(def.name));
    // The buffer is a copy, so cancel only has to leave Edit state to discard the changes.
    editBuffer = *row;
    setState(State::Edit);
}

Dataset& Dataset::editSingleRow() {
    if (isEmpty()) {
        // On an empty table a row is made; otherwise first posts any pending change and moves to
        // the first row before it is edited.
        append();
    } else {
        first();
        edit();
    }
    return *this;
}

void Dataset::writeSingleRow(const std::function<void(Dataset&)>& fill) {
    editSingleRow();
    try {
        fill(*this);
        post();
    } catch (...) {
        // If post itself threw, the state is still Edit or Insert because post changes state only
        // after storing; a successful post leaves Browse, and nothing is cancelled.
        if (current == State::Edit || current == State::Insert) cancel();
        throw;
    }
}

void Dataset::cancel() {
    requireOpen();
    if (current == State::Browse) return;
    // The window is untouched, so the row as read becomes current again.
    setState(State::Browse);
    emit rowChanged();
}

namespace {
// Computed fields are never written; INSERT and UPDATE both list only these columns, in field
// order.
QList<int> writableColumns(const SourceDef& def) {
    QList<int> columns;
    for (int i = 0; i < def.fields.size(); ++i)
        if (!def.fields[i].computed) columns << i;
    return columns;
}

QString targetColumn(const FieldDef& field) {
    // A field with a source writes to that column instead of its own name.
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
    // RETURNING yields the new surrogate key, which becomes the buffer's id. The values are bound
    // in the same order as the column names.
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                      .arg(quoteName(def.writeTable()), names.join(", "), marks.join(", "),
                           quoteName(kRowIdColumn)));
    for (int i : columns)
        query.addBindValue(
            FieldCodec::toDatabase(def.fields[i].type, editBuffer.values[i], conn.engine()));
    execOrThrow(query);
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
        query.addBindValue(
            FieldCodec::toDatabase(def.fields[i].type, editBuffer.values[i], conn.engine()));
    // The last placeholder is the WHERE key, bound after every SET value.
    query.addBindValue(editBuffer.id);
    execOrThrow(query);
}

void Dataset::post() {
    requireOpen();
    if (current != State::Edit && current != State::Insert)
        throw PlatformError(QStringLiteral("%1: kaydedilecek değişiklik yok (%2).")
                                .arg(def.name, stateName(current)));
    // If the store throws, the state and buffer stay as they were, so the edit can be posted again
    // or cancelled.
    if (current == State::Insert)
        storeInsert();
    else
        storeUpdate();
    // The sort key is rebuilt from the new values, so paging from this row uses its new place in
    // the order.
    updateSortKey(editBuffer);
    // The stored row stays current; its neighbours are fetched again when the cursor moves,
    // since its place in the order may have changed.
    window = {editBuffer};
    pos = 0;
    atEof = atBof = false;
    // An insert changes the row count, so the cached count is dropped.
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
    // Copied because settle below replaces the window the pointer points into; the copy keeps the
    // id and sort key used as the anchor.
    const Row gone = *row;
    QSqlQuery query(conn.database());
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(quoteName(def.writeTable()), quoteName(kRowIdColumn)));
    query.addBindValue(gone.id);
    execOrThrow(query);
    countCache = -1;
    // The cursor goes to the next row, or to the one before when the last row went.
    QList<Row> rows = fetch(&gone, true, kPage);
    if (!rows.isEmpty()) {
        settle(std::deque<Row>(rows.begin(), rows.end()), false);
        // The cursor sits on the row after the deleted one, so rows may lie before it.
        atBof = false;
    } else {
        rows = fetch(&gone, false, kPage);
        // The backward read comes nearest first; reversed, it is in list order, and settle from
        // the end stands on the row just before the deleted one.
        settle(std::deque<Row>(rows.rbegin(), rows.rend()), true);
        atEof = false;
    }
    emit dataChanged();
    emit rowChanged();
}

bool Dataset::isEmpty() const {
    requireOpen();
    // A row being inserted counts as content, so editSingleRow will not append a second one.
    return current != State::Insert && window.empty();
}

int Dataset::recordCount() const {
    requireOpen();
    // The count is cached until open, close, post or remove reset countCache to -1.
    if (countCache < 0) {
        QSqlQuery query(conn.database());
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteName(def.name)));
        execOrThrow(query);
        // COUNT(*) always returns exactly one row.
        query.next();
        countCache = query.value(0).toInt();
    }
    return countCache;
}

void Dataset::execOrThrow(QSqlQuery& query) const {
    if (!query.exec())
        throw PlatformError(
            QStringLiteral("%1: %2").arg(def.name, Connection::engineWords(query.lastError())));
}
