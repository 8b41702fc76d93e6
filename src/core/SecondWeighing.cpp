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

// After a failed transaction the database holds what it held before; the datasets are read
// again and the record put back into edit state (a new one into insert state) with what had
// been entered.
void restore(TDM& dm, Dataset& record, bool wasNew, qint64 recordNo, const QVariantList& entered) {
    for (Dataset* written : {&dm.dataset(Ds::SrgGenelYed), &dm.dataset(Ds::FisNo)}) {
        if (written->state() != Dataset::State::Browse) written->cancel();
        written->refresh();
    }
    if (record.state() != Dataset::State::Browse) record.cancel();
    record.refresh();
    if (wasNew)
        record.append();
    else if (record.locate(Fld::KayitNo, recordNo))
        record.edit();
    else
        return;
    WeighingRecord::restoreEntered(record, entered);
}

} // namespace

void fillExit(Dataset& record, const QString& weight) {
    record.setValue(Fld::CikisTartisi, weight);
    record.setValue(Fld::CikisTarihi, QDateTime(Clock::today(), QTime(0, 0)));
    record.setValue(Fld::CikisSaati, Clock::timeText().left(5));
    record.setValue(Fld::Net,
                    qAbs(record.integer(Fld::CikisTartisi) - record.integer(Fld::GirisTartisi)));
}

bool readyToSave(const Dataset& record, const QString& plate) {
    return !record.isNull(Fld::GirisTarihi) && !record.isNull(Fld::CikisTarihi) &&
           record.dateTime(Fld::CikisTarihi).date() != kTakenBack && !plate.trimmed().isEmpty();
}

void save(TDM& dm, const SaveInput& input) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    // Taken before the completion marks: a failed save must not leave `Con` "2" pending on a
    // record that the plate search could then store without its backup row.
    const QVariantList entered = WeighingRecord::entered(record);
    const QString plate = record.text(Fld::Plaka);
    const bool wasNew = record.state() == Dataset::State::Insert;
    const qint64 recordNo = record.integer(Fld::KayitNo);
    if (input.manualWeight) record.setValue(Fld::ElOtoT2, QStringLiteral("ELLE"));
    WeighingRecord::copyTaxFields(dm, record);
    if (!input.plate.isEmpty()) record.setValue(Fld::Plaka, input.plate);
    record.setValue(Fld::Con, QStringLiteral("2"));
    record.setValue(Fld::TCont, QString::number(input.mode));
    try {
        dm.ADOCnnTarti().transaction([&] {
            if (wasNew)
                Numbering::takeFinalNumbers(dm, record);
            else
                WeighingRecord::claimOpenRecord(dm, record, plate);
            record.post();
            if (input.advanceCounter) WeighingRecord::storeCounter(dm, record.integer(Fld::FisNo));
            WeighingRecord::appendBackup(dm, record);
        });
    } catch (...) {
        restore(dm, record, wasNew, recordNo, entered);
        throw;
    }
}

} // namespace SecondWeighing
