#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <deque>

#include "SerialFixture.h"

// A new data root for one test (server, working and archive databases as an installation
// creates them, two silent indicators on COM1 and COM2), with message boxes and the connection
// dialog scripted. Rows are read and written over connections of the fixture's own, as another
// program would see them.
class StartupRoot {
public:
    StartupRoot();
    ~StartupRoot();

    QString path() const { return dir.path(); }
    QString workingFile() const;
    // Connection texts: the root's working database with a further option (so the data source
    // is the second of three segments), and ones that cannot be connected.
    QString workingText() const;
    QString unreachableText(const QString& name = QStringLiteral("x")) const;
    // A file beside the root that does not exist yet, and one made on purpose with the working
    // schema (as the "new database" choice makes it).
    QString newDatabaseText(const QString& name) const;
    QString createdDatabaseText(const QString& name) const;

    // The stored connection text as the program connects with it (a file inside the root is
    // stored relative to it); rawStoredText() as it stands in `serverpar`.
    QString storedText() const;
    QString rawStoredText() const;
    void setStoredText(const QString& text) const;
    // How many times `serverpar`."connstr" was written since the fixture began.
    int connectionTextWrites() const;

    QVariant workingValue(const QString& table, const QString& field) const;
    void setWorkingValue(const QString& table, const QString& field, const QVariant& value) const;
    void execOnWorking(const QString& sql) const;

private:
    QTemporaryDir dir;
    // Silent indicators on COM1 and COM2, so the live display opens its links quietly.
    std::deque<DeviceOnPort> indicators;
};
