#pragma once

#include "Schema.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class QSqlQuery;

// A table or named query opened by name, with a current row: the operations the screens
// use. Rows are fetched from the database in small pages as the cursor moves, so opening a
// dataset over a million weighings costs no more than opening an empty one.
// Every failing operation throws PlatformError; the dataset keeps its state.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { NoOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    struct Row {
        qint64 id = 0;        // surrogate key; 0 for a row not yet stored or an aggregate row
        QVariantList values;  // in field order
        QVariantList sortKey; // values of the order expressions
    };
    using Bookmark = Row;

    Dataset(Connection& connection, SourceDef definition, QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return def.name; }
    const SourceDef& definition() const { return def; }
    Connection& connection() const { return conn; }

    void open();
    void close();
    void refresh(); // close and open: the rows are read again
    bool isOpen() const { return current != State::Inactive; }
    State state() const { return current; }

    // Reading: a null field reads as empty text, 0, or an invalid date.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    double number(const QString& field) const;
    QDateTime dateTime(const QString& field) const;
    bool isNull(const QString& field) const;

    // Writing needs Edit or Insert state. Text is converted for numeric and date fields;
    // empty text stores null; text longer than the field's width is refused.
    void setValue(const QString& field, const QVariant& value);

    void append();
    void edit();
    // For the one-row settings tables: the row is edited, or made when the table is empty.
    // Returns *this, so the value follows on the same line.
    Dataset& editSingleRow();
    // The same row filled by `fill` and posted. When either fails the edit is cancelled, so
    // no later post or cursor move stores half of it, and the error travels on.
    void writeSingleRow(const std::function<void(Dataset&)>& fill);
    void post();
    void cancel();
    void remove();

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return atEof; }
    bool bof() const { return atBof; }
    bool isEmpty() const;
    int recordCount() const;

    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark& mark);
    bool locate(const QString& field, const QVariant& value, LocateOptions options = NoOptions);
    // The first row after the current one, in the dataset's order, whose field matches; the
    // current row stays when there is none.
    bool locateNext(const QString& field, const QVariant& value, LocateOptions options = NoOptions);

    // Every row from the first to the last in one statement, for readers that walk a whole
    // dataset once (reports, exports): no page is read twice, however long the list. It reads
    // the query as it stands now, whether the dataset is open or not; the dataset's own cursor
    // does not move.
    class Reader {
    public:
        Reader(Reader&&) noexcept;
        ~Reader();
        bool next(); // to the next row; false after the last
        const QVariantList& values() const { return row.values; }

    private:
        friend class Dataset;
        explicit Reader(const Dataset& dataset);
        const Dataset* ds;
        std::unique_ptr<QSqlQuery> query;
        Row row;
        // Per column, the last date text read and its value: a long list sorted by date
        // repeats each date for a run of rows, and parsing it once per run halves the read.
        QVariantList lastDateText;
        QVariantList lastDate;
    };
    Reader reader() const;

    // For grids: rows in order after `after` (from the top when null), at most `limit`.
    QList<Row> fetchRows(const Row* after, int limit) const;
    // The at most `limit` rows just before `before`, in list order.
    QList<Row> fetchRowsBefore(const Row& before, int limit) const;
    const Row* currentRow() const;
    // The current row as it was read, without the edit in progress; null for a new row.
    const Row* rowAsRead() const;
    QVariant convertForField(const FieldDef& field, const QVariant& raw) const;

signals:
    // The current row moved or its values changed (data-aware widgets repaint).
    void rowChanged();
    // Opened, closed, refreshed, or a row was stored or deleted (grids re-read).
    void dataChanged();
    void stateChanged(Dataset::State state);

private:
    void requireOpen() const;
    void postPendingChange();
    void execOrThrow(QSqlQuery& query) const;
    void setState(State state);
    void loadAggregate();
    void settle(std::deque<Row> rows, bool fromEnd);
    // A row condition with its one bound value.
    struct Match {
        QString condition;
        QVariant bound;
    };
    std::optional<Match> matchFor(const QString& field, const QVariant& value,
                                  LocateOptions options) const;
    bool windowMatches(int i, const QString& field, const Match& match,
                       LocateOptions options) const;
    QList<Row> fetch(const Row* from, bool forward, int limit, const Match* match = nullptr) const;
    Row readRow(const QSqlQuery& query) const;
    void updateSortKey(Row& row) const;
    void stepForward();
    void stepBackward();
    void storeInsert();
    void storeUpdate();

    static constexpr int kPage = 64;         // rows fetched per trip to the database
    static constexpr int kWindowLimit = 256; // rows kept around the cursor

    Connection& conn;
    SourceDef def;
    State current = State::Inactive;
    std::deque<Row> window; // a few rows around the cursor, in dataset order
    int pos = -1;           // index of the current row in `window`
    bool atEof = true;
    bool atBof = true;
    Row editBuffer;
    mutable int countCache = -1;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dataset::LocateOptions)
