#include "DBGrid.h"

#include <QHeaderView>

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    setModel(&model);
    connect(this, &QTableView::clicked, this, &DBGrid::rowClicked);
}

void DBGrid::bind(Dataset* dataset, QList<DatasetModel::Column> columns) {
    model.bind(dataset, std::move(columns));
    for (int i = 0; i < model.columnList().size(); ++i)
        setColumnWidth(i, model.columnList()[i].width);
    connect(dataset, &Dataset::rowChanged, this, &DBGrid::followDataset);
    connect(&model, &QAbstractItemModel::modelReset, this, &DBGrid::followDataset);
    followDataset();
}

void DBGrid::followDataset() {
    if (following) return;
    following = true;
    const int row = model.rowOfCurrent();
    if (row >= 0) {
        selectRow(row);
        scrollTo(model.index(row, 0));
    } else {
        clearSelection();
    }
    following = false;
}

void DBGrid::rowClicked(const QModelIndex& index) {
    Dataset* dataset = model.dataset();
    if (!dataset || !index.isValid()) return;
    following = true;
    dataset->gotoBookmark(model.rowAt(index.row()));
    following = false;
    emit cellClicked(model.columnList()[index.column()].field);
}
