#pragma once

#include "platform/Dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>

// A grid's view of a dataset: the rows are fetched from the database on demand, a page at a
// time as the user scrolls, so a list over a million weighings opens at once.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 80;
        QColor background = {};
    };

    explicit DatasetModel(QObject* parent = nullptr);
    void bind(Dataset* dataset, QList<Column> columns);
    void setTitle(const QString& field, const QString& title);
    const QList<Column>& columnList() const { return columns; }
    Dataset* dataset() const { return source; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads the next `size` rows (fewer at the end).
    void fetchPage(int size);
    // Whether rows above the first one held are still to be read, and reading up to `size`
    // of them; returns how many came (they are inserted at the top).
    bool canFetchBefore() const { return !startsAtTop; }
    int fetchBefore(int size);

    // The row of the dataset's current record, fetching pages until it is loaded; -1 if not
    // among the rows (a record not yet stored, or one the list does not show). A record far
    // down a long list is not reached by reading every row above it: the rows held then start
    // a page above it, and the rows further up are read as the grid scrolls up to them.
    int rowOfCurrent();
    const Dataset::Row& rowAt(int row) const { return rows[row]; }

    static constexpr int kPage = 100;

private:
    void reload();
    int startAt(const Dataset::Row& row);

    QPointer<Dataset> source;
    QList<Column> columns;
    QList<int> fieldIndexes;
    QList<Dataset::Row> rows;
    bool complete = true;
    bool startsAtTop = true; // the first row held is the list's first
};
