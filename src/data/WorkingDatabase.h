#pragma once

#include <QString>

class TDM;

// The steps every connection of the working database shares, at start-up and when the data
// path is redefined.
namespace WorkingDatabase {
// The second ";"-separated segment of a connection text (the data source setting, as the
// status bar shows it): the text after the first ";" up to the next one; empty when there is
// no second ";".
QString dataSourceSegment(const QString& connectionText);

// The text without any "Password=" segment: the database password is a site setting and is
// added at each connection, so a password typed into the dialog is never stored in the clear.
QString withoutPassword(const QString& connectionText);

// Connects the working database. A database without any table is new (an SQLite file that did
// not exist, an empty PostgreSQL database): its schema is created, so an installer can point the
// program at a fresh database. False with `error` set when the connection fails; a schema that
// cannot be created throws PlatformError.
bool connect(TDM& dm, const QString& connectionText, QString* error = nullptr);

// `ManuelTarti`."No" back to 1: weights come from the indicator.
void resetWeightSource(TDM& dm);
} // namespace WorkingDatabase
