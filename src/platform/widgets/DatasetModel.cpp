/*
 * Serves a Dataset's rows to Qt views in pages. bind resolves each column's field to an index in
 * the dataset's definition and reloads on dataChanged, and reload resets the model to an empty
 * list that is filled from the top. fetchMore and fetchPage append rows after the last one held,
 * and fetchBefore inserts rows above the first. The complete and startsAtTop flags mark whether
 * each end has been reached. rowOfCurrent searches the held rows for the dataset's current record
 * and, past a bound, replaces them with a window around it through startAt.
 */
#include "DatasetModel.h"

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::bind(Dataset* dataset, QList<Column> list) {
    if (source) disconnect(source, nullptr, this, nullptr);
    source = dataset;
    columns = std::move(list);
    fieldIndexes.clear();
    for (const Column& c : columns)
        fieldIndexes << dataset->definition().indexOf(c.field);
    connect(dataset, &Dataset::dataChanged, this, &DatasetModel::reload);
    reload();
}

void DatasetModel::setTitle(const QString& field, const QString& title) {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].field != field) continue;
        columns[i].title = title;
        emit headerDataChanged(Qt::Horizontal, i, i);
    }
}

void DatasetModel::reload() {
    beginResetModel();
    rows.clear();
    // An unbound or closed dataset has nothing to fetch, so the model counts as complete and
    // canFetchMore stays false.
    complete = !source || !source->isOpen();
    startsAtTop = true;
    endResetModel();
    if (!complete) fetchMore({});
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Column& column = columns[index.column()];
    if (role == Qt::BackgroundRole && column.background.isValid()) return column.background;
    if (role != Qt::DisplayRole) return {};
    const int field = fieldIndexes[index.column()];
    if (field < 0) return {};
    const QVariant value = rows[index.row()].values.value(field);
    // Date-times are shown as day.month.year, without the time.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    return value;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns.size())
        return columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !complete;
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    fetchPage(kPage);
}

void DatasetModel::fetchPage(int size) {
    if (complete || !source || !source->isOpen()) return;
    const QList<Dataset::Row> page =
        source->fetchRows(rows.isEmpty() ? nullptr : &rows.last(), size);
    // A short page marks the end; for example, asking for 100 rows and getting 37 sets complete.
    // An aggregate query counts as complete after its first read.
    complete = page.size() < size || source->definition().aggregate();
    if (page.isEmpty()) return;
    beginInsertRows({}, int(rows.size()), int(rows.size() + page.size()) - 1);
    rows.append(page);
    endInsertRows();
}

int DatasetModel::fetchBefore(int size) {
    if (startsAtTop || rows.isEmpty() || !source || !source->isOpen()) return 0;
    const QList<Dataset::Row> page = source->fetchRowsBefore(rows.first(), size);
    // Fewer rows than asked means none remain above the first row held.
    startsAtTop = page.size() < size;
    if (page.isEmpty()) return 0;
    beginInsertRows({}, 0, int(page.size()) - 1);
    rows = page + rows;
    endInsertRows();
    return int(page.size());
}

// Holds `row` and the rows around it instead of the list from its top; returns its place.
int DatasetModel::startAt(const Dataset::Row& row) {
    // Copied before the reset, since `row` may refer into data the reset replaces.
    const Dataset::Row anchor = row;
    beginResetModel();
    rows = {anchor};
    complete = false;
    startsAtTop = false;
    endResetModel();
    fetchPage(kPage);
    // fetchBefore returns how many rows were inserted above the anchor, which is also the anchor's
    // new position; for example, with 100 rows above it, the anchor sits at row 100.
    return fetchBefore(kPage);
}

int DatasetModel::rowOfCurrent() {
    if (!source || !source->isOpen()) return -1;
    const Dataset::Row* current = source->currentRow();
    // A record with id 0 is matched only in an aggregate query, and then by comparing all of its
    // values.
    if (!current || (current->id == 0 && !source->definition().aggregate())) return -1;
    // The pages read while looking grow, so reaching a row a few thousand down costs a few
    // queries; further down, the rows held start near it instead.
    constexpr int kMaxRowsSearched = 50 * kPage;
    // Each pass scans only the rows added since the previous pass, then fetches a page twice as
    // large as the last one. With kPage at 100, the requests are 100, 200, 400 and so on, each
    // capped so that the held rows stop at kMaxRowsSearched (5,000).
    for (int start = 0, size = kPage;; size *= 2) {
        for (int i = start; i < rows.size(); ++i)
            if (rows[i].id == current->id &&
                (current->id != 0 || rows[i].values == current->values))
                return i;
        if (complete) return -1;
        // Once 5,000 rows are held without a match, a record with an id is shown by rebuilding the
        // rows around it. A record with id 0 cannot be placed that way, so it gives -1.
        if (rows.size() >= kMaxRowsSearched) return current->id != 0 ? startAt(*current) : -1;
        start = int(rows.size());
        fetchPage(std::min<int>(size, kMaxRowsSearched - int(rows.size())));
    }
}
