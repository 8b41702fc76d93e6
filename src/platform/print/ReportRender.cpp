/*
 * Turns a prepared report, whose items are placed in millimetres, into drawing on any paint device
 * or into an HTML file. pageLayout gives the exact paper size with no margins. paintReport opens
 * one painter on a paged device and draws each page through paintPage and paintItem, scaling
 * millimetres by the device resolution divided by 25.4. itemFont converts each item's point size
 * into device units and, on a character grid, stretches the font so one character spans one grid
 * column. exportPdf drives the same path into a QPdfWriter at 600 dpi. exportHtml writes
 * absolutely positioned elements in millimetres instead.
 */
#include "ReportRender.h"

#include "platform/Errors.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

// ExactMatch keeps a custom paper size such as 80 x 200 mm instead of snapping it to the nearest
// standard size. The orientation is always Portrait; width and height are taken as given.
QPageLayout pageLayout(const PageSetup& page) {
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {
// A null device falls back to 96 dpi.
QFont itemFont(const PreparedItem& item, QPaintDevice* device, double pxPerMm) {
    QFont font(item.fontFamily);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    font.setUnderline(item.underline);
    const double dpi = device ? device->logicalDpiY() : 96.0;
    // The wanted glyph size in device units, given as points of this device.
    const double pixels = item.fontSize / 72.0 * 25.4 * pxPerMm;
    // Turns device pixels back into points for this device. At 600 dpi pxPerMm is 23.62, so a 10
    // pt item needs 10 / 72 * 25.4 * 23.62 = 83.3 px. On a device with a logical dpi of 600 that
    // is 10 pt; on a 96 dpi device it is 62.5 pt. The floor of 0.1 keeps a zero or negative size
    // from reaching setPointSizeF.
    font.setPointSizeF(std::max(0.1, pixels * 72.0 / dpi));
    // On a character grid the width of 'M' is scaled to one column. For example, a 2.54 mm column
    // at 23.62 px/mm is 60 px; an advance of 40 px scales the point size by 1.5. A zero advance
    // leaves the size unchanged.
    if (item.gridColumnWidth > 0) {
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        const QFontMetricsF metrics(font, device);
        const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
        if (advance > 0)
            font.setPointSizeF(font.pointSizeF() * item.gridColumnWidth * pxPerMm / advance);
    }
    return font;
}
} // namespace

void paintItem(QPainter& painter, const PreparedItem& item, double pxPerMm) {
    // The item's rectangle in millimetres, scaled to device units.
    const QRectF r(item.rect.x() * pxPerMm, item.rect.y() * pxPerMm, item.rect.width() * pxPerMm,
                   item.rect.height() * pxPerMm);
    if (item.frame != NoFrame) {
        QPen pen(Qt::black);
        pen.setWidthF(0.2 * pxPerMm);
        painter.setPen(pen);
        if (item.frame & FrameLeft) painter.drawLine(r.topLeft(), r.bottomLeft());
        if (item.frame & FrameTop) painter.drawLine(r.topLeft(), r.topRight());
        if (item.frame & FrameRight) painter.drawLine(r.topRight(), r.bottomRight());
        if (item.frame & FrameBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
    // Frame-only items stop here, so no font is built for them.
    if (item.text.isEmpty()) return;
    painter.setPen(Qt::black);
    painter.setFont(itemFont(item, painter.device(), pxPerMm));
    // Text longer than its box is not cut: it runs on, as on the printed forms.
    painter.drawText(r, int(item.align) | Qt::AlignTop | Qt::TextDontClip, item.text);
}

void paintPage(QPainter& painter, const PreparedPage& page, double pxPerMm) {
    for (const PreparedItem& item : page.items)
        paintItem(painter, item, pxPerMm);
}

// Returns false when the painter cannot begin, when the device refuses a new page, or when ending
// the painter fails. A new page is requested only between pages, so N pages give N - 1 newPage
// calls. A report with no pages still begins and ends the painter.
bool paintReport(QPagedPaintDevice& device, const PreparedReport& report, double resolutionDpi) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double pxPerMm = resolutionDpi / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        // The painter is ended before the early return, so the device is not left mid-document.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, report.pages[i], pxPerMm);
    }
    return painter.end();
}

// The inner block destroys the writer before the throw, so the failed file is finished first.
// Returning from inside the block reports success.
void exportPdf(const PreparedReport& report, const QString& path) {
    {
        QPdfWriter writer(path);
        // 600 dpi gives 23.62 device units per millimetre for paintReport.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("tarti"));
        writer.setTitle(report.title);
        writer.setPageLayout(pageLayout(report.page));
        if (paintReport(writer, report, writer.resolution())) return;
    }
    throw PlatformError(QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
}

namespace {
// Formats millimetres for CSS with two decimals, e.g. 12.5 becomes "12.50mm".
QString css(double mm) {
    return QString::number(mm, 'f', 2) + QStringLiteral("mm");
}
} // namespace

// The whole document is built in memory first. Each page becomes a fixed-size box, and each item
// becomes an absolutely positioned element inside it, using the same millimetre coordinates as the
// painted output. Titles, font families and texts are HTML-escaped.
void exportHtml(const PreparedReport& report, const QString& path) {
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
            report.title.toHtmlEscaped() + QStringLiteral("</title>\n<style>\n");
    // The border and margin exist only on screen. The print media rule removes them, and
    // page-break-after keeps one report page per printed sheet. white-space:pre keeps runs of
    // spaces as the engine laid them out.
    html += QStringLiteral(".page{position:relative;width:%1;height:%2;margin:8px auto;"
                           "border:1px solid #bbb;page-break-after:always;background:#fff}\n"
                           ".t{position:absolute;white-space:pre;line-height:1.15}\n"
                           "@media print{.page{border:none;margin:0}}\n</style></head><body>\n")
                .arg(css(report.page.width), css(report.page.height));
    for (const PreparedPage& page : report.pages) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (const PreparedItem& item : page.items) {
            // Grid items add monospace as a fallback family. The font size is written in points
            // straight from the item, with no device scaling.
            QString style =
                QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5'%6;"
                               "font-size:%7pt")
                    .arg(css(item.rect.x()), css(item.rect.y()), css(item.rect.width()),
                         css(item.rect.height()), item.fontFamily.toHtmlEscaped(),
                         item.gridColumnWidth > 0 ? QStringLiteral(",monospace") : QString(),
                         QString::number(item.fontSize, 'f', 1));
            if (item.bold) style += QStringLiteral(";font-weight:bold");
            if (item.italic) style += QStringLiteral(";font-style:italic");
            if (item.underline) style += QStringLiteral(";text-decoration:underline");
            // Both tests can match; the centre rule comes later in the style, so it wins in CSS.
            if (item.align & Qt::AlignRight) style += QStringLiteral(";text-align:right");
            if (item.align & Qt::AlignHCenter) style += QStringLiteral(";text-align:center");
            // Bit i of the frame value selects sides[i], so left, top, right and bottom are bits 0
            // to 3.
            const char* sides[] = {"left", "top", "right", "bottom"};
            for (int i = 0; i < 4; ++i)
                if (item.frame & (1 << i))
                    style +=
                        QStringLiteral(";border-%1:0.2mm solid #000").arg(QLatin1String(sides[i]));
            html += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n")
                        .arg(style, item.text.toHtmlEscaped());
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // write or commit leaves any existing file unchanged and throws with the file's error text.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit())
        throw PlatformError(
            QStringLiteral("HTML dosyası yazılamadı: %1 (%2)").arg(path, file.errorString()));
}

} // namespace report
