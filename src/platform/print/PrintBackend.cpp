/*
 * Sends a prepared report either to the system spooler through QPrinter or into numbered PDF files
 * in a folder. The spooler path picks the printer name, checks that the system knows it, applies
 * the template's page layout, runs the print dialog or its scripted answer when the page asks for
 * one, and then paints the report. The PDF path derives a file name from the printer name and a
 * running count, and exports into it. Every failure is shown to the operator and returns false.
 */
#include "PrintBackend.h"

#include "ReportRender.h"
#include "platform/Errors.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace report {
namespace {
// Unset: the dialog is shown; set: its scripted answer.
std::optional<bool> scriptedDialogAnswer;
} // namespace

// The answer is process-wide, shared by every SpoolerPrintBackend, and holds for all later prints
// until releasePrintDialog clears it.
void SpoolerPrintBackend::scriptPrintDialog(bool accept) {
    scriptedDialogAnswer = accept;
}

void SpoolerPrintBackend::releasePrintDialog() {
    scriptedDialogAnswer.reset();
}

bool SpoolerPrintBackend::print(const PreparedReport& report, const QString& printerName,
                                QWidget* parent) {
    // Names are tried in order: the argument, the template page's printer, then the system
    // default. Only the default case can fall through to "no printer".
    QString name = printerName.isEmpty() ? report.page.printer : printerName;
    if (name.isEmpty()) {
        name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty()) {
            Messages::error(QStringLiteral("Tanımlı bir yazıcı bulunamadı. Yazdırma yapılmadı."),
                            parent);
            return false;
        }
    } else if (!QPrinterInfo::availablePrinterNames().contains(name)) {
        Messages::error(QStringLiteral("\"%1\" adlı yazıcı bulunamadı. Yazdırma yapılmadı.\n"
                                       "Bu adla bir yazıcı tanımlayın.")
                            .arg(name),
                        parent);
        return false;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (!printer.isValid()) {
        Messages::error(
            QStringLiteral("\"%1\" adlı yazıcı kullanılamıyor. Yazdırma yapılmadı.").arg(name),
            parent);
        return false;
    }
    printer.setDocName(report.title.isEmpty() ? QStringLiteral("tarti") : report.title);
    // Full-page mode puts the origin at the paper's corner, so the page layout's margins are the
    // only ones applied.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report.page));
    if (report.page.printDialog) {
        if (scriptedDialogAnswer) {
            // A scripted refusal returns false silently, just as cancelling the real dialog does.
            if (!*scriptedDialogAnswer) return false;
        } else {
            QPrintDialog dialog(&printer, parent);
            if (dialog.exec() != QDialog::Accepted) return false;
        }
    }
    if (!paintReport(printer, report, printer.resolution())) {
        Messages::error(QStringLiteral("\"%1\" yazıcısına yazdırılamadı.").arg(name), parent);
        return false;
    }
    return true;
}

bool PdfFolderPrintBackend::print(const PreparedReport& report, const QString& printerName,
                                  QWidget* parent) {
    const QString name = !printerName.isEmpty()           ? printerName
                         : !report.page.printer.isEmpty() ? report.page.printer
                                                          : QStringLiteral("varsayilan");
    // The number counts every file this instance has written, whatever the printer: after
    // "A-1.pdf", a print to B gives "B-2.pdf".
    const QString path =
        QDir(dir).filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(files.size() + 1));
    try {
        if (!QDir().mkpath(dir))
            throw PlatformError(QStringLiteral("Klasör oluşturulamadı: %1").arg(dir));
        exportPdf(report, path);
    } catch (const PlatformError& e) {
        Messages::error(e.text, parent);
        return false;
    }
    // The path is recorded only after a successful export, so a failure does not advance the
    // count.
    files << path;
    return true;
}

} // namespace report
