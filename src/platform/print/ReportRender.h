#pragma once

#include "platform/report/ReportEngine.h"

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

// Drawing prepared pages: the same code for printers, PDF files, the preview and the designer.
namespace report {

// The paper of a page setup, without margins: the engine places texts from the paper's edge.
QPageLayout pageLayout(const PageSetup& page);

// `pxPerMm`: device units per millimetre in the painter's current coordinates.
void paintItem(QPainter& painter, const PreparedItem& item, double pxPerMm);
void paintPage(QPainter& painter, const PreparedPage& page, double pxPerMm);

// Draws every page on a printer or PDF writer already set up with pageLayout(); false when
// the device refused to start (the painter could not begin) or to finish.
bool paintReport(QPagedPaintDevice& device, const PreparedReport& report, double resolutionDpi);

// Throw PlatformError when the file cannot be written.
void exportPdf(const PreparedReport& report, const QString& path);
void exportHtml(const PreparedReport& report, const QString& path);

} // namespace report
