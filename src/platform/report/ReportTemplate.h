#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <Qt>

// A banded report layout, kept as a small readable text file (grammar below). Positions are in the
// page's units: millimetres, or for dot-matrix pages text lines and character columns (column 1 and
// line 0 are the first), so a layout written for a pre-printed form can be nudged one character at
// a time.
/*
The file format, one statement a line ('#' starts a comment line):

  report 1 title="Kantar Fişi"
  page width=210.8 height=148.4 left=2.5 top=4.5 right=0 bottom=0 units=chars cpi=10 lpi=6
       font="Courier New" size=12 printer="" dialog=no
  band MasterData height=16 dataset=frxDBDatasetFisBilgileri
  band GroupHeader height=2 newpage | [frxDBDatasetFBaz1."Firma Adı"]
  text col=1 line=6 width=11 | Plaka
  text left=104 top=30 width=22 height=5 font="Arial" size=13px bold align=right
       format=%2.n frame=b | [frxDBDatasetFisBilgileri."Giris Tarihi"]

(each statement on one line). Options are key=value or a bare flag; values with blanks are
quoted. What follows " | " is the band's group key or the object's text, kept as written;
a line break in it is written \n and a backslash \\. Text objects belong to the band above
them. Character pages use col/line, millimetre pages left/top; width and height are in
the page's units. A font size with "px" is in pixels of 1/96 inch.

Expressions in a text: [dataset."Column"] (the current row of that data set),
[SUM(dataset."Column")], [COUNT()], [MIN(..)], [MAX(..)], [AVG(..)] (over the rows of the
group in a group footer, of the page in the page footer, of the report elsewhere), [Page#],
[TotalPages#], [Date], [Time]. Anything else in brackets is printed as written. A text's
format ("%2.n": thousands separators, no decimals; "%2.2n": two decimals) applies to each
number it shows; any other format is a date pattern for each date it shows: dd day, MM
month, yy or yyyy year, hh, mm, ss the time ("dd.MM.yy" shows 13.12.26, in 8 columns).
*/
namespace report {

enum class Units { Millimetres, Characters };

struct PageSetup {
    double width = 210.0; // mm
    double height = 297.0;
    double marginLeft = 10.0;
    double marginTop = 10.0;
    double marginRight = 10.0;
    double marginBottom = 10.0;
    Units units = Units::Millimetres;
    double cpi = 10.0; // character grid of a dot-matrix page: columns per inch
    double lpi = 6.0;  // lines per inch
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10.0; // points
    QString printer;        // used when the caller names none; empty: the default printer
    bool printDialog = false;

    double columnWidth() const { return 25.4 / cpi; } // mm
    double lineHeight() const { return 25.4 / lpi; }
    double unitWidth() const { return units == Units::Characters ? columnWidth() : 1.0; }
    double unitHeight() const { return units == Units::Characters ? lineHeight() : 1.0; }
    // The x position (in mm from the printable left edge) of a horizontal position in units.
    double xToMm(double x) const {
        return units == Units::Characters ? (x - 1.0) * columnWidth() : x;
    }
    double mmToX(double mm) const {
        return units == Units::Characters ? mm / columnWidth() + 1.0 : mm;
    }
    double printableWidth() const { return width - marginLeft - marginRight; }
    double printableHeight() const { return height - marginTop - marginBottom; }
};

enum Frame { NoFrame = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8 };
// A frame as written in a template: the letters l, t, r, b of its sides ("" for none).
QString frameText(int frame);
// The frame of such a text; `ok` (when given) is false for a letter that names no side, which
// is then passed over.
int parseFrame(const QString& text, bool* ok = nullptr);

struct TextObject {
    QString name;
    double x = 1.0; // units; a column for character pages
    double y = 0.0; // units from the band's top; a line for character pages
    double width = 10.0;
    double height = 1.0;
    QString text;       // literal text with [dataset."Field"], [SUM(dataset."Field")], [COUNT], ...
    QString fontFamily; // empty: the page's font
    double fontSize = 0; // points; 0: the page's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft;
    QString format; // "%2.n", "%2.2n", ... for the numbers the text shows; "dd.MM.yy" for dates
    int frame = NoFrame;
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    MasterData,
    GroupFooter,
    ColumnFooter,
    ReportSummary,
    PageFooter,
};

QString bandKindName(BandKind kind);
bool bandKindFromName(const QString& name, BandKind* kind);
QList<BandKind> allBandKinds();

struct Band {
    BandKind kind = BandKind::MasterData;
    double height = 1.0;  // units
    QString dataset;      // MasterData: the data source whose rows repeat the band
    QString condition;    // GroupHeader: the expression whose change starts a new group
    bool newPage = false; // GroupHeader: each group after the first starts on a new page
    QList<TextObject> objects;
};

struct ReportTemplate {
    QString title;
    PageSetup page;
    QList<Band> bands;

    bool isEmpty() const { return bands.isEmpty(); }

    // Throws PlatformError naming the line when the text is not a template.
    static ReportTemplate parse(const QString& text, const QString& origin = QString());
    QString toText() const;

    // A missing file gives an empty report (nothing is reported); a file that cannot be
    // read or parsed, or is larger than kMaxFileBytes, throws PlatformError naming it.
    static ReportTemplate load(const QString& path);
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    // Written to a temporary file and renamed, so a failed save leaves the old template.
    void save(const QString& path) const;
};

} // namespace report
