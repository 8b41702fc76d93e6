/*
 * Shows a prepared report in a modal dialog built around a QPrintPreviewWidget, with a toolbar for
 * printing, PDF and HTML export, zoom and paging. The preview never stores page images: whenever
 * it regenerates it asks for paintRequested, and the handler repaints every prepared page through
 * paintReport with the same page layout a real printer gets. previewChanged and the two arrow
 * actions keep the page label in step with the widget. The static showModal and showReport helpers
 * create the dialog on the stack and block in exec() until it is closed.
 */
#include "ReportPreview.h"

#include "ReportRender.h"
#include "platform/Errors.h"
#include "platform/ui/Messages.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace report {

ReportPreview::ReportPreview(PreparedReport report, QWidget* parent)
    : QDialog(parent), prepared(std::move(report)) {
    setObjectName(QStringLiteral("ReportPreview"));
    // An empty report title gives the bare caption; otherwise the title is appended after a dash.
    setWindowTitle(prepared.title.isEmpty() ? QStringLiteral("Önizleme")
                                            : QStringLiteral("Önizleme - ") + prepared.title);
    resize(900, 700);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);

    // The preview keeps a pointer to this printer for its whole life, so it is made on the heap
    // and deleted by the destroyed handler below rather than at the end of the constructor.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageLayout(pageLayout(prepared.page));
    view = new QPrintPreviewWidget(printer, this);
    view->setObjectName(QStringLiteral("PreviewPages"));
    layout->addWidget(view, 1);
    connect(this, &QObject::destroyed, this, [printer] { delete printer; });
    // Runs each time the preview regenerates its pages. The full-page flag and paper are set again
    // on the printer it hands in, so previewed pages use exactly the geometry that printReport and
    // exportPdf use.
    connect(view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        target->setFullPage(true);
        target->setPageLayout(pageLayout(prepared.page));
        paintReport(*target, prepared, target->resolution());
    });
    // Regeneration can change the page count, so the label is refreshed whenever the preview
    // reports a change.
    connect(view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);

    bar->addAction(QStringLiteral("Yazdır"), this, &ReportPreview::printReport)
        ->setObjectName(QStringLiteral("ActionPrint"));
    bar->addAction(QStringLiteral("PDF"), this, &ReportPreview::exportPdfFile)
        ->setObjectName(QStringLiteral("ActionPdf"));
    bar->addAction(QStringLiteral("HTML"), this, &ReportPreview::exportHtmlFile)
        ->setObjectName(QStringLiteral("ActionHtml"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Büyüt"), view, [this] { view->zoomIn(); });
    bar->addAction(QStringLiteral("Küçült"), view, [this] { view->zoomOut(); });
    bar->addAction(QStringLiteral("Sayfaya Sığdır"), view, &QPrintPreviewWidget::fitInView);
    bar->addSeparator();
    // Clamped at the first page: on page 1, currentPage() - 1 is 0 and max(1, 0) keeps page 1. The
    // label is updated by hand because moving the page does not regenerate the preview.
    bar->addAction(QStringLiteral("◀"), view, [this] {
        view->setCurrentPage(std::max(1, view->currentPage() - 1));
        updatePageLabel();
    });
    pageLabel = new QLabel(bar);
    bar->addWidget(pageLabel);
    // Clamped at the last page: on page 3 of 3, min(3, 4) stays on page 3.
    bar->addAction(QStringLiteral("▶"), view, [this] {
        view->setCurrentPage(std::min(view->pageCount(), view->currentPage() + 1));
        updatePageLabel();
    });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::accept);
    // Produces the first paintRequested, which fills the pages, and through previewChanged the
    // first label text.
    view->updatePreview();
}

// Counts the prepared pages, not the preview widget's pages.
int ReportPreview::pageCount() const {
    return int(prepared.pages.size());
}

void ReportPreview::updatePageLabel() {
    pageLabel->setText(
        QStringLiteral(" Sayfa %1 / %2 ").arg(view->currentPage()).arg(view->pageCount()));
}

// The constructor takes the report by value, so the dialog works on its own copy; the call returns
// only after the dialog closes.
void ReportPreview::showModal(const PreparedReport& report, QWidget* parent) {
    ReportPreview preview(report, parent);
    preview.exec();
}

void ReportPreview::showReport(const ReportTemplate& layout, const ReportData& data,
                               QWidget* parent) {
    // Lays the template out over the data, then shows the result.
    showModal(prepare(layout, data), parent);
}

// Uses a fresh printer rather than the preview's, so the page setup's named printer is only
// preselected; with no name the system default stays. Cancelling the print dialog does nothing. A
// failed paint shows the name of the printer that was finally chosen.
void ReportPreview::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    if (!prepared.page.printer.isEmpty()) printer.setPrinterName(prepared.page.printer);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(prepared.page));
    printer.setDocName(prepared.title.isEmpty() ? QStringLiteral("tarti") : prepared.title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!paintReport(printer, prepared, printer.resolution()))
        Messages::error(QStringLiteral("Yazdırılamadı: %1").arg(printer.printerName()), this);
}

// Suggests the report title plus .pdf as the file name. An empty path means the user cancelled.
// The PDF is opened in the system viewer only after exportPdf returns without throwing; a
// PlatformError is shown instead and nothing is opened.
void ReportPreview::exportPdfFile() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF olarak kaydet"),
                                                      prepared.title + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    try {
        exportPdf(prepared, path);
    } catch (const PlatformError& e) {
        Messages::error(e.text, this);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Same flow as the PDF export, but the written HTML file is not opened afterwards.
void ReportPreview::exportHtmlFile() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("HTML olarak kaydet"),
                                                      prepared.title + QStringLiteral(".html"),
                                                      QStringLiteral("HTML (*.html *.htm)"));
    if (path.isEmpty()) return;
    try {
        exportHtml(prepared, path);
    } catch (const PlatformError& e) {
        Messages::error(e.text, this);
    }
}

} // namespace report
