/*
 * Record-level helpers that the saves combine: reserved codes and tax fields, the `SrgGenelYed`
 * backup row, and a guard against changes from other stations. claimOpenRecord is that guard.
 * claim updates `Con` on the stored row only while it still holds the value read, then
 * requireAsRead compares every other stored column with the row as read. Any difference throws
 * ChangedElsewhere. enteredState and restoreAfterFailure work as a pair: the snapshot is taken
 * before edits and replayed onto a re-read dataset after a rolled-back transaction.
 */
#include "WeighingRecord.h"

#include "ReservedCodes.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Connection.h"
#include "platform/FieldCodec.h"
#include "platform/Schema.h"

#include <QSqlQuery>

namespace WeighingRecord {
namespace {
void complete(Dataset& record, bool shown, const QString& codeField, const QString& nameField) {
    // The code and the name are passed together, so a missing code also resets the name to ".".
    const ReservedCodes::Entry entry =
        ReservedCodes::completed(shown, {record.text(codeField), record.text(nameField)});
    record.setValue(codeField, entry.code);
    record.setValue(nameField, entry.name);
}
} // namespace

void completeEntries(Dataset& record, bool companyShown, bool productShown) {
    complete(record, companyShown, Fld::FirmaKodu, Fld::FirmaAdi);
    complete(record, productShown, Fld::MamulKodu, Fld::MamulAdi);
}

void copyTaxFields(TDM& dm, Dataset& record) {
    static const QStringList fields = {QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"),
                                       QStringLiteral("Adres")};
    const QString code = record.text(Fld::FirmaKodu);
    // Reserved codes get "." in all three fields without a company lookup.
    if (ReservedCodes::isSpecial(code)) {
        for (const QString& field : fields)
            record.setValue(field, ReservedCodes::kNoName);
        return;
    }
    Dataset& companies = dm.dataset(Ds::SrgFirmalar);
    // An empty code, or one the case-insensitive locate does not find, leaves the three tax fields
    // as they were.
    if (code.isEmpty() ||
        !companies.locate(Fld::FirmaKodu, code, Dataset::CaseInsensitive | Dataset::PartialKey))
        return;
    for (const QString& field : fields)
        record.setValue(field, companies.value(field));
}

QVariantList entered(const Dataset& record) {
    const Dataset::Row* row = record.currentRow();
    // With no current row the snapshot is empty, and restoreEntered then sets nothing.
    return row ? row->values : QVariantList();
}

void restoreEntered(Dataset& record, const QVariantList& values) {
    const QList<FieldDef>& fields = record.definition().fields;
    // Values are matched to fields by position, so they must come from a row with the same
    // definition. Null values and computed fields are skipped, so a field the user cleared is not
    // written back.
    for (int i = 0; i < fields.size() && i < values.size(); ++i)
        if (!values[i].isNull() && !fields[i].computed) record.setValue(fields[i].name, values[i]);
}

void storeCounter(TDM& dm, qint64 ticketNo) {
    Dataset& counter = dm.dataset(Ds::FisNo);
    // `FisNo` holds a single row; its `FisNo` column takes the ticket number and is posted at
    // once.
    counter.editSingleRow().setValue(Ds::FisNo, ticketNo);
    counter.post();
}

namespace {
// The record names some columns with Turkish letters; the backup table does not.
void copyIntoBackup(const Dataset& record, Dataset& backups, const QStringList& skipped) {
    for (const FieldDef& recordField : record.definition().fields) {
        // The field's source column is used when it is set. A field named with Turkish letters
        // therefore lands in the backup column it maps to, and columns the backup lacks are
        // skipped.
        const QString column = recordField.source.isEmpty() ? recordField.name : recordField.source;
        if (skipped.contains(column) || !backups.definition().field(column)) continue;
        backups.setValue(column, record.value(recordField.name));
    }
    backups.post();
}
} // namespace

void appendBackup(TDM& dm, const Dataset& record) {
    Dataset& backups = dm.dataset(Ds::SrgGenelYed);
    backups.append();
    // `KayitNo` is copied on append, so the backup shares the record's number; overwriteBackup and
    // TakeBack locate the backup by it.
    copyIntoBackup(record, backups, {QStringLiteral("SD")});
}

void overwriteBackup(TDM& dm, const Dataset& record) {
    // With no `KayitNo`, or no backup row holding it, the function returns without writing
    // anything.
    if (record.isNull(Fld::KayitNo)) return;
    Dataset& backups = dm.dataset(Ds::SrgGenelYed);
    if (!backups.locate(Fld::KayitNo, record.integer(Fld::KayitNo))) return;
    backups.edit();
    // `KayitNo` is skipped because the backup row was found by it.
    copyIntoBackup(record, backups, {Fld::KayitNo, QStringLiteral("SD")});
}

void claim(TDM& dm, qint64 rowId, const QString& readCon, const QString& newCon,
           const QString& refusal) {
    // A compare-and-set on `Con`: both the row id and the `Con` value read must match the stored
    // row. claimOpenRecord passes "1" to "1", which changes nothing but refuses a row whose `Con`
    // is no longer "1" or that no longer exists.
    QSqlQuery claimed = dm.ADOCnnTarti().query(
        QStringLiteral("UPDATE \"tartim\" SET \"Con\" = ? WHERE \"%1\" = ? AND \"Con\" = ?")
            .arg(QLatin1String(kRowIdColumn)),
        {newCon, rowId, readCon});
    if (claimed.numRowsAffected() != 1) throw ChangedElsewhere(refusal);
}

void requireAsRead(TDM& dm, const Dataset& record, const QString& refusal) {
    const Dataset::Row* read = record.rowAsRead();
    // Without a row as read there is nothing to compare, and the check passes.
    if (!read) return;
    const SourceDef& def = record.definition();
    QStringList columns;
    QList<int> places;
    for (int i = 0; i < def.fields.size(); ++i) {
        // `Con` is the claim's to check (and may be its to change).
        if (def.fields[i].computed || def.fields[i].name == Fld::Con) continue;
        columns << quoteName(def.fields[i].name);
        places << i;
    }
    Connection& connection = dm.ADOCnnTarti();
    // Reads the stored row by its row id, then converts each value with FieldCodec for the
    // connection's engine so it compares with the loaded value.
    QSqlQuery stored = connection.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(columns.join(QStringLiteral(", ")), quoteName(def.name), quoteName(kRowIdColumn)),
        {read->id});
    // A row that is gone counts as changed elsewhere.
    if (!stored.next()) throw ChangedElsewhere(refusal);
    for (int k = 0; k < places.size(); ++k) {
        const int i = places[k];
        const QVariant now =
            FieldCodec::fromDatabase(def.fields[i].type, stored.value(k), connection.engine());
        // A single differing column refuses the whole save, for example an entry weight corrected
        // at another station.
        if (now != read->values.value(i)) throw ChangedElsewhere(refusal);
    }
}

Entered enteredState(const Dataset& record) {
    // `recordNo` finds the row again after the re-read, and `isNew` chooses between append and
    // edit.
    return {entered(record), record.integer(Fld::KayitNo),
            record.state() == Dataset::State::Insert};
}

void restoreAfterFailure(Dataset& record, const Entered& state,
                         std::initializer_list<Dataset*> written) {
    // The other written datasets are reset first, so their rolled-back pending edits do not
    // linger.
    for (Dataset* other : written) {
        if (other->state() != Dataset::State::Browse) other->cancel();
        other->refresh();
    }
    if (record.state() != Dataset::State::Browse) record.cancel();
    record.refresh();
    // If the record is no longer found, the typed values are dropped and the dataset stays in
    // browse state.
    if (state.isNew)
        record.append();
    else if (record.locate(Fld::KayitNo, state.recordNo))
        record.edit();
    else
        return;
    restoreEntered(record, state.values);
}

void claimOpenRecord(TDM& dm, const Dataset& record, const QString& plate) {
    const Dataset::Row* row = record.currentRow();
    const QString refusal =
        QStringLiteral("%1 plakalı aracın açık tartımı başka bir istasyonda tamamlanmış, "
                       "iptal edilmiş ya da değiştirilmiş. Hiçbir şey kaydedilmedi; "
                       "listeler yeniden okunuyor.")
            .arg(plate);
    // The claim runs before the column comparison because requireAsRead skips `Con` and relies on
    // the claim to check it.
    claim(dm, row ? row->id : 0, QStringLiteral("1"), QStringLiteral("1"), refusal);
    requireAsRead(dm, record, refusal);
}
} // namespace WeighingRecord
