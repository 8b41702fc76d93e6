#include "SecondWeighing.h"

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

// After a failed transaction the database holds the record as it was; the dataset is read
// again and the record put back into edit state with what had been entered.
void restoreOpen(TDM& dm, Dataset& record, qint64 recordNo, const QVariantList& entered) {
    Dataset& backups = dm.dataset(Ds::SrgGenelYed);
    if (backups.state() != Dataset::State::Browse) backups.cancel();
    backups.refresh();
    if (record.state() != Dataset::State::Browse) record.cancel();
    record.refresh();
    if (!record.locate(Fld::KayitNo, recordNo)) return;
    record.edit();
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
    const qint64 recordNo = record.integer(Fld::KayitNo);
    if (input.manualWeight) record.setValue(Fld::ElOtoT2, QStringLiteral("ELLE"));
    WeighingRecord::copyTaxFields(dm, record);
    record.setValue(Fld::Con, QStringLiteral("2"));
    record.setValue(Fld::TCont, QString::number(input.mode));
    try {
        dm.ADOCnnTarti().transaction([&] {
            record.post();
            WeighingRecord::appendBackup(dm, record);
        });
    } catch (...) {
        restoreOpen(dm, record, recordNo, entered);
        throw;
    }
}

} // namespace SecondWeighing
