/*
 * Reads from an in-memory table: a column name is turned into its place in the names list, then
 * read from the row at the cursor.
 */
#include "ReportData.h"

namespace report {

TableSource::TableSource(QStringList columns, QList<QVariantList> rows)
    : names(std::move(columns)), data(std::move(rows)) {}

ValueKind TableSource::kind(const QString& column) const {
    return kinds.value(column, ValueKind::Text);
}

QVariant TableSource::value(const QString& column) const {
    return valueAt(int(names.indexOf(column)));
}

QVariant TableSource::valueAt(int index) const {
    // Past the last row, or for an unknown column, the value is invalid.
    if (index < 0 || pos >= data.size()) return {};
    return data[pos].value(index);
}

} // namespace report
