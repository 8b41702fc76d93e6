#pragma once

#include "platform/report/ReportEngine.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace report {

// Where a prepared report goes when it is printed. The print sequences take one, so a site
// (or a test) can print into PDF files instead of the spooler.
class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    // Prints on `printerName`; an empty name means the report's own printer, else the
    // system's default printer. True when printing took place; a failure has been told to the
    // operator (a printer that does not exist is never replaced by another one).
    virtual bool print(const PreparedReport& report, const QString& printerName,
                       QWidget* parent = nullptr) = 0;
};

// The system spooler (CUPS, the Windows spooler) through QPrinter. A template that asks for
// the printer first shows the system's print dialog, unless a test answers it instead.
class SpoolerPrintBackend : public PrintBackend {
public:
    // While scripted, the print dialog is not shown and is answered with `accept`.
    static void scriptPrintDialog(bool accept);
    static void releasePrintDialog();

    bool print(const PreparedReport& report, const QString& printerName,
               QWidget* parent = nullptr) override;
};

// Each print becomes <folder>/<printer>-<n>.pdf ("varsayilan" for the default printer).
class PdfFolderPrintBackend : public PrintBackend {
public:
    explicit PdfFolderPrintBackend(QString folder) : dir(std::move(folder)) {}
    bool print(const PreparedReport& report, const QString& printerName,
               QWidget* parent = nullptr) override;
    const QStringList& written() const { return files; }

private:
    QString dir;
    QStringList files;
};

} // namespace report
