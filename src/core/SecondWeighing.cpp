/*
 * Works on the current row of the `SrgTarti1` dataset. fillExit and readyToSave prepare and gate a
 * completion, save writes it with its number, counter and backup row, and storeLeftRecord writes
 * the edits of an open record being left. Both writers take an enteredState snapshot first, so
 * restoreAfterFailure can rebuild the edit after a rolled-back transaction. Both claim an existing
 * open record, so a row another station has changed is refused.
 */
#include "SecondWeighing.h"

#include "Numbering.h"
#include "WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/Connection.h"

#include <QDateTime>

namespace SecondWeighing {
namespace {
// The exit date a take-back leaves: the record is open again.
const QDate kTakenBack(1900, 1, 1);
} // namespace

void fillExit(Dataset& record, const QString& weight) {
    record.setValue(Fld::CikisTartisi, weight);
    record.setValue(Fld::CikisTarihi, QDateTime(Clock::today(), QTime(0, 0)));
    record.setValue(Fld::CikisSaati, Clock::timeText().left(5));
    // The net uses the stored exit weight converted to an integer. For example, entry 14200 and
    // exit 5300 give 8900, and the result is the same when the exit is the heavier one.
    record.setValue(Fld::Net,
                    qAbs(record.integer(Fld::CikisTartisi) - record.integer(Fld::GirisTartisi)));
}

bool readyToSave(const Dataset& record, const QString& plate) {
    // Only the date part of the exit date is compared with 01.01.1900.
    return !record.isNull(Fld::GirisTarihi) && !record.isNull(Fld::CikisTarihi) &&
           record.dateTime(Fld::CikisTarihi).date() != kTakenBack && !plate.trimmed().isEmpty();
}

void save(TDM& dm, const SaveInput& input) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    // Taken before the completion marks: a failed save must not leave `Con` "2" pending on a
    // record that the plate search could then store without its backup row.
    const WeighingRecord::Entered entered = WeighingRecord::enteredState(record);
    const QString plate = record.text(Fld::Plaka);
    const bool wasNew = entered.isNew;
    // An automatic weighing leaves `ElOtoT2` as the record already had it.
    if (input.manualWeight) record.setValue(Fld::ElOtoT2, QStringLiteral("ELLE"));
    WeighingRecord::copyTaxFields(dm, record);
    if (!input.plate.isEmpty()) record.setValue(Fld::Plaka, input.plate);
    record.setValue(Fld::Con, QStringLiteral("2"));
    record.setValue(Fld::TCont, QString::number(input.mode));
    try {
        dm.ADOCnnTarti().transaction([&] {
            // A new record gets its final numbers inside the transaction. An existing one is
            // claimed first, which throws ChangedElsewhere when its stored `Con` or any other
            // field differs from what was read.
            if (wasNew)
                Numbering::takeFinalNumbers(dm, record);
            else
                WeighingRecord::claimOpenRecord(dm, record, plate);
            record.post();
            // Reads the `FisNo` just posted, so it must follow the numbering and record.post().
            if (input.advanceCounter) WeighingRecord::storeCounter(dm, record.integer(Fld::FisNo));
            WeighingRecord::appendBackup(dm, record);
        });
    } catch (...) {
        // `SrgGenelYed` and `FisNo` are the other datasets the transaction may have left mid-edit.
        // They are cancelled and re-read before the record is rebuilt from the snapshot.
        WeighingRecord::restoreAfterFailure(record, entered,
                                            {&dm.dataset(Ds::SrgGenelYed), &dm.dataset(Ds::FisNo)});
        throw;
    }
}

void storeLeftRecord(TDM& dm, Dataset& record) {
    // Rows in insert or browse state are left untouched.
    if (record.state() != Dataset::State::Edit) return;
    const Dataset::Row* read = record.rowAsRead();
    const Dataset::Row* now = record.currentRow();
    // A missing row or identical values mean there is nothing to store. The edit is cancelled
    // without any database write.
    if (!read || !now || read->values == now->values) {
        record.cancel();
        return;
    }
    const WeighingRecord::Entered entered = WeighingRecord::enteredState(record);
    const QString plate = record.text(Fld::Plaka);
    try {
        dm.ADOCnnTarti().transaction([&] {
            WeighingRecord::claimOpenRecord(dm, record, plate);
            record.post();
        });
    } catch (const WeighingRecord::ChangedElsewhere&) {
        record.cancel();
        record.refresh();
        throw;
    } catch (...) {
        WeighingRecord::restoreAfterFailure(record, entered, {});
        throw;
    }
}

} // namespace SecondWeighing
