/*
 * A table view over a DatasetModel whose selected row and the dataset's current row follow each
 * other. followDataset selects and scrolls to the current row after a row change or model reset,
 * and a click moves the dataset to the clicked row. The `following` flag keeps these two from
 * setting each other off, and scrolling to the top reads an earlier page of rows.
 */
#include "DBGrid.h"

#include <QHeaderView>
#include <QScrollBar>

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in the grid itself.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    setModel(&rowsModel);
    connect(this, &QTableView::clicked, this, &DBGrid::rowClicked);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DBGrid::readRowsAbove);
}

void DBGrid::bind(Dataset* dataset, QList<DatasetModel::Column> columns) {
    rowsModel.bind(dataset, std::move(columns));
    // Column i gets the width of the model's i-th Column entry.
    for (int i = 0; i < rowsModel.columnList().size(); ++i)
        setColumnWidth(i, rowsModel.columnList()[i].width);
    connect(dataset, &Dataset::rowChanged, this, &DBGrid::followDataset);
    connect(&rowsModel, &QAbstractItemModel::modelReset, this, &DBGrid::followDataset);
    followDataset();
}

void DBGrid::followDataset() {
    // Re-entry is refused, so a follow started while one runs, or while a click moves the dataset,
    // does nothing.
    if (following) return;
    following = true;
    const int row = rowsModel.rowOfCurrent();
    // A negative row means the current row is not among the rows the model holds, so nothing is
    // selected.
    if (row >= 0) {
        selectRow(row);
        scrollTo(rowsModel.index(row, 0));
    } else {
        clearSelection();
    }
    following = false;
}

void DBGrid::rowClicked(const QModelIndex& index) {
    Dataset* dataset = rowsModel.dataset();
    if (!dataset || !index.isValid()) return;
    // With `following` raised, the rowChanged that gotoBookmark sends is ignored; the view's own
    // click has already selected that row.
    following = true;
    dataset->gotoBookmark(rowsModel.rowAt(index.row()));
    following = false;
    // The clicked column's field is reported after the move, so a receiver finds the dataset on
    // that row.
    emit cellClicked(rowsModel.columnList()[index.column()].field);
}

// A list that starts at a row found far down reads the rows above it once the user scrolls
// to its top, keeping the rows that were on top where they were.
void DBGrid::readRowsAbove(int scrolledTo) {
    // Only a scroll that reaches the top, on a model that still has earlier rows, reads more.
    if (scrolledTo != verticalScrollBar()->minimum() || !rowsModel.canFetchBefore()) return;
    const int added = rowsModel.fetchBefore(DatasetModel::kPage);
    // The old first row now sits at index `added`: with 50 rows read above it, row 50 is scrolled
    // to the top.
    if (added > 0) scrollTo(rowsModel.index(added, 0), QAbstractItemView::PositionAtTop);
}
