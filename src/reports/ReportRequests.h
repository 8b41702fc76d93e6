#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"

#include <QList>
#include <QString>

class TDM;

// The eight reports of the reports screen: which queries each reads again, under which data
// set names its layout sees them, and where its layout comes from.
namespace ReportRequests {

enum class Kind {
    Detailed1,
    Detailed2,
    Daily,
    Monthly,
    ByProduct1,
    ByProduct2,
    ByCompany1,
    ByCompany2
};

struct Request {
    Kind kind;
    QString reportObject;
    // Template files in the report folder; empty for the layouts built into the program.
    QString templateFile;
    QString overMidnightTemplateFile;            // detailed reports only
    QList<std::pair<QString, QString>> datasets; // data set name, query
};

const Request& request(Kind kind);

// The file a template report loads now: for the detailed reports, the over-midnight template
// when the filter row's start time is later than its end time.
QString templatePath(TDM& dm, Kind kind);

// The report's queries read again (after the filter row was written), its data sets and its
// layout: a template file (a missing one gives an empty report) or the built-in layout.
report::ReportData reopenedData(TDM& dm, Kind kind);
report::ReportTemplate layout(TDM& dm, Kind kind);
report::PreparedReport prepared(TDM& dm, Kind kind);

} // namespace ReportRequests
