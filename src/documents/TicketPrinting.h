#pragma once

#include "platform/print/PrintBackend.h"
#include "platform/report/ReportData.h"

#include <QString>
#include <memory>

class Dataset;
class QWidget;

// The ticket and waybill print sequence that runs after every saved weighing and for the
// reprints: fill the one-row print feed `FisBilgileri` from the record, print the ticket
// (repeating on request, with the reverse paper feed of printer model 2), then offer the
// waybill when the site wants one.
namespace documents {

// The tables the sequence reads and writes.
struct PrintTables {
    Dataset& fisBilgileri; // the one-row feed, overwritten with the record
    Dataset& fisBaslik;    // the three header lines
    Dataset& yazici;       // "Yazici No": 2 sends the reverse feed after each ticket
    Dataset& irsaliye;     // "No": 1 offers a waybill
};

// The data module's tables.
PrintTables dataModuleTables();

// The two report data sets every ticket and waybill template sees:
// "frxDBDatasetFisBaslik" and "frxDBDatasetFisBilgileri".
report::ReportData ticketReportData(Dataset& fisBaslik, Dataset& fisBilgileri);

// The 25 fields of the feed in the order they are written.
const QStringList& feedFields();

// How the printer is chosen: the named queues "Fis" and "irsaliye" after a save; the
// template's own printer (or the system default) for the reprints.
enum class Printers { Named, TemplateDefault };

class TicketPrinting {
public:
    TicketPrinting(PrintTables tables, report::PrintBackend& backend, QString reportDir,
                   QWidget* parent = nullptr);

    // Runs the whole sequence for the current row of `record` (a row of `SrgTarti1`,
    // `SrgTarti2` or another list with the weighing's columns). Errors of the data layer or
    // of the raw printer port throw PlatformError; then the rest of the sequence does not run.
    void run(const Dataset& record, Printers printers);

    // Step one alone: `FisBilgileri` holds the record afterwards (posted and reopened).
    void fillFeed(const Dataset& record);

private:
    bool printDocument(const QString& templateFile, const QString& printerName);
    void sendReverseFeed();

    PrintTables tables;
    report::PrintBackend& backend;
    QString reportDir;
    QWidget* parent;
};

// The reverse paper feed of printer model 2: ESC j 200 followed by CR LF, three times.
QByteArray reverseFeedBytes();

// The backend used by printTicketAndWaybill(): the system spooler unless replaced (a site
// printing into PDF files, or the tests of the screens).
report::PrintBackend& printBackend();
void setPrintBackend(std::shared_ptr<report::PrintBackend> backend);

// The one call for every screen: the sequence over the data module's tables, with the
// templates of the data root's report folder.
void printTicketAndWaybill(const Dataset& record, Printers printers, QWidget* parent = nullptr);

} // namespace documents
