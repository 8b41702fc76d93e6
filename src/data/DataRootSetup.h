#pragma once

#include <QString>

class Connection;

// Creating and upgrading a data root: <root>/data with the server, working and archive
// databases, <root>/rapor with the report templates. Running it twice changes nothing.
//
// A database is made only on purpose: for a new root, or when the installer asks for it. On a
// root that has lived, a missing database is an error the operator must see (a share that is
// not mounted, a file moved away), never a reason to start over with an empty one.
namespace DataRootSetup {
QString serverConnectionText();
QString archiveConnectionText();
QString defaultWorkingConnectionText();

// At program start. A root without its data folder is new and is initialised; on an existing
// root the server and archive databases that are there climb to the current version and
// nothing missing is made (the data module then reports what it cannot open; the working
// database climbs when it is connected). Returns a report of what is where; throws
// PlatformError when something cannot be made or upgraded.
QString ensure();
// The installer's explicit act (--init-only): makes whatever is missing, the working
// database named in `serverpar` included, and upgrades the rest. A non-empty `workingText` is
// stored in `serverpar`."connstr" first, so an installer can put the working database on a
// PostgreSQL server. On a root that already holds databases, a missing or empty server
// database is refused without `workingText`: where the working database is would be lost
// (a PostgreSQL site would silently move onto an empty local file).
QString initialise(const QString& workingText = {});

// The working database's connection text as `serverpar` keeps it: an SQLite file inside the
// data root is named relative to the root, so a copied root uses its own copy. A file outside
// the root and a PostgreSQL server stay as they are.
QString storedWorkingText(const QString& connectionText);
// The text to connect with: a relative SQLite file is found under `base` (the data root when
// empty; the current folder for a path typed on the command line). An absolute path (what
// older roots stored) is used as it is.
QString openableWorkingText(const QString& connectionText, const QString& base = {});

// The server or archive database must hold its tables: an empty file (a failed copy, a disk
// that filled up) is named with what is missing instead of failing on its first query.
// `what` names the database for the operator ("sunucu", "arşiv").
void requireTables(Connection& connection, const QString& what);

// Creates the working schema in an empty database, or upgrades one that has it. Throws for a
// database that holds tables of something else, the archive and the server database among
// them.
bool ensureWorking(Connection& connection);
// Upgrades a working database; throws, naming the data source, when the database does not
// hold the weighing tables (an empty database is not made into one here).
bool upgradeWorking(Connection& connection);
} // namespace DataRootSetup
