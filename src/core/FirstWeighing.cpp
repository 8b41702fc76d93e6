/*
 * Numbers, prepares and stores a first weighing in `SrgTarti1`. prepare() appends a row with
 * provisional numbers from nextNumbers(), the caller fills it in, and save() completes it. save()
 * takes the final numbers, posts the row and updates the counter in one transaction. On failure,
 * restorePrepared() re-reads the datasets and prepares the row again before the error is rethrown.
 */
#include "FirstWeighing.h"

#include "Numbering.h"
#include "ReservedCodes.h"
#include "WeighingRecord.h"
#include "data/TDM.h"
#include "platform/Connection.h"

namespace FirstWeighing {
namespace {
const QString kTicketNo = QStringLiteral("Fis No");

Dataset& openWeighings(TDM& dm) {
    return dm.dataset(QStringLiteral("SrgTarti1"));
}

// After a failed transaction: the datasets show the database again, and the record is
// prepared once more with what had been entered.
void restorePrepared(TDM& dm, Dataset& record, const QVariantList& entered) {
    Dataset& counterTable = dm.dataset(QStringLiteral("FisNo"));
    // Pending edits on the counter are dropped before it is read again.
    if (counterTable.state() != Dataset::State::Browse) counterTable.cancel();
    counterTable.refresh();
    // If the record is still not in Browse, its own post failed and the typed row is still
    // pending, so it is left alone. Only a row whose post was rolled back needs a fresh append.
    if (record.state() != Dataset::State::Browse) return; // the record's own post failed
    record.refresh();
    record.append();
    WeighingRecord::restoreEntered(record, entered);
}
} // namespace

qint64 counter(TDM& dm) {
    Dataset& table = dm.dataset(QStringLiteral("FisNo"));
    if (table.isEmpty()) return 0;
    table.first();
    return table.integer(QStringLiteral("FisNo"));
}

Numbers nextNumbers(TDM& dm) {
    Dataset& all = dm.dataset(QStringLiteral("SrgGenel"));
    // Positioning on the last row first makes `KayitNo` and `Operator` come from it, so a last
    // KayitNo of 41 gives 42.
    all.last();
    Numbers numbers;
    numbers.ticketNo = counter(dm) + 1;
    if (!all.isEmpty()) {
        numbers.recordNo = all.integer(QStringLiteral("KayitNo")) + 1;
        numbers.operatorName = all.text(QStringLiteral("Operator"));
    }
    return numbers;
}

Numbers prepare(TDM& dm, const QString& plate) {
    const Numbers numbers = nextNumbers(dm);
    Dataset& record = openWeighings(dm);
    record.append();
    record.setValue(kTicketNo, numbers.ticketNo);
    record.setValue(QStringLiteral("Operator"), numbers.operatorName);
    record.setValue(QStringLiteral("KayitNo"), numbers.recordNo);
    record.setValue(QStringLiteral("Plaka"), plate);
    return numbers;
}

Dataset::Bookmark save(TDM& dm, const SaveInput& input) {
    Dataset& record = openWeighings(dm);
    if (input.manualWeight) record.setValue(QStringLiteral("ElOtoT1"), QStringLiteral("ELLE"));
    record.setValue(QStringLiteral("Plaka"), input.plate);
    WeighingRecord::copyTaxFields(dm, record);
    record.setValue(QStringLiteral("Con"), QStringLiteral("1"));
    record.setValue(QStringLiteral("TCont"), QString::number(input.mode));

    // Captured before the transaction so that restorePrepared can refill a fresh row with these
    // values.
    const QVariantList entered = WeighingRecord::entered(record);
    Dataset::Bookmark stored;
    try {
        dm.ADOCnnTarti().transaction([&] {
            Numbering::takeFinalNumbers(dm, record);
            record.post();
            // Taken right after the post, while the stored record is the current row.
            stored = record.bookmark();
            WeighingRecord::storeCounter(dm, record.integer(kTicketNo));
        });
    } catch (...) {
        restorePrepared(dm, record, entered);
        throw;
    }
    return stored;
}

} // namespace FirstWeighing
