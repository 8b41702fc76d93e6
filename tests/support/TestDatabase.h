#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Connection;

// A fresh, empty database for one test: an SQLite file in a temporary folder, or a new
// database on the PostgreSQL server named by TARTI_TEST_PG (dropped again afterwards).
class TestDatabase {
public:
    enum class Engine { SQLite, PostgreSQL };
    explicit TestDatabase(Engine engine);
    ~TestDatabase();

    // False when the engine is not available here (no TARTI_TEST_PG): the test skips.
    bool available() const { return !text.isEmpty(); }
    const QString& connectionText() const { return text; }
    QString folder() const { return dir.path(); }

    static bool postgresAvailable();

private:
    QTemporaryDir dir;
    QString text;
    QString pgDatabase;
};

// For data-driven tests: adds an "engine" column with the rows "sqlite" and "postgresql".
void addEngineRows();
TestDatabase::Engine currentEngine();
