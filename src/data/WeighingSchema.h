#pragma once

#include "platform/Schema.h"

// The layout of the three databases: every table with its fields in declared order, every
// named query with its column names, filter and order.
namespace WeighingSchema {
// The working database: tables first, then the named queries (which read the tables).
const QList<SourceDef>& working();
// server database: `serverpar`; archive database: `tartim`.
const QList<SourceDef>& server();
const QList<SourceDef>& archive();
const SourceDef& find(const QString& name);

// The datasets opened at start-up, in their order.
const QStringList& startupOrder();

// The 29 fields of a weighing record, in declared order.
const QList<FieldDef>& weighingFields();
} // namespace WeighingSchema
