#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class Connection;
struct sqlite3_stmt;

// Many rows into one table of a connection, inside the caller's transaction. Values go in as
// the engine stores them (FieldCodec::toDatabase), a null QVariant as NULL. On SQLite each row
// is bound and stepped through SQLite's own interface: binding a million rows of 29 values
// through QtSql costs several times the rest of a copy. On PostgreSQL rows are sent many to
// a statement, so the trips stay few.
class BulkInsert {
public:
    // `failure` starts the text of an error ("Arşive aktarılamadı").
    BulkInsert(Connection& target, const QString& table, const QStringList& columns,
               QString failure = QStringLiteral("Kayıtlar yazılamadı"));
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row, a value per column. Throws PlatformError "<failure>: <the engine's words>".
    void add(const QVariantList& row);
    // Writes what is still held (PostgreSQL); call before the transaction commits.
    void finish();

private:
    QString insertSql(int rows) const;
    void fail(const QString& words) const;
    void flush(QSqlQuery& statement);

    Connection& target;
    QString table;
    QStringList columns;
    QString failure;

    sqlite3_stmt* sqliteStatement = nullptr; // SQLite
    std::unique_ptr<QSqlQuery> fullBatch;    // PostgreSQL: kBatchRows rows a statement
    QVariantList pending;
    int pendingRows = 0;
};
