#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/Dataset.h"

namespace report {

// What a column holds, for the default display of its values.
enum class ValueKind { Text, Integer, Number, Money, DateTime };

// The rows a report reads under one name ("frxDBDatasetFisBilgileri"): a cursor over
// columns by name. The engine walks the source of the data band; other sources are read at
// their current row (a one-row table such as the ticket headers).
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual QStringList columns() const = 0;
    virtual ValueKind kind(const QString& column) const {
        Q_UNUSED(column);
        return ValueKind::Text;
    }
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // An unknown column reads as an invalid QVariant.
    virtual QVariant value(const QString& column) const = 0;
    bool hasColumn(const QString& column) const { return columns().contains(column); }
    // A column's place in columns() (-1 when absent) and the value at a place: a long report
    // finds each column once and reads every row by place, not by name.
    int columnIndex(const QString& column) const { return int(columns().indexOf(column)); }
    virtual QVariant valueAt(int index) const {
        const QStringList names = columns();
        return index >= 0 && index < names.size() ? value(names[index]) : QVariant();
    }
};

// Rows held in memory: built-in reports, tests, previews of a copied row.
class TableSource : public DataSource {
public:
    TableSource() = default;
    explicit TableSource(QStringList columns, QList<QVariantList> rows = {});

    void setKind(const QString& column, ValueKind kind) { kinds.insert(column, kind); }
    void addRow(const QVariantList& row) { data.append(row); }
    int rowCount() const { return data.size(); }

    QStringList columns() const override { return names; }
    ValueKind kind(const QString& column) const override;
    void first() override { pos = 0; }
    void next() override {
        if (pos < data.size()) ++pos;
    }
    bool eof() const override { return pos >= data.size(); }
    QVariant value(const QString& column) const override;
    QVariant valueAt(int index) const override;

private:
    QStringList names;
    QList<QVariantList> data;
    QHash<QString, ValueKind> kinds;
    int pos = 0;
};

// A dataset of the data module seen as a report source (not owned; it moves the
// dataset's own cursor, as the reports always have).
class DatasetSource : public DataSource {
public:
    explicit DatasetSource(Dataset& dataset) : ds(dataset) {}
    QStringList columns() const override;
    ValueKind kind(const QString& column) const override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& column) const override;

private:
    Dataset& ds;
};

// The rows of a dataset read once from first to last in one statement: the data band of a
// long report. The dataset's own cursor stays where it is; the rows a grouped query holds
// since it was opened are walked where they are.
class DatasetStream : public DataSource {
public:
    explicit DatasetStream(Dataset& dataset);
    ~DatasetStream() override;
    QStringList columns() const override;
    ValueKind kind(const QString& column) const override;
    void first() override;
    void next() override;
    bool eof() const override { return atEnd; }
    QVariant value(const QString& column) const override;
    QVariant valueAt(int index) const override;

private:
    DatasetSource shape; // columns and kinds, as the dataset describes them
    Dataset& ds;
    QHash<QString, int> index; // column name -> place in a row
    QStringList names;         // the columns in field order
    std::unique_ptr<Dataset::Reader> rows;
    bool atEnd = true;
};

// The sources a report sees, by name.
class ReportData {
public:
    void add(const QString& name, std::shared_ptr<DataSource> source) {
        sources.insert(name, std::move(source));
    }
    DataSource* source(const QString& name) const {
        auto it = sources.find(name);
        return it == sources.end() ? nullptr : it->get();
    }
    QStringList names() const { return sources.keys(); }

private:
    QHash<QString, std::shared_ptr<DataSource>> sources;
};

} // namespace report
