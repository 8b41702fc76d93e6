#pragma once

#include <QString>

class Dataset;
class TDM;

// Storing what an unattended card weighing decided: every step of one weighing (the record,
// the ticket counter, the backup row, the repeat-interval logs) in one transaction, so a
// fault or a pulled cable never leaves half a weighing. On failure nothing is stored, the
// datasets are read again and the error travels on.
namespace CardWeighingStore {

inline const QString kCardLog = QStringLiteral("KartTartiSuresi");
inline const QString kPlateLog = QStringLiteral("PlakaTartiSuresi");
inline const QString kCardMode = QStringLiteral("8"); // `TCont` of the card weighing screens

// A complete weighing from the card's stored tare (entry side) and `weight` (exit side).
// `card` is the current row of the card definitions.
void storeWithTare(TDM& dm, const Dataset& card, const QString& weight);

// A first pass: an open weighing with `weight` as its entry side; both logs updated.
void openWeighing(TDM& dm, const Dataset& card, const QString& weight);

// A second pass on the current row of `SrgTarti1` (opened here or on any other screen; its
// `TCont` stays): the exit side, net and completion, its backup row completed (added when
// the weighing has none), both logs updated.
void completeWeighing(TDM& dm, const Dataset& card, const QString& weight);

// The datasets other screens show are read again after a weighing.
void refreshViews(TDM& dm);

} // namespace CardWeighingStore
