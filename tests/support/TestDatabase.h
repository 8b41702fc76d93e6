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

    // A connection to this database with the working schema created and seeded.
    std::unique_ptr<Connection> openWorking() const;

private:
    QTemporaryDir dir;
    QString text;
    QString pgDatabase;
};

// Weighings with KayitNo 1..n and plates "P1".."Pn" in state `con`, written through `source`
// (a table or written query of weighing records) in one transaction.
void addWeighings(Connection& connection, const QString& source, int n,
                  const QString& con = QStringLiteral("2"));

// For data-driven tests: adds an "engine" column with the rows "sqlite" and "postgresql".
void addEngineRows();
TestDatabase::Engine currentEngine();

// The working database of the current row's engine, fresh for each test function: opened in
// init(), closed in cleanup().
struct EngineDatabase {
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
    // False when the row's engine is not here (no TARTI_TEST_PG): the test then skips or fails.
    bool open();
    void close();
};
