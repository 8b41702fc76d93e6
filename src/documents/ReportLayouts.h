#pragma once

#include "platform/report/ReportTemplate.h"

#include <QString>

// The layouts built into the reports screen (monthly totals by product and by company),
// by report object name: "frxReportMAyBaz1", "frxReportMAyBaz2", "frxReportFAyBaz1",
// "frxReportFAyBaz2". They read the data sets of the same names as the templates do
// ("frxDBDatasetMAyBaz1", ..., and "frxDBDatasetSorgu" for the filter row).
namespace documents {

// Throws PlatformError for a name that has no built-in layout.
report::ReportTemplate builtInLayout(const QString& reportObject);

} // namespace documents
