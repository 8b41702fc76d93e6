/*
 * Cancels listed weighings or stores corrections of them, each in one transaction on the working
 * connection. Both begin with WeighingRecord::claim, which is given the row id, the `Con`
 * expected, the `Con` to leave, and a message naming the plate. save() then has requireAsRead
 * check the row, captures the stored values, posts, overwrites the backup row of completed
 * weighings and logs each changed field. On failure it puts the list back with what was typed.
 */
#include "ListCorrection.h"

#include "WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/FieldCodec.h"

#include <QSqlQuery>

namespace ListCorrection {
namespace {
QString readCon(Kind kind) {
    // The `Con` a list's rows carry: "1" for open weighings and "2" for completed ones. cancel()
    // expects it, and save() falls back on it when the row's own `Con` is empty.
    return kind == Kind::Open ? QStringLiteral("1") : QStringLiteral("2");
}

QString changedElsewhere(const QString& plate) {
    return QStringLiteral("%1 plakalı aracın tartımı başka bir istasyonda tamamlanmış, iptal "
                          "edilmiş ya da değiştirilmiş. Hiçbir şey kaydedilmedi; listeler "
                          "yeniden okunuyor.")
        .arg(plate);
}

qint64 rowId(const Dataset& record) {
    const Dataset::Row* row = record.currentRow();
    // A list without a current row yields id 0.
    return row ? row->id : 0;
}

// A value as the correction log keeps it: what the operator saw in the field.
QString logText(const QVariant& value) {
    // Null becomes empty text, and a date-time keeps only its day as dd.MM.yyyy, so a change of
    // time alone writes no log row.
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

// The table column a list field writes, and its value as stored.
struct Stored {
    QString column;
    QString text;
};

// The record's writable fields as the database holds them now: requireAsRead has just found
// them, under the claim's lock, to be what the screen read, so the log keeps what the
// correction really replaced.
QList<Stored> storedValues(const Dataset& record) {
    QList<Stored> stored;
    const Dataset::Row* read = record.rowAsRead();
    // Without the row as read there is nothing to capture, and the list comes back empty.
    if (!read) return stored;
    const SourceDef& def = record.definition();
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef& field = def.fields[i];
        // Computed fields are skipped here and in writeLog alike, so the i-th entry lines up with
        // the i-th writable field there.
        if (field.computed) continue;
        stored << Stored{field.source.isEmpty() ? field.name : field.source,
                         logText(record.convertForField(field, read->values.value(i)))};
    }
    return stored;
}

void writeLog(TDM& dm, const Dataset& record, const QList<Stored>& before) {
    const SourceDef& def = record.definition();
    // One timestamp is shared by every log row this correction writes.
    const QDateTime at = Clock::now();
    const QVariant recordNo = record.value(Fld::KayitNo);
    const QString operatorName = record.text(QStringLiteral("Operator"));
    int i = 0;
    for (const FieldDef& field : def.fields) {
        if (field.computed) continue;
        const Stored& old = before.at(i++);
        const QString now = logText(record.convertForField(field, record.value(field.name)));
        // Only fields whose log text differs get a `DuzeltmeKaydi` row.
        if (now == old.text) continue;
        dm.ADOCnnTarti().query(
            QStringLiteral("INSERT INTO \"DuzeltmeKaydi\" (\"KayitNo\", \"Zaman\", \"Operator\", "
                           "\"Alan\", \"Eski\", \"Yeni\") VALUES (?, ?, ?, ?, ?, ?)"),
            {recordNo, FieldCodec::toDatabase(FieldType::DateTime, at, dm.ADOCnnTarti().engine()),
             operatorName, old.column, old.text, now});
    }
}
} // namespace

void cancel(TDM& dm, const Dataset& list, Kind kind) {
    const QString plate = list.text(Fld::Plaka);
    // Read before the transaction. A null record number means there is no backup row to update.
    const bool hasRecordNo = !list.isNull(Fld::KayitNo);
    const qint64 recordNo = list.integer(Fld::KayitNo);
    dm.ADOCnnTarti().transaction([&] {
        WeighingRecord::claim(dm, rowId(list), readCon(kind), QStringLiteral("i"),
                              changedElsewhere(plate));
        // A weighing without a record number has no backup row to follow it.
        if (kind == Kind::Completed && hasRecordNo)
            dm.ADOCnnTarti().query(QStringLiteral("UPDATE \"tartimyedek\" SET \"Con\" = 'i' "
                                                  "WHERE \"KayitNo\" = ?"),
                                   {recordNo});
    });
}

bool complete(const Dataset& record) {
    return !record.text(Fld::Plaka).trimmed().isEmpty() &&
           !record.text(Fld::FirmaKodu).trimmed().isEmpty() &&
           !record.text(Fld::MamulKodu).trimmed().isEmpty();
}

void save(TDM& dm, Dataset& list, Kind kind, int mode) {
    // Captured before any field changes, so that a failure restores the list as the user left it.
    const WeighingRecord::Entered entered = WeighingRecord::enteredState(list);
    const QString con = list.text(Fld::Con);
    const QString plate = list.text(Fld::Plaka);
    WeighingRecord::copyTaxFields(dm, list);
    list.setValue(Fld::TCont, QString::number(mode));
    try {
        dm.ADOCnnTarti().transaction([&] {
            // The row's own `Con` is both expected and kept, so a correction never changes the
            // weighing's state. An empty `Con` is matched as the kind's default.
            WeighingRecord::claim(dm, rowId(list), con.isEmpty() ? readCon(kind) : con, con,
                                  changedElsewhere(plate));
            WeighingRecord::requireAsRead(dm, list, changedElsewhere(plate));
            // Read after the stored row was confirmed to match what the list read, and before the
            // post replaces it.
            const QList<Stored> before = storedValues(list);
            list.post();
            // Only completed weighings have a backup row.
            if (kind == Kind::Completed) WeighingRecord::overwriteBackup(dm, list);
            writeLog(dm, list, before);
        });
    } catch (...) {
        WeighingRecord::restoreAfterFailure(list, entered, {&dm.dataset(Ds::SrgGenelYed)});
        throw;
    }
}

} // namespace ListCorrection
