#pragma once

#include <QString>

class Dataset;
class TDM;

// The domain steps of a second weighing: the exit side and net of an open record in
// `SrgTarti1`, and its completion together with its backup row.
namespace SecondWeighing {

// Exit date (today), exit time (HH:MM) and exit weight, then the net: the absolute difference
// of the stored exit and entry weights. A weight that is no whole number is refused before
// anything is written. The record must be in edit state.
void fillExit(Dataset& record, const QString& weight);

// A record can be completed once it has an entry date and a real exit date (not the
// 01.01.1900 of a taken-back weighing) and the plate field is not empty.
bool readyToSave(const Dataset& record, const QString& plate);

struct SaveInput {
    bool manualWeight = false; // the exit weight was typed by hand: `ElOtoT2` "ELLE"
    int mode = 2;              // the weighing mode, stored as `TCont`
    // A one-pass weighing writes the plate field and gives the ticket its number for good;
    // a second weighing keeps the record's plate and the number of its first weighing.
    QString plate = {};
    bool advanceCounter = false;
};

// Completes the current row of `SrgTarti1` (`Con` "2", the company's tax fields), sets the
// ticket counter when asked, and appends the record's backup row to `tartimyedek`, all in one
// transaction. When anything fails, nothing is stored, the record stays in edit (or insert)
// state with what was typed, and the error travels on.
void save(TDM& dm, const SaveInput& input);

// Moving to another open record stores what was typed on the one being left; it stays open.
// The store is claimed like a save, so another station's completion or correction is never
// put back: then ChangedElsewhere names the plate and the pending edit is dropped. A record
// with nothing changed is only left. On any other failure the record keeps what was typed.
void storeLeftRecord(TDM& dm, Dataset& record);

} // namespace SecondWeighing
