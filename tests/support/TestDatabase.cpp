/*
 * Builds a throwaway database for each test. With SQLite it is a file in the object's own
 * temporary folder. With PostgreSQL it is a uniquely named database, created through the server
 * named in TARTI_TEST_PG and dropped again in the destructor. openWorking turns either one into a
 * connection with the working schema, and addWeighings fills it with rows. addEngineRows,
 * currentEngine and EngineDatabase let a data-driven test run once per engine: open belongs in
 * init() and close in cleanup().
 */
#include "TestDatabase.h"

#include "data/DataRootSetup.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace {
QString serverText() {
    return qEnvironmentVariable("TARTI_TEST_PG");
}

// Runs one statement on the server's maintenance database. A failure is only reported: the
// test that needs the database fails on its own, and a drop runs in a destructor.
void onServer(const QString& sql) {
    Connection admin(QStringLiteral("test-admin"));
    admin.open(serverText());
    const QString error = admin.engineError(sql);
    if (!error.isEmpty()) qWarning("%s: %s", qPrintable(sql), qPrintable(error));
}
} // namespace

// Only checks that TARTI_TEST_PG is set; whether the server actually answers shows up later, when
// the CREATE DATABASE warning appears or a test fails.
bool TestDatabase::postgresAvailable() {
    return !serverText().isEmpty();
}

TestDatabase::TestDatabase(Engine engine) {
    if (engine == Engine::SQLite) {
        text = QStringLiteral("Provider=SQLite;Data Source=%1/test.db").arg(dir.path());
        return;
    }
    // Without a server, text stays empty, so available() returns false and the test skips.
    if (!postgresAvailable()) return;
    // The first 12 hex digits of a fresh UUID keep databases from tests running side by side
    // apart.
    pgDatabase =
        QStringLiteral("tarti_test_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    onServer(QStringLiteral("CREATE DATABASE \"%1\"").arg(pgDatabase));
    const QString source = Connection::segment(serverText(), QStringLiteral("Data Source"));
    // The host is the part of Data Source before the first '/'. For example "dbhost/postgres"
    // gives "dbhost", and the new text becomes "dbhost/tarti_test_…" with the server's User ID
    // reused.
    const QString host = source.section(QLatin1Char('/'), 0, 0);
    text = QStringLiteral("Provider=PostgreSQL;Data Source=%1/%2;User ID=%3")
               .arg(host, pgDatabase, Connection::segment(serverText(), QStringLiteral("User ID")));
}

TestDatabase::~TestDatabase() {
    // WITH (FORCE) ends sessions still attached, such as those of station processes, so the drop
    // does not fail on them.
    if (!pgDatabase.isEmpty())
        onServer(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(pgDatabase));
}

std::unique_ptr<Connection> TestDatabase::openWorking() const {
    auto connection = std::make_unique<Connection>(QStringLiteral("test"));
    connection->open(text, Connection::Creation::MayCreate);
    DataRootSetup::ensureWorking(*connection);
    return connection;
}

void addWeighings(Connection& connection, const QString& source, int n, const QString& con) {
    Dataset records(connection, WeighingSchema::find(source));
    records.open();
    // All n appends are posted inside one transaction, so a failure leaves none of them.
    connection.transaction([&] {
        for (int i = 1; i <= n; ++i) {
            records.append();
            records.setValue(QStringLiteral("KayitNo"), i);
            records.setValue(QStringLiteral("Plaka"), QStringLiteral("P%1").arg(i));
            records.setValue(QStringLiteral("Con"), con);
            records.post();
        }
    });
}

void addEngineRows() {
    QTest::addColumn<int>("engine");
    QTest::newRow("sqlite") << int(TestDatabase::Engine::SQLite);
    QTest::newRow("postgresql") << int(TestDatabase::Engine::PostgreSQL);
}

TestDatabase::Engine currentEngine() {
    // Reads the engine column from the global data table, so every test function runs once per
    // row.
    QFETCH_GLOBAL(int, engine);
    return TestDatabase::Engine(engine);
}

bool EngineDatabase::open() {
    db = std::make_unique<TestDatabase>(currentEngine());
    if (!db->available()) return false;
    conn = db->openWorking();
    return true;
}

void EngineDatabase::close() {
    // The connection is closed before the database object goes, because that object's destructor
    // drops the database.
    conn.reset();
    db.reset();
}
