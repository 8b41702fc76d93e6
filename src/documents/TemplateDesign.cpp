/*
 * Opens the report designer on the ticket or the waybill template, giving it the same two ticket
 * data sets the printing uses, so the layout can be edited against the last printed record and the
 * header lines; the menu entries take the tables from the data module and the paths from the
 * default templates.
 */
#include "TemplateDesign.h"

#include "data/DefaultTemplates.h"
#include "TicketPrinting.h"
#include "platform/print/ReportDesigner.h"

namespace documents {

bool designTemplate(const QString& templatePath, Dataset& fisBaslik, Dataset& fisBilgileri,
                    QWidget* parent) {
    // ticketReportData opens both tables first if they are closed, so the preview has rows to
    // show.
    const report::ReportData data = ticketReportData(fisBaslik, fisBilgileri);
    return report::ReportDesigner::open(templatePath, data, parent);
}

bool designTicket(QWidget* parent) {
    const PrintTables tables = dataModuleTables();
    return designTemplate(ticketTemplatePath(), tables.fisBaslik, tables.fisBilgileri, parent);
}

bool designWaybill(QWidget* parent) {
    const PrintTables tables = dataModuleTables();
    return designTemplate(waybillTemplatePath(), tables.fisBaslik, tables.fisBilgileri, parent);
}

} // namespace documents
