#pragma once

#include "DatasetModel.h"

#include <QTableView>

// A grid over a dataset: whole-row selection that follows the dataset's current row, and a
// click that moves the dataset to the clicked row.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    void bind(Dataset* dataset, QList<DatasetModel::Column> columns);
    DatasetModel& gridModel() { return rowsModel; }

signals:
    // The user clicked a cell; the dataset already stands on its row.
    void cellClicked(const QString& field);

private:
    void followDataset();
    void rowClicked(const QModelIndex& index);
    void readRowsAbove(int scrolledTo);

    DatasetModel rowsModel;
    bool following = false;
};
