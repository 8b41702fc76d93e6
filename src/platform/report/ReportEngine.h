#pragma once

#include "ReportData.h"
#include "ReportTemplate.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>

// Preparing a report: the template's bands laid out over the rows of its data, page by page,
// into positioned texts that any output (printer, PDF, HTML, preview) draws the same way.
namespace report {

struct PreparedItem {
    QRectF rect; // mm from the paper's top-left corner
    QString text;
    QString fontFamily;
    double fontSize = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft;
    int frame = NoFrame;
    // On character pages: the width of one column (mm); the font is fitted to it, so the
    // n-th character lands in the n-th column as on a dot-matrix printer.
    double gridColumnWidth = 0;
};

// A text object's font, alignment and frame on a page (the page's font where it has none;
// on character pages the column width). Position and text are the caller's.
PreparedItem styledItem(const TextObject& object, const PageSetup& page);

struct PreparedPage {
    QList<PreparedItem> items;
    // The texts of the page, in the order laid out (for checks and plain-text views).
    QStringList texts() const;
};

struct PreparedReport {
    QString title;
    PageSetup page;
    QList<PreparedPage> pages;
};

// Default display of a value, then the display format: "%W.Dn" is a number with thousands
// separators and D decimals, "%W.Df" without separators; Turkish separators ("1.234,50").
// Dates show as dd.MM.yyyy (with hh:mm:ss when the time is not midnight), or by a format
// that is a date pattern ("dd.MM.yy": dd day, MM month, yy or yyyy year, hh:mm:ss time).
QString formatValue(const QVariant& value, ValueKind kind, const QString& format);

// Lays out `tmpl` over `data`. A data band reads the rows of its dataset; a band naming a
// dataset that is not there throws PlatformError. An empty template gives one blank page.
// `now` is what [Date] and [Time] show.
PreparedReport prepare(const ReportTemplate& tmpl, const ReportData& data,
                       const QDateTime& now = Clock::now());

} // namespace report
