#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Dataset;
class QWidget;

// "Exele Aktar": a list of weighings copied into a new workbook, one weighing per row under a
// fixed heading row, then opened with the desktop's program for .xlsx files. The reports
// screen exports its detailed selection, the weighing list its open and cancelled weighings;
// all three hand their dataset to exportToSpreadsheet.
namespace documents {

// The 17 headings of row 1; `driver`, `destination` and `vehicleType` are the headings the
// site chose for those columns (empty leaves the cell empty).
QStringList spreadsheetHeadings(const QString& driver, const QString& destination,
                                const QString& vehicleType);

// Called every few hundred rows with the rows written so far; false stops the export.
using ExportProgress = std::function<bool(int written)>;

// Writes every row of `source`, from its first, into `path`: numbers as numbers, dates as
// dates, a field without value as an empty cell. The workbook is written under a temporary
// name and renamed at the end, so a stopped or failed export leaves no file behind; an
// existing file at `path` is never replaced (PlatformError). Returns
// false when `progress` stopped it; throws PlatformError when the file cannot be written.
// The company, product, entry date and first weight are read under either of the names the
// weighing queries give them ("Firma Adi" or "Firma Adı", ...).
bool writeWeighingWorkbook(Dataset& source, const QStringList& headings, const QString& path,
                           const ExportProgress& progress = {});

// Where an export is written: the user's documents folder, named by the moment, with a
// number added when that name is taken.
QString newExportPath();

// The button's whole step: headings from `TartiEkran2`, the workbook written with a progress
// dialog (with a cancel button) over long lists, opened in the desktop's program, and the
// completion message with the file's place (and a word when no program opened it).
// Cancelling writes nothing and shows nothing.
void exportToSpreadsheet(Dataset& source, QWidget* parent);

} // namespace documents
