#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

class Dataset;
struct sqlite3;

// One database connection named by a connection text of the form
// "Provider=SQLite;Data Source=<file>" or
// "Provider=PostgreSQL;Data Source=<host>[:<port>]/<database>;User ID=<user>[;Password=..]".
// Closing it closes every dataset bound to it.
class Connection {
public:
    enum class Engine { SQLite, PostgreSQL };

    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Whether opening may make a new SQLite file. Only a deliberate act (a new data root, the
    // operator's "new database" choice) creates one: a missing file is otherwise a failed
    // connection, so a share that is not mounted never turns into an empty database.
    enum class Creation { ExistingOnly, MayCreate };

    // Throws PlatformError naming the data source and the reason: a missing file, a file that
    // is not a database, a server that does not answer.
    void open(const QString& connectionText, Creation creation = Creation::ExistingOnly);
    // false with `error` set instead of throwing.
    bool tryOpen(const QString& connectionText, QString* error,
                 Creation creation = Creation::ExistingOnly);
    void close();
    bool isOpen() const;

    Engine engine() const { return kind; }

    // The station this connection speaks for. Rows that belong to one station (the report
    // filter row) carry its id, and the views read the row of the connection's own station
    // through stationSql(), so stations sharing one database never read each other's. Kept
    // across reopening; empty until set (the rows of an older program have none).
    void setStation(const QString& id);
    const QString& station() const { return stationId; }
    // An id no other running program shares: host name and process id.
    static QString processStation();
    // The SQL expression of the connection's station on each engine: a session setting on
    // PostgreSQL, a function the connection registers on SQLite.
    static QString stationSql(bool postgres);
    const QString& connectionText() const { return text; }

    // SQL outside the datasets (schema work, probes, bulk loads). Each throws PlatformError
    // "<failure>: <the engine's words>" when the engine refuses the statement. The statement
    // goes to the log, never into the text: that text can reach an operator's message box.
    // One statement, run as it is: DDL cannot be prepared on every engine.
    void exec(const QString& sql, const QString& failure = defaultFailure());
    // A statement with its `?` values bound, executed, positioned before its first row.
    QSqlQuery query(const QString& sql, const QVariantList& values = {},
                    const QString& failure = defaultFailure());
    // A prepared statement to bind and execute many times (bulk inserts).
    QSqlQuery prepare(const QString& sql, const QString& failure = defaultFailure());
    // The engine's own error text for `sql`, empty when it runs. Never throws for SQL errors:
    // it is for explaining a failure that a higher layer reported in vaguer words.
    QString engineError(const QString& sql) const;

    enum class TableKinds { Tables, TablesAndViews };
    QStringList tableNames(TableKinds kinds = TableKinds::Tables) const;
    bool hasTable(const QString& name) const;

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    void transaction(const std::function<void()>& work);

    // PostgreSQL only: `onOtherStation` runs from the event loop each time another connection
    // commits a change that notifies `channel` (the weighing tables do, by trigger). Nothing
    // is sent or received on SQLite, where only one station writes.
    void listen(const QString& channel, std::function<void()> onOtherStation);

    void attach(Dataset* dataset);
    void detach(Dataset* dataset);

    // The value of one "Key=Value" segment of a connection text ("" when absent).
    static QString segment(const QString& connectionText, const QString& key);
    // The text names a PostgreSQL server; anything else is an SQLite file (or is refused when
    // opened).
    static bool isPostgres(const QString& connectionText);
    // The engine's own words for an error, first line only: PostgreSQL adds lines that quote
    // the statement ("LINE 1: ..."), which an operator must not see.
    static QString engineWords(const QSqlError& error);

private:
    // The datasets run their own prepared statements; everything outside src/platform goes
    // through the named operations above, so the engine stays behind this class.
    friend class Dataset;
    friend class BulkInsert;
    QSqlDatabase database() const;
    // The SQLite driver's own handle; null on PostgreSQL or when closed.
    sqlite3* sqliteHandle() const;
    static QString defaultFailure();

    QString connName;
    QString text;
    Engine kind = Engine::SQLite;
    void applyStation();

    QList<Dataset*> datasets;
    int transactionDepth = 0;
    QString stationId;
};
