#pragma once

#include <QString>

class Dataset;
class TDM;

// The weighing list's changes to a stored weighing: cancelling it, and storing a correction
// with its backup row and the trace of every value it replaced (`DuzeltmeKaydi`). Each is one
// transaction that first checks the record is still in the state the list read.
namespace ListCorrection {

// Which list the record is the current row of: `SrgTarti1` (open weighings, no backup row)
// or `SrgTarti2` (completed weighings with their backup rows).
enum class Kind { Open, Completed };

// Cancels the current row of `list`: `Con` "i" on the record and, for a completed weighing,
// on its backup row. Nothing else changes. Throws WeighingRecord::ChangedElsewhere, naming the
// plate, when the record is no longer as read; then nothing was written.
void cancel(TDM& dm, const Dataset& list, Kind kind);

// A correction can be stored once the plate and both codes are given.
bool complete(const Dataset& record);

// Stores the correction of the current row of `list` (in edit state): the company's tax
// fields, `TCont` the weighing mode, `Con` unchanged; for a completed weighing its backup row
// is overwritten; every field whose stored value changes gets a row in `DuzeltmeKaydi`. When
// anything fails, nothing is stored and the record is back in edit state with what was typed;
// the error travels on.
void save(TDM& dm, Dataset& list, Kind kind, int mode);

} // namespace ListCorrection
