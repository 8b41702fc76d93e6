#pragma once

#include <QString>

class TDM;

// Clearing the weighing lists. A marking purge sets `Con` to "t" on every row of one list,
// which hides the rows from every list and keeps them (and their backup rows); the full purge
// deletes every weighing record and backup row and restarts the ticket numbers. Each purge is
// logged in `Temizle`; the log itself is never deleted.
//
// Every purge is one statement per table in one transaction with its log row: the rows are
// all changed and logged, or nothing is (a failure leaves the lists as they were).
namespace RecordPurge {
enum class Marking { Open, Completed, Cancelled };

// The list a marking purge clears (`SrgTarti1`, `SrgTarti2`, `TartiIptal`) and its log text.
QString sourceList(Marking marking);
QString logText(Marking marking);

// Marks every row of the list; returns how many.
int mark(TDM& dm, Marking marking);
// Deletes all rows of `tartim` and `tartimyedek`, sets `FisNo` to 0 and logs "Tümü". The
// caller takes the backup first.
void deleteAll(TDM& dm);

// The lists a purge changes, read again so every screen shows the result.
void reopenLists(TDM& dm);
} // namespace RecordPurge
