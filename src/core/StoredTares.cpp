/*
 * Keeps the pending row of the `Daralar` dataset for one plate. startEntry opens the row, fillTare
 * stamps the weight, date and time, and save posts it. save snapshots the three weighed values
 * with pending before its transaction. put then writes them into a freshly located row when the
 * original was new, and into the rebuilt pending row after a failure.
 */
#include "StoredTares.h"

#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QDateTime>

namespace StoredTares {
namespace {
const QString kPlate = QStringLiteral("Plaka");
const QString kTare = QStringLiteral("Dara");
const QString kDate = QStringLiteral("Dara Tarihi");
const QString kTime = QStringLiteral("Dara Saati");

// The three values a weighing sets, carried as QVariant so a null date passes through as null.
struct Weighed {
    QVariant tare, date, time;
};

Weighed pending(const Dataset& tares) {
    return {tares.value(kTare), tares.value(kDate), tares.value(kTime)};
}

void put(Dataset& tares, const QString& plate, const Weighed& values) {
    tares.setValue(kPlate, plate);
    tares.setValue(kTare, values.tare);
    tares.setValue(kDate, values.date);
    tares.setValue(kTime, values.time);
}
} // namespace

void startEntry(Dataset& tares, const QString& plate) {
    // The case-insensitive locate makes "34abc" find a row stored as "34ABC". The next line then
    // rewrites the plate in the case just typed.
    if (tares.locate(kPlate, plate, Dataset::CaseInsensitive))
        tares.edit();
    else
        tares.append();
    tares.setValue(kPlate, plate);
}

void fillTare(Dataset& tares, const QString& weight) {
    tares.setValue(kTare, weight);
    tares.setValue(kDate, QDateTime(Clock::today(), QTime(0, 0)));
    tares.setValue(kTime, Clock::timeText().left(5));
}

bool weighed(const Dataset& tares) {
    // fillTare always sets the date, so a row without one has not been weighed.
    return !tares.isNull(kDate);
}

void save(TDM& dm, Dataset& tares, const QString& plate) {
    const Weighed values = pending(tares);
    // Taken before the transaction, because the cancel inside it changes the state.
    const bool wasNew = tares.state() == Dataset::State::Insert;
    try {
        dm.ADOCnnTarti().transaction([&] {
            if (wasNew) {
                // Inside the transaction the table is read afresh: a row stored meanwhile for
                // the same plate takes the weighing instead of a second row.
                tares.cancel();
                tares.refresh();
                if (tares.locate(kPlate, plate, Dataset::CaseInsensitive))
                    tares.edit();
                else
                    tares.append();
            }
            put(tares, plate, values);
            tares.post();
        });
    } catch (...) {
        if (tares.state() != Dataset::State::Browse) tares.cancel();
        tares.refresh();
        // After the re-read, an existing row that is found again is edited. A new row, or one no
        // longer found, is appended; the snapshot is then put back.
        if (!wasNew && tares.locate(kPlate, plate, Dataset::CaseInsensitive))
            tares.edit();
        else
            tares.append();
        put(tares, plate, values);
        throw;
    }
}

} // namespace StoredTares
