/*
 * Writes this station's report filter row in IstasyonSorgu. Each public write runs as one database
 * transaction through inTransaction. On any exception it cancels a pending edit, reads the filter
 * datasets again and rethrows; on success it reads them again as well. editRow opens the row and
 * puts it into edit, filling in the station when it inserts, and overMidnight reads the stored
 * times back.
 */
#include "ReportFilterRow.h"

#include "data/Names.h"
#include "data/TDM.h"

namespace ReportFilterRow {
namespace {
Dataset& ownRow(TDM& dm) {
    return dm.dataset(Ds::IstasyonSorgu);
}

// Puts the station's first row into edit, or starts one that carries the station.
Dataset& editRow(TDM& dm) {
    Dataset& row = ownRow(dm);
    if (!row.isOpen()) row.open();
    row.editSingleRow();
    // A new row carries the station so that deleteOwnRows, which matches on Istasyon, removes it
    // later.
    if (row.state() == Dataset::State::Insert)
        row.setValue(QStringLiteral("Istasyon"), dm.ADOCnnTarti().station());
    return row;
}

void setTrimmed(Dataset& row, const QString& field, const QString& typed) {
    const QString text = typed.trimmed();
    // Text that is empty once trimmed leaves the field unset; "  abc " is stored as "abc", and "
    // " is not stored at all.
    if (!text.isEmpty()) row.setValue(field, text);
}

void deleteOwnRows(TDM& dm) {
    dm.ADOCnnTarti().query(
        QStringLiteral("DELETE FROM \"sorgutable\" WHERE COALESCE(\"Istasyon\", '') = ?"),
        {dm.ADOCnnTarti().station()});
}

void reread(TDM& dm) {
    ownRow(dm).refresh();
    Dataset& all = dm.dataset(QStringLiteral("sorgutable"));
    // The whole sorgutable dataset is refreshed only when it is already open, so reading again
    // never opens it.
    if (all.isOpen()) all.refresh();
}

// One step of the filter row, committed whole or not at all; the row is read again after.
template <typename Step> void inTransaction(TDM& dm, Step step) {
    try {
        dm.ADOCnnTarti().transaction(step);
    } catch (...) {
        Dataset& row = ownRow(dm);
        // The edit is cancelled first so the refresh does not run over a half-filled row.
        if (row.state() != Dataset::State::Browse && row.isOpen()) row.cancel();
        reread(dm);
        throw;
    }
    reread(dm);
}
} // namespace

void clear(TDM& dm) {
    inTransaction(dm, [&] { deleteOwnRows(dm); });
}

void writeDetail(TDM& dm, const Detail& d) {
    inTransaction(dm, [&] {
        deleteOwnRows(dm);
        // The delete went straight to the database, so the dataset is refreshed before editRow;
        // otherwise editRow would find the deleted row instead of starting a new one.
        ownRow(dm).refresh();
        Dataset& row = editRow(dm);
        row.setValue(QStringLiteral("Baslangic Tarihi"), QDateTime(d.from, QTime(0, 0)));
        row.setValue(QStringLiteral("Bitis Tarihi"), QDateTime(d.to, QTime(0, 0)));
        row.setValue(QStringLiteral("Baslangic Saati"), d.fromTime);
        row.setValue(QStringLiteral("Bitis Saati"), d.toTime);
        setTrimmed(row, QStringLiteral("GC"), d.direction);
        setTrimmed(row, QStringLiteral("Plaka"), d.plate);
        setTrimmed(row, QStringLiteral("Sevk Yeri"), d.destination);
        setTrimmed(row, QStringLiteral("Operator"), d.operatorName);
        setTrimmed(row, QStringLiteral("Firma Adi"), d.company);
        setTrimmed(row, QStringLiteral("Mamul Adi"), d.product);
        row.post();
    });
}

void writeDay(TDM& dm, const QDate& day) {
    inTransaction(dm, [&] {
        Dataset& row = editRow(dm);
        row.setValue(QStringLiteral("Bitis Tarihi"), QDateTime(day, QTime(0, 0)));
        row.post();
    });
}

void writeMonth(TDM& dm, const QString& monthYear, const QString& company, const QString& product) {
    inTransaction(dm, [&] {
        Dataset& row = editRow(dm);
        row.setValue(QStringLiteral("AyYil"), monthYear);
        if (!company.isEmpty()) row.setValue(QStringLiteral("Firma Adi"), company);
        if (!product.isEmpty()) row.setValue(QStringLiteral("Mamul Adi"), product);
        row.post();
    });
}

bool overMidnight(TDM& dm) {
    Dataset& row = ownRow(dm);
    if (!row.isOpen()) row.open();
    row.first();
    // Text order matches time order only for zero-padded HH:mm values, which is the form
    // writeDetail's caller stores.
    return row.text(QStringLiteral("Baslangic Saati")) > row.text(QStringLiteral("Bitis Saati"));
}

} // namespace ReportFilterRow
