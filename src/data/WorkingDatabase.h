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

// Connects an existing working database and brings its schema up to date. A missing file, a
// file that is no database, a server that does not answer and a database without the weighing
// tables all fail alike: false with `error` set (naming the data source, never quoting SQL)
// and the connection closed. Nothing is created here.
bool connect(TDM& dm, const QString& connectionText, QString* error = nullptr);
// The operator's explicit "new database": an SQLite file that does not exist yet is made, and
// an empty database (a new file, an empty PostgreSQL database) gets the schema and the first
// rows. A database that already holds the weighing tables is just connected. Fails like
// connect(), and for a database that holds tables of something else.
bool createNew(TDM& dm, const QString& connectionText, QString* error = nullptr);

// `ManuelTarti`."No" back to 1: weights come from the indicator.
void resetWeightSource(TDM& dm);
} // namespace WorkingDatabase
