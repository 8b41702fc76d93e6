// The cursor of a dataset: rows fetched a page at a time by their place in the order (the
// order's key values and the surrogate key), moving, bookmarks and locate.
#include "Dataset.h"

#include "Connection.h"
#include "Errors.h"
#include "FieldCodec.h"

#include <QSqlQuery>
#include <algorithm>

namespace {
// Column 0 is the surrogate key, or a constant 0 for an aggregate, so readRow takes the id from
// index 0 and field i from index i + 1; aggregate rows always get id 0.
QString selectList(const SourceDef& def) {
    QStringList columns;
    columns << (def.aggregate() ? QStringLiteral("0") : quoteName(kRowIdColumn));
    for (const FieldDef& field : def.fields)
        columns << quoteName(field.name);
    return columns.join(QStringLiteral(", "));
}

QString orderClause(const SourceDef& def, bool forward) {
    // The direction flips when reading backward. Example: a descending dataset read backward sorts
    // ascending, which walks up from the anchor towards the top of the list.
    const bool descending = def.descending != !forward;
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    QStringList keys;
    for (const QString& name : def.orderBy)
        keys << FieldCodec::sortExpression(*def.field(name)) + direction;
    // The surrogate key breaks ties, so rows with equal order values still have one fixed place
    // and paging never skips or repeats them; an aggregate has no such key.
    if (!def.aggregate()) keys << quoteName(kRowIdColumn) + direction;
    // The list is empty only for an aggregate without order fields, which then gets no ORDER BY at
    // all.
    return keys.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + keys.join(", ");
}

QStringList keyExpressions(const SourceDef& def) {
    QStringList keys;
    for (const QString& name : def.orderBy)
        keys << FieldCodec::sortExpression(*def.field(name));
    // The surrogate key always ends the list, matching fetch, which binds the row's sort key
    // values followed by its id.
    keys << quoteName(kRowIdColumn);
    return keys;
}
} // namespace

QList<Dataset::Row> Dataset::fetch(const Row* from, bool forward, int limit,
                                   const Match* match) const {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(def), quoteName(def.name));
    QStringList conditions;
    if (match) conditions << match->condition;
    if (from) {
        // The row-value comparison picks the rows after `from`; the bound on the leading key
        // alone is what lets the database seek in the order's index instead of scanning it.
        const bool greater = forward != def.descending;
        const QStringList keys = keyExpressions(def);
        QStringList marks(keys.size(), QStringLiteral("?"));
        // Example with one order field k: "k >= ? AND (k, rowid) > (?, ?)". With no order fields,
        // keys holds only the row id: "rowid >= ? AND (rowid) > (?)".
        conditions << QStringLiteral("%1 %2= ? AND (%3) %2 (%4)")
                          .arg(keys.first(), greater ? ">" : "<", keys.join(", "),
                               marks.join(", "));
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(" AND ");
    sql += orderClause(def, forward);
    // A limit of 0 or less reads every matching row.
    if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);

    QSqlQuery query(conn.database());
    // Forward-only, because rows are read once, top to bottom.
    query.setForwardOnly(true);
    query.prepare(sql);
    // The match's value is bound first because its condition comes first in the WHERE clause,
    // before the anchor's placeholders.
    if (match) query.addBindValue(match->bound);
    if (from) {
        // This fills the leading-key bound: the first sort value, or the id when the order has no
        // fields, as in the single-key example above.
        query.addBindValue(from->sortKey.isEmpty() ? QVariant(from->id) : from->sortKey.first());
        for (const QVariant& key : from->sortKey)
            query.addBindValue(key);
        query.addBindValue(from->id);
    }
    execOrThrow(query);
    QList<Row> rows;
    while (query.next())
        rows << readRow(query);
    return rows;
}

Dataset::Row Dataset::readRow(const QSqlQuery& query) const {
    Row row;
    row.id = query.value(0).toLongLong();
    for (int i = 0; i < def.fields.size(); ++i)
        row.values << FieldCodec::fromDatabase(def.fields[i].type, query.value(i + 1),
                                               conn.engine());
    // Every fetched row gets its sort key, so any row can serve as the anchor for the next page.
    updateSortKey(row);
    return row;
}

void Dataset::updateSortKey(Row& row) const {
    row.sortKey.clear();
    for (const QString& name : def.orderBy) {
        const int i = def.indexOf(name);
        // One value per order field, in orderBy order; with the id appended, these line up with
        // keyExpressions.
        row.sortKey << FieldCodec::sortValue(def.fields[i].type, row.values[i]);
    }
}

QList<Dataset::Row> Dataset::fetchRows(const Row* after, int limit) const {
    requireOpen();
    if (def.aggregate()) {
        // An aggregate holds all its rows in the window, so nothing comes after any row and the
        // first page is the whole window.
        if (after) return {};
        return QList<Row>(window.begin(), window.end());
    }
    return fetch(after, true, limit);
}

QList<Dataset::Row> Dataset::fetchRowsBefore(const Row& before, int limit) const {
    requireOpen();
    if (def.aggregate()) return {};
    QList<Row> rows = fetch(&before, false, limit);
    // A backward fetch returns the nearest row first; reversing it gives list order.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// ---- moving ----

void Dataset::first() {
    postPendingChange();
    if (def.aggregate()) {
        // An aggregate is already fully loaded, so its window is moved through settle rather than
        // read again.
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
        // The backward read is reversed so the last row ends the window and settle stands on it.
        settle(std::deque<Row>(rows.rbegin(), rows.rend()), true);
    }
    emit rowChanged();
}

void Dataset::stepForward() {
    // Within the window the cursor moves without a query.
    if (pos + 1 < int(window.size())) {
        ++pos;
        return;
    }
    if (def.aggregate() || window.empty()) {
        atEof = true;
        return;
    }
    // The page is anchored on the window's last row, which is the current row because the window
    // was exhausted.
    const QList<Row> rows = fetch(&window.back(), true, kPage);
    if (rows.isEmpty()) {
        atEof = true;
        return;
    }
    for (const Row& row : rows)
        window.push_back(row);
    // pos now points at the first newly appended row.
    ++pos;
    // The oldest rows are dropped, keeping pos on the same row. Example: 256 rows at pos 255 plus
    // 64 fetched make 320 rows and pos 256; dropping 64 leaves pos 192.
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
    // The rows come nearest first, and each push_front puts a row ahead of the previous one, so
    // the nearest ends at index rows.size() - 1: the row just before the old first.
    pos += int(rows.size()) - 1;
    // Trimming the far end does not shift pos.
    while (int(window.size()) > kWindowLimit)
        window.pop_back();
}

void Dataset::next() {
    postPendingChange();
    // Any move forward leaves the top. When there is no next row, atEof is set, the cursor stays
    // on the last row, and no rowChanged is emitted.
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

// ---- bookmarks and locate ----

Dataset::Bookmark Dataset::bookmark() const {
    requireOpen();
    const Row* row = currentRow();
    return row ? *row : Row{};
}

void Dataset::gotoBookmark(const Bookmark& mark) {
    postPendingChange();
    for (int i = 0; i < int(window.size()); ++i) {
        // Stored rows match by id; rows with id 0, such as aggregate rows, match only when all
        // their values are equal.
        if (window[i].id == mark.id && (mark.id != 0 || window[i].values == mark.values)) {
            pos = i;
            atEof = atBof = false;
            emit rowChanged();
            return;
        }
    }
    // A bookmark with id 0 cannot be looked up by key, so it can only be found inside the window.
    if (def.aggregate() || mark.id == 0)
        throw PlatformError(QStringLiteral("%1: kayıt bulunamadı.").arg(def.name));
    // The marked row is outside the window: check it still exists and stand on it.
    QSqlQuery query(conn.database());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                      .arg(quoteName(def.name), quoteName(kRowIdColumn)));
    query.addBindValue(mark.id);
    execOrThrow(query);
    if (!query.next() || query.value(0).toInt() == 0)
        throw PlatformError(QStringLiteral("%1: kayıt bulunamadı.").arg(def.name));
    // The window becomes the bookmark's own copy, with values as they were when it was taken; its
    // neighbours are fetched from its sort key on the next move.
    settle({mark}, false);
    atBof = false;
    emit rowChanged();
}

std::optional<Dataset::Match> Dataset::matchFor(const QString& field, const QVariant& value,
                                                LocateOptions options) const {
    const FieldDef* f = def.field(field);
    if (!f) throw PlatformError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(def.name, field));
    const QString column = quoteName(field);
    Match match;
    if (f->type == FieldType::Money) {
        const std::optional<qint64> units = FieldCodec::moneyUnits(value);
        // Text that is not an amount matches nothing, and locate returns false without a query.
        if (!units) return std::nullopt;
        match.condition = column + QStringLiteral(" = ?");
        match.bound = FieldCodec::toDatabase(f->type, FieldCodec::moneyText(*units), conn.engine());
    } else if (FieldCodec::isNumeric(f->type)) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        match.condition = column + QStringLiteral(" = ?");
        // Whole numbers are bound as integers and others as doubles: "12" binds 12, "12.5" binds
        // 12.5.
        match.bound = number == qint64(number) ? QVariant(qint64(number)) : QVariant(number);
    } else if (f->type == FieldType::DateTime) {
        match.condition = column + QStringLiteral(" = ?");
        match.bound =
            FieldCodec::toDatabase(f->type, FieldCodec::fromUser(*f, value), conn.engine());
    } else if (options.testFlag(CaseInsensitive) && options.testFlag(PartialKey) &&
               conn.engine() == Connection::Engine::SQLite) {
        // The same match as the folded prefix below, without folding every row: a list
        // searched by a typed name has no index to help, and the fold's seven replacements
        // cost ten times the pattern on 50,000 companies.
        match.condition = column + QStringLiteral(" GLOB ?");
        match.bound = FieldCodec::foldedPrefixPattern(value.toString());
    } else {
        const bool fold = options.testFlag(CaseInsensitive);
        const QString lhs = fold ? FieldCodec::foldExpression(column) : column;
        const QString rhs = fold ? FieldCodec::foldExpression("?") : QStringLiteral("?");
        // The typed text's length sets the prefix: "AB" gives SUBSTR(column, 1, 2) = ?, compared
        // against the typed text.
        match.condition = options.testFlag(PartialKey) ? QStringLiteral("SUBSTR(%1, 1, %2) = %3")
                                                             .arg(lhs)
                                                             .arg(value.toString().size())
                                                             .arg(rhs)
                                                       : lhs + QStringLiteral(" = ") + rhs;
        match.bound = value.toString();
    }
    return match;
}

bool Dataset::windowMatches(int i, const QString& field, const Match& match,
                            LocateOptions options) const {
    const FieldDef* f = def.field(field);
    const QVariant v = window[i].values[def.indexOf(field)];
    // Only aggregates are searched this way; numbers compare as doubles, and text compares either
    // exactly or after upper-casing both sides.
    if (FieldCodec::isNumeric(f->type)) return v.toDouble() == match.bound.toDouble();
    return options.testFlag(CaseInsensitive) ? FieldCodec::turkishUpper(v.toString()) ==
                                                   FieldCodec::turkishUpper(match.bound.toString())
                                             : v.toString() == match.bound.toString();
}

bool Dataset::locate(const QString& field, const QVariant& value, LocateOptions options) {
    postPendingChange();
    const std::optional<Match> match = matchFor(field, value, options);
    if (!match) return false;
    if (def.aggregate()) {
        for (int i = 0; i < int(window.size()); ++i) {
            if (!windowMatches(i, field, *match, options)) continue;
            pos = i;
            atEof = atBof = false;
            emit rowChanged();
            return true;
        }
        return false;
    }
    // With no anchor and a limit of 1, this is the first matching row in the dataset's order.
    const QList<Row> found = fetch(nullptr, true, 1, &*match);
    if (found.isEmpty()) return false;
    // The window shrinks to the found row; the rows around it are fetched when the cursor moves.
    settle({found.first()}, false);
    atBof = false;
    emit rowChanged();
    return true;
}

bool Dataset::locateNext(const QString& field, const QVariant& value, LocateOptions options) {
    postPendingChange();
    const Row* from = currentRow();
    const std::optional<Match> match = matchFor(field, value, options);
    // Without a current row there is nothing to search after, and the search fails as if nothing
    // matched.
    if (!from || !match) return false;
    if (def.aggregate()) {
        // An aggregate is searched in the window, from the row after the current one.
        for (int i = pos + 1; i < int(window.size()); ++i) {
            if (!windowMatches(i, field, *match, options)) continue;
            pos = i;
            emit rowChanged();
            return true;
        }
        return false;
    }
    // The rows after the current one in the list's order, in one indexed query.
    const Row start = *from;
    const QList<Row> found = fetch(&start, true, 1, &*match);
    if (found.isEmpty()) return false;
    settle({found.first()}, false);
    atBof = false;
    emit rowChanged();
    return true;
}

Dataset::Reader::Reader(const Dataset& dataset)
    : ds(&dataset), query(std::make_unique<QSqlQuery>(dataset.conn.database())) {
    query->setForwardOnly(true);
    // No WHERE and no LIMIT: every row, in the dataset's forward order.
    query->prepare(QStringLiteral("SELECT %1 FROM %2%3")
                       .arg(selectList(dataset.def), quoteName(dataset.def.name),
                            orderClause(dataset.def, true)));
    dataset.execOrThrow(*query);
}

Dataset::Reader::Reader(Reader&&) noexcept = default;
Dataset::Reader::~Reader() = default;

// Like readRow, without the sort key a streamed read never uses.
bool Dataset::Reader::next() {
    if (!query->next()) return false;
    const QList<FieldDef>& fields = ds->def.fields;
    const Connection::Engine engine = ds->conn.engine();
    // The buffers are sized on the first row only; later rows overwrite them in place.
    if (row.values.size() != fields.size()) {
        row.values.resize(fields.size());
        lastDateText.resize(fields.size());
        lastDate.resize(fields.size());
    }
    row.id = query->value(0).toLongLong();
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant raw = query->value(i + 1);
        // Only dates that arrive as text are cached. Example: three rows in a row with the same
        // date text parse it once; the second and third copy lastDate.
        if (fields[i].type != FieldType::DateTime || raw.typeId() != QMetaType::QString) {
            row.values[i] = FieldCodec::fromDatabase(fields[i].type, raw, engine);
        } else if (raw == lastDateText[i]) {
            row.values[i] = lastDate[i];
        } else {
            lastDateText[i] = raw;
            row.values[i] = lastDate[i] = FieldCodec::fromDatabase(fields[i].type, raw, engine);
        }
    }
    return true;
}

Dataset::Reader Dataset::reader() const {
    // Construction runs the query, so a failing statement throws from here.
    return Reader(*this);
}
