#pragma once

class Dataset;

// The repeat-interval logs of the unattended weighing (`KartTartiSuresi` by card,
// `PlakaTartiSuresi` by plate): the last weighing of each card or plate, which holds the next
// one back until the interval has passed. Deleting a row lifts that hold at once.
namespace IntervalLogs {
// Every row of the log deleted in one transaction, so a failure leaves the log whole; the log
// is read again afterwards.
void clear(Dataset& log);
} // namespace IntervalLogs
