#pragma once

#include "platform/Schema.h"

#include <functional>

class Connection;

// Creates a database's tables, queries (as views) and indexes, or upgrades them by the
// schema version kept in the table "_meta". Each creation or upgrade is one transaction.
namespace SchemaBuilder {
inline constexpr int kVersion = 1;

// Returns true when something was created or upgraded. `seed` fills a new database.
bool ensure(Connection& connection, const QList<SourceDef>& defs,
            const std::function<void()>& seed = {});
int storedVersion(Connection& connection);

QString createTableSql(const SourceDef& def, bool postgres);
QString createViewSql(const SourceDef& def, bool postgres);
QStringList indexSql();
} // namespace SchemaBuilder
