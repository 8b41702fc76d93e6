#pragma once

#include <QDate>
#include <QString>

class TDM;

// The report filter row of this station (`IstasyonSorgu`, the station's rows of
// `sorgutable`): what the report buttons write before the report queries are read again.
// Each write is one transaction, so a failure leaves the row as it was.
namespace ReportFilterRow {

// The detailed reports' filters as typed. Text filters are stored without leading and
// trailing blanks; one left blank (or made only of blanks) is not stored and means "any".
struct Detail {
    QDate from;
    QDate to;
    QString fromTime; // HH:MM
    QString toTime;
    QString direction; // "G", "C" or empty
    QString plate;
    QString destination;
    QString operatorName;
    QString company;
    QString product;
};

// Deletes the station's rows (the screen becoming active starts from no filter).
void clear(TDM& dm);
// A fresh row with the detailed filters.
void writeDetail(TDM& dm, const Detail& detail);
// The daily report's day into the row that is there (made when there is none).
void writeDay(TDM& dm, const QDate& day);
// "MM.YYYY" into the row; with a company or product name for the reports of one of them.
void writeMonth(TDM& dm, const QString& monthYear, const QString& company = {},
                const QString& product = {});
// The stored start time is later than the stored end time (compared as text): the detailed
// reports then read the daily window over midnight.
bool overMidnight(TDM& dm);

} // namespace ReportFilterRow
