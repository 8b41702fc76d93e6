#pragma once

#include "platform/report/ReportTemplate.h"

#include <QString>

// The layouts built into the screens, by report object name, each with the data sets it reads:
// - reports screen, monthly totals: "frxReportMAyBaz1" ("frxDBDatasetMAyBaz1" over
//   `SrgAylik Mamul Baz`), "frxReportMAyBaz2" ("frxDBDatasetMAyBaz2", `SrgAylikMamulBaz2`),
//   "frxReportFAyBaz1" ("frxDBDatasetFBaz1", `SrgAylik Firma Baz`), "frxReportFAyBaz2"
//   ("frxDBDatasetFBaz2", `SrgAylik Firma Baz2`); all four also "frxDBDatasetSorgu"
//   (the filter row `sorgutable`);
// - lists: "frxReportKartTanList" ("frxDBDatasetKartTanimla" over `SrgKartTanimla`),
//   "frxReportFirmaList" ("frxDBDatasetFirmalar", `SrgFirmalar`), "frxReportMamulList"
//   ("frxDBDatasetMamul", `SrgMamul`), "frxReportTemizle" ("frxDBDatasetTemizle", `Temizle`).
// Show one with report::ReportPreview::showReport(builtInLayout(name), data).
namespace documents {

// Throws PlatformError for a name that has no built-in layout.
report::ReportTemplate builtInLayout(const QString& reportObject);

} // namespace documents
