#pragma once

#include <QList>
#include <QString>

// The description of a table or named query that a Dataset opens: its columns with their
// declared types and widths, and for a query the table that writes land in.
enum class FieldType { Integer, SmallInt, Text, Memo, DateTime, Money, Float };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // characters, for Text only
    // For a query column: the column of the base table it reads and writes (empty: same
    // name); for a computed report column: an SQL expression, and then it is read-only.
    QString source = {};
    bool computed = false;
    // Kept in Turkish capitals whatever writes it (plates): see FieldCodec::fromUser.
    bool capitals = false;
};

struct SourceDef {
    QString name; // table or query name, as the program opens it
    QList<FieldDef> fields;
    bool isQuery = false;
    QString baseTable;   // table behind a query; writes go there
    QString where;       // row filter of a simple query, SQL over the base table's columns
    QString select;      // full SELECT of a report query (grouped or joined); read-only
    QStringList orderBy; // field names; nulls sort as 0 or ""; the surrogate key breaks ties
    bool descending = false;
    bool written = false; // accepts append, edit, post, delete

    // Grouped or joined rows carry no surrogate key: they are read whole at open.
    bool aggregate() const { return !select.isEmpty(); }
    QString writeTable() const { return isQuery ? baseTable : name; }
    const FieldDef* field(const QString& fieldName) const;
    int indexOf(const QString& fieldName) const;
};

// The surrogate key every table carries after its declared fields.
inline constexpr const char* kRowIdColumn = "_id";

// "Fis No" -> "\"Fis No\"": every identifier is quoted, so both engines take the same SQL.
QString quoteName(const QString& identifier);
