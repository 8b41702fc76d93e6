#pragma once

#include "platform/Dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Companies and products: the checks a typed company or product must pass before it is
// stored, and its storing. The weighing screens take the first company (product) with a code
// and copy its name and tax fields onto tickets, so a code must be a positive number below the
// special codes and belong to one row only.
namespace MasterRecords {

// Codes from here up are kept for the special "none given" and "typed name" entries.
inline constexpr qint64 kFirstReservedCode = 999999995;

struct Field {
    QString name;    // column of the list query
    QString caption; // how a message names it
};

struct Kind {
    QString list;        // the updatable list the screen edits (`SrgFirmalar`)
    QString sortedList;  // the same rows by name, read by the weighing screens' name lists
    QList<Field> fields; // in entry order: the code first, the name second
    // Fields stored as empty text rather than no value when left empty.
    QStringList emptyText;
    QString holder; // "bir firmada": where the message says the code is already used

    const QString& codeField() const { return fields[0].name; }
    const QString& nameField() const { return fields[1].name; }
};

const Kind& companies();
const Kind& products();

// Typed texts by field name; a field not given counts as empty.
using Typed = QHash<QString, QString>;

// Why a typed company or product cannot be stored, in the order the user meets the causes:
// no code, a code that is no whole number, 0 or less, a special code, no name, a text longer
// than its field, a code another row already has. Nothing when it can be stored.
std::optional<QString> refusal(const Kind& kind, const Dataset& list, const Typed& typed);

// Writes the typed texts into the pending new or changed row of `list` and posts it, in one
// transaction that checks again that no other row has the code (another station may have
// stored it since). Returns the refusal when it is not stored; the row then stays pending
// with what was typed. Errors of the database travel on, with the row still pending.
std::optional<QString> save(const Kind& kind, Dataset& list, const Typed& typed);

} // namespace MasterRecords
