#include "FirstWeighing.h"

#include "ReservedCodes.h"
#include "data/TDM.h"
#include "platform/Connection.h"

namespace FirstWeighing {
namespace {
const QString kCompanyCode = QStringLiteral("Firma Kodu");
const QString kCompanyName = QStringLiteral("Firma Adı");
const QString kProductCode = QStringLiteral("Mamul Kodu");
const QString kProductName = QStringLiteral("Mamul Adı");
const QString kTicketNo = QStringLiteral("Fis No");

Dataset& openWeighings(TDM& dm) {
    return dm.dataset(QStringLiteral("SrgTarti1"));
}

void complete(Dataset& record, bool shown, const QString& codeField, const QString& nameField) {
    const ReservedCodes::Entry entry =
        ReservedCodes::completed(shown, {record.text(codeField), record.text(nameField)});
    record.setValue(codeField, entry.code);
    record.setValue(nameField, entry.name);
}

// The company's tax office, tax number and address, or "." for the special codes. A code no
// company has (the screen does not let one through) leaves them as they are.
void copyTaxFields(TDM& dm, Dataset& record) {
    static const QStringList fields = {QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"),
                                       QStringLiteral("Adres")};
    const QString code = record.text(kCompanyCode);
    if (ReservedCodes::isSpecial(code)) {
        for (const QString& field : fields)
            record.setValue(field, ReservedCodes::kNoName);
        return;
    }
    Dataset& companies = dm.dataset(QStringLiteral("SrgFirmalar"));
    if (code.isEmpty() ||
        !companies.locate(kCompanyCode, code, Dataset::CaseInsensitive | Dataset::PartialKey))
        return;
    for (const QString& field : fields)
        record.setValue(field, companies.value(field));
}

void storeCounter(TDM& dm, qint64 ticketNo) {
    Dataset& table = dm.dataset(QStringLiteral("FisNo"));
    if (table.isEmpty()) {
        table.append();
    } else {
        table.first();
        table.edit();
    }
    table.setValue(QStringLiteral("FisNo"), ticketNo);
    table.post();
}

// After a failed transaction: the datasets show the database again, and the record is
// prepared once more with what had been entered.
void restorePrepared(TDM& dm, Dataset& record, const QVariantList& entered) {
    Dataset& counterTable = dm.dataset(QStringLiteral("FisNo"));
    if (counterTable.state() != Dataset::State::Browse) counterTable.cancel();
    counterTable.refresh();
    if (record.state() != Dataset::State::Browse) return; // the record's own post failed
    record.refresh();
    record.append();
    const QList<FieldDef>& fields = record.definition().fields;
    for (int i = 0; i < fields.size() && i < entered.size(); ++i)
        if (!entered[i].isNull()) record.setValue(fields[i].name, entered[i]);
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

void completeEntries(Dataset& record, bool companyShown, bool productShown) {
    complete(record, companyShown, kCompanyCode, kCompanyName);
    complete(record, productShown, kProductCode, kProductName);
}

Dataset::Bookmark save(TDM& dm, const SaveInput& input) {
    Dataset& record = openWeighings(dm);
    if (input.manualWeight) record.setValue(QStringLiteral("ElOtoT1"), QStringLiteral("ELLE"));
    record.setValue(QStringLiteral("Plaka"), input.plate);
    copyTaxFields(dm, record);
    record.setValue(QStringLiteral("Con"), QStringLiteral("1"));
    record.setValue(QStringLiteral("TCont"), QString::number(input.mode));

    const Dataset::Row* row = record.currentRow();
    const QVariantList entered = row ? row->values : QVariantList();
    Dataset::Bookmark stored;
    try {
        dm.ADOCnnTarti().transaction([&] {
            record.post();
            stored = record.bookmark();
            storeCounter(dm, record.integer(kTicketNo));
        });
    } catch (...) {
        restorePrepared(dm, record, entered);
        throw;
    }
    return stored;
}

} // namespace FirstWeighing
