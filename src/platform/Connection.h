#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class Dataset;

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

    // Throws PlatformError naming the data source and the reason.
    void open(const QString& connectionText);
    // false with `error` set instead of throwing.
    bool tryOpen(const QString& connectionText, QString* error);
    void close();
    bool isOpen() const;

    Engine engine() const { return kind; }
    QSqlDatabase database() const;
    const QString& connectionText() const { return text; }

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    void transaction(const std::function<void()>& work);

    void attach(Dataset* dataset);
    void detach(Dataset* dataset);

    // The value of one "Key=Value" segment of a connection text ("" when absent).
    static QString segment(const QString& connectionText, const QString& key);

private:
    QString connName;
    QString text;
    Engine kind = Engine::SQLite;
    QList<Dataset*> datasets;
    int transactionDepth = 0;
};
