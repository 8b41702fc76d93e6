#pragma once

#include "platform/Schema.h"

#include <functional>
#include <span>

class Connection;

// Creates a database's tables, queries (as views) and indexes at the current schema version,
// or brings an older database up to it through a ladder of upgrade steps. The version is kept
// in the table "_meta". A creation, or a whole upgrade with its version stamp, is one
// transaction: a failure leaves the database as it was.
namespace SchemaBuilder {
inline constexpr int kVersion = 7;
// On PostgreSQL every committed change of the weighing tables notifies this channel, so the
// lists of other stations can follow.
inline constexpr char kWeighingChangesChannel[] = "tarti_weighings";

// What an upgrade step works on: the database and the current description of its sources.
struct UpgradeTarget {
    Connection& connection;
    const QList<SourceDef>& defs;
    bool postgres;
};

// One rung of the ladder, taking a database from version N to N + 1. A step checks before it
// adds, so it does no harm on a database that already has its change (a database restored
// from a copy, an upgrade repeated by hand).
using UpgradeStep = void (*)(const UpgradeTarget&);

// The program's ladder: entry i takes version i + 1 to i + 2.
std::span<const UpgradeStep> ladder();

// Returns true when something was created or upgraded. `seed` fills a new database.
bool ensure(Connection& connection, const QList<SourceDef>& defs,
            const std::function<void()>& seed = {});
// The same with a ladder of the caller's own; the current version is then its length + 1.
// Tests use it to add a step the program does not have.
bool ensure(Connection& connection, const QList<SourceDef>& defs,
            std::span<const UpgradeStep> steps, const std::function<void()>& seed = {});
int storedVersion(Connection& connection);

// Building blocks of steps; each leaves alone what is already there.
void addColumn(const UpgradeTarget& target, const QString& table, const FieldDef& field);
void dropViews(const UpgradeTarget& target);
void recreateViews(const UpgradeTarget& target);
// Brings every table column to its described type and width where the stored one differs
// (money to its exact type with the values converted; on PostgreSQL, VARCHAR widths). Views
// over the tables must be dropped first: PostgreSQL refuses to change a column a view reads.
void matchDescribedColumns(const UpgradeTarget& target);
void addMissingIndexes(const UpgradeTarget& target);

QString columnType(const FieldDef& field, bool postgres);
QString createTableSql(const SourceDef& def, bool postgres);
QString createViewSql(const SourceDef& def, bool postgres);
QStringList indexSql();
} // namespace SchemaBuilder
