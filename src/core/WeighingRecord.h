#pragma once

#include "platform/Dataset.h"
#include "platform/Errors.h"

class TDM;

// Steps on a weighing record that every save shares, whichever screen stores it.
namespace WeighingRecord {

// The record is no longer in the state the screen read: another station completed, cancelled
// or changed it. Nothing was written; the screen re-reads its lists.
struct ChangedElsewhere : PlatformError {
    using PlatformError::PlatformError;
};

// A company or product left switched off or without a code gets the "none given" code and
// the name "."; the record must be in edit or insert state.
void completeEntries(Dataset& record, bool companyShown, bool productShown);

// The company's tax office, tax number and address from the company list, or "." for the
// special codes. A code no company has keeps what the record holds.
void copyTaxFields(TDM& dm, Dataset& record);

// What the record's row holds now (typed and not yet stored included), to put back after a
// failed save.
QVariantList entered(const Dataset& record);
// Puts `values` back into the current row, field by field; nulls are left as they are.
void restoreEntered(Dataset& record, const QVariantList& values);

// The ticket counter `FisNo` takes the number of the ticket just stored.
void storeCounter(TDM& dm, qint64 ticketNo);

// Appends the backup row of the current record to `tartimyedek` through `SrgGenelYed`: every
// field under the table's own name, but `SD`. Needs an open transaction around the save.
void appendBackup(TDM& dm, const Dataset& record);
// Overwrites the backup row with the record's `KayitNo` from the record, but `KayitNo` and
// `SD`. A record without a backup row changes no backup row. Needs an open transaction.
void overwriteBackup(TDM& dm, const Dataset& record);

// The first write of a transaction that changes the record at `rowId`: its `Con` must still be
// `readCon`, as the screen read it (another station may have completed, cancelled or taken it
// since); it becomes `newCon`. Otherwise ChangedElsewhere with `refusal`. The write also locks
// the row (PostgreSQL) or the database (SQLite) until the commit.
void claim(TDM& dm, qint64 rowId, const QString& readCon, const QString& newCon,
           const QString& refusal);

// After `claim`, in its transaction: the record's other fields must still hold what the screen
// read, or ChangedElsewhere with `refusal`. A correction made at another station leaves `Con`
// as it was, so the claim alone would let this station write over it unseen.
void requireAsRead(TDM& dm, const Dataset& record, const QString& refusal);

// After a failed transaction the database holds what it held before: `written` and the record
// are read again, and the record is put back into edit state (a new one into insert state)
// with what had been entered.
struct Entered {
    QVariantList values;
    qint64 recordNo = 0;
    bool isNew = false;
};
Entered enteredState(const Dataset& record);
void restoreAfterFailure(Dataset& record, const Entered& entered,
                         std::initializer_list<Dataset*> written);

// The record must still be open as the caller read it: another station may have completed,
// cancelled, taken or corrected it meanwhile (ChangedElsewhere names the plate). The check is the
// transaction's first write, so it also locks the row (PostgreSQL) or the database (SQLite)
// until the commit.
void claimOpenRecord(TDM& dm, const Dataset& record, const QString& plate);

} // namespace WeighingRecord
