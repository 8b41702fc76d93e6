#pragma once

#include <QString>

class Connection;

// Creating and upgrading a data root: <root>/data with the server, working and archive
// databases, <root>/rapor with the report templates. Running it twice changes nothing.
namespace DataRootSetup {
QString serverConnectionText();
QString archiveConnectionText();
QString defaultWorkingConnectionText();

// Returns a report of what is where; throws PlatformError when something cannot be made.
// A non-empty `workingText` is stored in `serverpar`."connstr" first, so an installer can
// put the working database on a PostgreSQL server.
QString ensure(const QString& workingText = {});
// Creates or upgrades the working database behind an open connection.
bool ensureWorking(Connection& connection);
} // namespace DataRootSetup
