#pragma once

#include <QString>

class Dataset;
class TDM;

// The stored tares of `Daralar`: one row per plate, whatever the case it was typed in, with
// the empty weight of the vehicle and the date and time it was weighed.
namespace StoredTares {

// "Kayıt Giriş": the row of the plate in edit state for a re-weighing, or a new row.
void startEntry(Dataset& tares, const QString& plate);

// A weight read for the pending row: the tare (refused before anything is written when it is
// no whole number), today's date and the time as HH:MM.
void fillTare(Dataset& tares, const QString& weight);

// Whether the pending row has been weighed.
bool weighed(const Dataset& tares);

// Stores the pending row under `plate`, in one transaction. A new row for a plate that is
// stored meanwhile (another station, another spelling of its case) updates that row instead,
// so a plate never has two rows. On failure nothing is stored, the row stays pending with
// what was entered, and the error travels on.
void save(TDM& dm, Dataset& tares, const QString& plate);

} // namespace StoredTares
