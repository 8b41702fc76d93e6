/*
 * Builds a fresh data root in a temporary folder for each startup test and reads or writes its
 * server and working databases from outside the program under test. Each helper opens its own
 * named connection through onServer() or onWorking(), does one piece of work and lets the
 * connection close as it leaves scope, so nothing stays open between calls. The constructor
 * installs a trigger that counts writes of the stored connection text, stores the working text
 * once, then empties the count so tests start from zero.
 */
#include "StartupFixture.h"

#include "TestSeams.h"
#include "app/ConnectionDialog.h"
#include "data/DataRootSetup.h"
#include "data/WeighingSchema.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/SiteSettings.h"
#include "platform/ui/Messages.h"
#include "weighing/TAnaForm.h"

#include <QSqlQuery>
#include <QTest>

namespace {
// A failing statement fails the current test with the platform's text instead of throwing into the
// fixture's caller.
void exec(Connection& connection, const QString& sql) {
    try {
        connection.exec(sql);
    } catch (const PlatformError& e) {
        QFAIL(qPrintable(e.text));
    }
}

// Opens the dataset of the first server-schema entry and hands it with the connection to `work`;
// both close when this returns.
template <typename Work> void onServer(Work&& work) {
    Connection server(QStringLiteral("fixture-server"));
    server.open(DataRootSetup::serverConnectionText());
    Dataset serverpar(server, WeighingSchema::server().first());
    serverpar.open();
    work(server, serverpar);
}

// Opens the working file by its path alone, without the Mode segment the stored text carries.
template <typename Work> void onWorking(const QString& table, Work&& work) {
    Connection working(QStringLiteral("fixture-working"));
    working.open(QStringLiteral("Provider=SQLite;Data Source=") + DataRoot::dataDir() +
                 "/tarti.db");
    Dataset dataset(working, WeighingSchema::find(table));
    dataset.open();
    work(dataset);
}
} // namespace

StartupRoot::StartupRoot() {
    resetTestSeams();
    DataRoot::setPath(dir.path());
    DataRootSetup::ensure();
    // A deque keeps each indicator in place as the next one is added.
    for (int port : {1, 2})
        indicators.emplace_back(port);
    // Counts the writes of the stored connection text, even those that change nothing.
    onServer([](Connection& server, Dataset&) {
        // The table and trigger sit in the server database itself, so writes by the program under
        // test are counted as well.
        exec(server, "CREATE TABLE connstr_writes (n INTEGER)");
        exec(server, "CREATE TRIGGER count_connstr_writes AFTER UPDATE OF connstr ON serverpar "
                     "BEGIN INSERT INTO connstr_writes VALUES (1); END");
    });
    // This write is counted too; the delete after it brings the count back to zero, so
    // connectionTextWrites() counts only writes after construction.
    setStoredText(workingText());
    onServer([](Connection& server, Dataset&) { exec(server, "DELETE FROM connstr_writes"); });
}

// Drops the dialog's scripting so it does not carry into the next test.
StartupRoot::~StartupRoot() {
    ConnectionDialog::unscript();
}

QString StartupRoot::workingFile() const {
    return DataRoot::dataDir() + "/tarti.db";
}

QString StartupRoot::workingText() const {
    return QStringLiteral("Provider=SQLite;Data Source=%1;Mode=Share Deny None").arg(workingFile());
}

// Names a file in a subfolder the fixture does not create; `name` only tells such texts apart.
QString StartupRoot::unreachableText(const QString& name) const {
    return QStringLiteral(
               "Provider=SQLite;Data Source=%1/missing-folder/%2.db;Mode=Share Deny None")
        .arg(dir.path(), name);
}

QString StartupRoot::newDatabaseText(const QString& name) const {
    return QStringLiteral("Provider=SQLite;Data Source=%1/%2.db;").arg(dir.path(), name);
}

// MayCreate lets the open make the file, and ensureWorking() gives it the working schema before
// the connection closes at the return.
QString StartupRoot::createdDatabaseText(const QString& name) const {
    const QString text = newDatabaseText(name);
    Connection created(QStringLiteral("fixture-created"));
    created.open(text, Connection::Creation::MayCreate);
    DataRootSetup::ensureWorking(created);
    return text;
}

// Converted by the program's own function, so a path stored relative to the root compares equal to
// workingText().
QString StartupRoot::storedText() const {
    return DataRootSetup::openableWorkingText(rawStoredText());
}

QString StartupRoot::rawStoredText() const {
    QString text;
    onServer([&](Connection&, Dataset& serverpar) { text = serverpar.text("connstr"); });
    return text;
}

void StartupRoot::setStoredText(const QString& text) const {
    onServer([&](Connection&, Dataset& serverpar) {
        serverpar.edit();
        serverpar.setValue("connstr", text);
        serverpar.post();
    });
}

int StartupRoot::connectionTextWrites() const {
    int count = 0;
    onServer([&](Connection& server, Dataset&) {
        QSqlQuery query = server.query("SELECT COUNT(*) FROM connstr_writes");
        // An empty result leaves the count at 0.
        if (query.next()) count = query.value(0).toInt();
    });
    return count;
}

QVariant StartupRoot::workingValue(const QString& table, const QString& field) const {
    QVariant value;
    onWorking(table, [&](Dataset& dataset) { value = dataset.value(field); });
    return value;
}

void StartupRoot::setWorkingValue(const QString& table, const QString& field,
                                  const QVariant& value) const {
    onWorking(table, [&](Dataset& dataset) {
        dataset.edit();
        dataset.setValue(field, value);
        dataset.post();
    });
}

// Raw SQL, such as dropping a view, on a connection of its own; a failure fails the test through
// exec().
void StartupRoot::execOnWorking(const QString& sql) const {
    Connection working(QStringLiteral("fixture-working"));
    working.open(QStringLiteral("Provider=SQLite;Data Source=") + workingFile());
    exec(working, sql);
}
