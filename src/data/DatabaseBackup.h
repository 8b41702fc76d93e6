#pragma once

#include <QString>

// A dated copy of the working database under <root>/yedek, taken before records are deleted
// and by a site's nightly job (tarti --backup).
// - SQLite: a consistent copy of the file while the program may be using it (VACUUM INTO),
//   a database that opens like the original: tarti-YYYYMMDD-HHMMSS.db.
// - PostgreSQL: the server's own dump tool, pg_dump, in its custom format, restored with
//   pg_restore: tarti-YYYYMMDD-HHMMSS.dump. The password travels in the environment, never
//   on a command line. Without pg_dump no copy can be made, and the caller must not delete.
namespace DatabaseBackup {
QString folder();

// Copies the database of `connectionText` (with its password part) and returns the file.
// Throws PlatformError "Yedek alınamadı: <reason>"; no partial file is left behind.
QString write(const QString& connectionText);

// The working database named in the root's server database, for `tarti --backup`.
QString writeWorking();
} // namespace DatabaseBackup
