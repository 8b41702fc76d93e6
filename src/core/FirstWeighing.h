#pragma once

#include "platform/Dataset.h"

#include <QString>

class TDM;

// The domain steps of a first weighing on the main screen: numbering and preparing a new
// record in the open-weighings query `SrgTarti1`, completing it, and storing it together with
// the ticket-number counter.
namespace FirstWeighing {

struct Numbers {
    qint64 recordNo = 1;  // `KayitNo`: the last record's + 1
    qint64 ticketNo = 1;  // `Fis No`: the counter + 1
    QString operatorName; // the last record's operator
};

// The numbers of a new record: the last row of `SrgGenel` (whatever its state) gives the
// record number and the operator, the counter `FisNo` the ticket number. Leaves `SrgGenel` on
// its last row.
Numbers nextNumbers(TDM& dm);

// Appends a new row to `SrgTarti1` with `KayitNo`, `Fis No`, `Operator` and `Plaka`. The row
// is stored only by save().
Numbers prepare(TDM& dm, const QString& plate);

struct SaveInput {
    QString plate;
    bool manualWeight = false; // the weight was typed by hand: `ElOtoT1` "ELLE"
    int mode = 1;              // the weighing mode, stored as `TCont`
};

// Stores the current row of `SrgTarti1` as an open weighing (`Con` "1") with the company's
// tax fields, and sets the counter to its ticket number. The record and the counter are
// written in one transaction: when anything fails, neither is stored, the record stays
// prepared with what was typed, and the error travels on. Returns the stored record.
Dataset::Bookmark save(TDM& dm, const SaveInput& input);

// The counter `FisNo`."FisNo" (0 when the table or field is empty).
qint64 counter(TDM& dm);

} // namespace FirstWeighing
