/*
 * Adapts a Dataset to the DataSource interface in two ways. DatasetSource moves the dataset's own
 * cursor and reads values by name. DatasetStream copies its column list and kinds from a
 * DatasetSource, then walks either a separate reader or, for grouped queries, the dataset's
 * cursor. It reads values by their place in the field list. A closed dataset reads as empty
 * everywhere: eof is true and values are invalid.
 */
#include "ReportData.h"
#include "platform/Dataset.h"

// Kept in its own file: only programs that hand datasets to reports link the data layer.
namespace report {

QStringList DatasetSource::columns() const {
    QStringList names;
    for (const FieldDef& f : ds.definition().fields)
        names << f.name;
    return names;
}

// Maps storage field types onto display kinds, e.g. SmallInt becomes Integer and Memo becomes
// Text. An unknown column reads as Text.
ValueKind DatasetSource::kind(const QString& column) const {
    const FieldDef* f = ds.definition().field(column);
    if (!f) return ValueKind::Text;
    switch (f->type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return ValueKind::Integer;
    case FieldType::Float:
        return ValueKind::Number;
    case FieldType::Money:
        return ValueKind::Money;
    case FieldType::DateTime:
        return ValueKind::DateTime;
    case FieldType::Text:
    case FieldType::Memo:
        return ValueKind::Text;
    }
    return ValueKind::Text;
}

void DatasetSource::first() {
    if (ds.isOpen()) ds.first();
}
void DatasetSource::next() {
    if (ds.isOpen()) ds.next();
}
bool DatasetSource::eof() const {
    return !ds.isOpen() || ds.eof();
}

// Returns an invalid value, not an error, for a closed dataset, an unknown column or an empty
// dataset.
QVariant DatasetSource::value(const QString& column) const {
    if (!ds.isOpen() || ds.definition().indexOf(column) < 0) return {};
    if (ds.isEmpty()) return {};
    return ds.value(column);
}

// Builds the name-to-place map once, so value() costs one hash lookup per row.
DatasetStream::DatasetStream(Dataset& dataset) : shape(dataset), ds(dataset) {
    names = shape.columns();
    for (int i = 0; i < names.size(); ++i)
        index.insert(names[i], i);
}
DatasetStream::~DatasetStream() = default;

QStringList DatasetStream::columns() const {
    return names;
}
ValueKind DatasetStream::kind(const QString& column) const {
    return shape.kind(column);
}

// A grouped query's rows were read whole when it was opened: they are walked in memory.
void DatasetStream::first() {
    // Drops any earlier reader, so calling first() again restarts the walk.
    rows.reset();
    // An open grouped query is walked on its own cursor. Anything else, including a closed grouped
    // query, gets a new reader.
    if (ds.definition().aggregate() && ds.isOpen()) {
        ds.first();
        atEnd = ds.eof();
        return;
    }
    rows = std::make_unique<Dataset::Reader>(ds.reader());
    // Loads the first row, or sets atEnd when there is none.
    next();
}

void DatasetStream::next() {
    // Cursor mode: never steps past the end, and a closed dataset counts as finished.
    if (!rows) {
        if (ds.isOpen() && !ds.eof()) ds.next();
        atEnd = !ds.isOpen() || ds.eof();
        return;
    }
    atEnd = !rows->next();
}

QVariant DatasetStream::value(const QString& column) const {
    return valueAt(index.value(column, -1));
}

// Before first(), atEnd is true, so every value is invalid. A place outside the columns is invalid
// too, and reader mode reads the row by place.
QVariant DatasetStream::valueAt(int place) const {
    if (atEnd || place < 0 || place >= names.size()) return {};
    if (!rows) return ds.value(names[place]);
    return rows->values().value(place);
}

} // namespace report
