/*
 * Prints the ticket and the waybill for one weighing record. The record is first copied into the
 * one-row feed table, because every template reads the feed and the header table rather than the
 * record itself. The ticket is then printed through the current print backend, reprinted while the
 * operator asks for it, and followed by raw bytes on the printer port when the printer setting
 * asks for them. After that the waybill is offered when its setting allows it. The backend lives
 * in one process-wide slot that a screen or test can replace.
 */
#include "TicketPrinting.h"

#include "data/DefaultTemplates.h"
#include "data/TDM.h"
#include "platform/DataRoot.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/SiteSettings.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>

namespace documents {
namespace {

// These queue names are used only with Printers::Named; with TemplateDefault an empty name goes to
// the backend instead.
const QString kTicketPrinter = QStringLiteral("Fis");
const QString kWaybillPrinter = QStringLiteral("irsaliye");

// The record's lists name some columns with Turkish letters; the feed keeps the table's names.
const QHash<QString, QStringList>& columnAliases() {
    // Built once, on first use. Each feed name maps to the other spellings a record may use, tried
    // in the order listed.
    static const QHash<QString, QStringList> aliases{
        {QStringLiteral("Firma Adi"), {QStringLiteral("Firma Adı")}},
        {QStringLiteral("Mamul Adi"), {QStringLiteral("Mamul Adı")}},
        {QStringLiteral("Giris Tarihi"), {QStringLiteral("Giriş Tarihi")}},
        {QStringLiteral("Giris Tartisi"), {QStringLiteral("Giriş Tartısı")}},
        {QStringLiteral("Cikis Tarihi"),
         {QStringLiteral("ÇıkışTarihi"), QStringLiteral("Çıkış Tarihi")}},
        {QStringLiteral("Cikis Tartisi"), {QStringLiteral("Çıkış Tartısı")}},
    };
    return aliases;
}

// The exact feed name is tried first, then the aliases. For example, a record that has only "Çıkış
// Tarihi" fails on "Cikis Tarihi" and on "ÇıkışTarihi" and matches on the third try. A field that
// is null, or found under no name, yields an invalid QVariant.
QVariant recordValue(const Dataset& record, const QString& field) {
    const SourceDef& def = record.definition();
    if (def.indexOf(field) >= 0) return record.isNull(field) ? QVariant() : record.value(field);
    for (const QString& alias : columnAliases().value(field))
        if (def.indexOf(alias) >= 0) return record.isNull(alias) ? QVariant() : record.value(alias);
    return {};
}

// An already open dataset is left as it is.
void ensureOpen(Dataset& dataset) {
    if (!dataset.isOpen()) dataset.open();
}

// Reads the current row's value. An empty table gives 0, which here means no reverse feed and no
// waybill offer.
int settingOf(Dataset& table, const QString& field) {
    ensureOpen(table);
    if (table.isEmpty()) return 0;
    return int(table.integer(field));
}

// The default is the spooler backend. setPrintBackend swaps what this slot points to, and
// printBackend dereferences it.
std::shared_ptr<report::PrintBackend>& backendSlot() {
    static std::shared_ptr<report::PrintBackend> backend =
        std::make_shared<report::SpoolerPrintBackend>();
    return backend;
}

} // namespace

// There are 25 names, in the order fillFeed writes them. Each one is looked up in the record
// through recordValue.
const QStringList& feedFields() {
    static const QStringList fields{
        "Fis No",        "Plaka",         "Sofor",       "Sevk Yeri",    "Firma Kodu",
        "Firma Adi",     "Vergi Dairesi", "Vergi No",    "Adres",        "Mamul Kodu",
        "Mamul Adi",     "Irsaliye No",   "Arac Tipi",   "GC",           "Ucret",
        "Operator",      "Giris Tarihi",  "Giris Saati", "Cikis Tarihi", "Cikis Saati",
        "Giris Tartisi", "Cikis Tartisi", "Net",         "ElOtoT1",      "ElOtoT2"};
    return fields;
}

// The three copies are sent to the port in a single write by sendReverseFeed.
QByteArray reverseFeedBytes() {
    const QByteArray line = QByteArray("\x1B\x6A\xC8\r\n", 5);
    return line + line + line;
}

// The order of the braces follows the members of PrintTables: feed, headers, printer setting,
// waybill setting.
PrintTables dataModuleTables() {
    TDM& dm = TDM::instance();
    return {dm.dataset(QStringLiteral("FisBilgileri")), dm.dataset(QStringLiteral("FisBaslik")),
            dm.dataset(QStringLiteral("Yazici")), dm.dataset(QStringLiteral("Irsaliye"))};
}

// The two names are the ones the templates look up for their data bands.
report::ReportData ticketReportData(Dataset& fisBaslik, Dataset& fisBilgileri) {
    ensureOpen(fisBaslik);
    ensureOpen(fisBilgileri);
    report::ReportData data;
    data.add(QStringLiteral("frxDBDatasetFisBaslik"),
             std::make_shared<report::DatasetSource>(fisBaslik));
    data.add(QStringLiteral("frxDBDatasetFisBilgileri"),
             std::make_shared<report::DatasetSource>(fisBilgileri));
    return data;
}

// The backend is held by reference and is not owned, so it must outlive this object.
TicketPrinting::TicketPrinting(PrintTables t, report::PrintBackend& b, QString dir, QWidget* p)
    : tables(t), backend(b), reportDir(std::move(dir)), parent(p) {}

void TicketPrinting::fillFeed(const Dataset& record) {
    Dataset& feed = tables.fisBilgileri;
    ensureOpen(feed);
    // The feed keeps exactly one row: it is overwritten, and made only when it is missing.
    feed.editSingleRow();
    // On any failure while writing or posting, the edit is cancelled before rethrowing, so the
    // feed is not left in edit state. The close and open below run only after a successful post.
    try {
        for (const QString& field : feedFields())
            feed.setValue(field, recordValue(record, field));
        feed.post();
    } catch (...) {
        feed.cancel();
        throw;
    }
    feed.close();
    feed.open();
}

// Returns the backend's result; run asks about a reprint only when this is true.
bool TicketPrinting::printDocument(const QString& templateFile, const QString& printerName) {
    // Loaded for every pass, so a template saved in the designer counts from the next print.
    const report::ReportTemplate layout =
        report::ReportTemplate::load(QDir(reportDir).filePath(templateFile));
    const report::PreparedReport prepared =
        report::prepare(layout, ticketReportData(tables.fisBaslik, tables.fisBilgileri));
    return backend.print(prepared, printerName, parent);
}

// Writes straight to the port named in the site settings and bypasses the report backend. Every
// failure throws, which in run ends the ticket loop and skips the waybill.
void TicketPrinting::sendReverseFeed() {
    const QString port = SiteSettings::rawPrinterPort();
    QFile device(port);
    // ExistingOnly: a missing port must not become a regular file that swallows the bytes.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly |
                     QIODevice::Unbuffered))
        throw PlatformError(QStringLiteral("Yazıcı portu açılamadı: %1\n%2\n"
                                           "Kağıt geri sarılamadı; irsaliye yazdırılmayacak.")
                                .arg(port, device.errorString()));
    const QByteArray bytes = reverseFeedBytes();
    // A short write counts as a failure, even though the partial bytes have already reached the
    // port.
    if (device.write(bytes) != bytes.size())
        throw PlatformError(
            QStringLiteral("Yazıcı portuna yazılamadı: %1\n%2").arg(port, device.errorString()));
    device.close();
}

void TicketPrinting::run(const Dataset& record, Printers printers) {
    // A closed or empty record stops here, before the feed is touched.
    if (!record.isOpen() || record.isEmpty()) {
        Messages::error(QStringLiteral("Yazdırılacak kayıt yok."), parent);
        return;
    }
    fillFeed(record);
    const bool named = printers == Printers::Named;

    bool again = false;
    // The ticket is printed at least once. A failed or declined print ends the loop without
    // asking.
    do {
        const bool printed =
            printDocument(QLatin1String(kTicketTemplate), named ? kTicketPrinter : QString());
        again =
            printed && Messages::printerQuestion(
                           QStringLiteral("Tekrar Kantar Fişi Yazdırmak İstiyormusunuz?"), parent);
        // This runs on every pass, after the question is answered and whether or not the print
        // succeeded. The setting is read again on each pass.
        if (settingOf(tables.yazici, QStringLiteral("Yazici No")) == 2) sendReverseFeed();
    } while (again);

    // Any value other than 1, including the 0 of an empty table, ends the sequence without a
    // waybill.
    if (settingOf(tables.irsaliye, QStringLiteral("No")) != 1) return;
    bool yes =
        Messages::printerQuestion(QStringLiteral("İrsaliye Yazdırmak İstiyormusunuz?"), parent);
    // Unlike the ticket, the waybill prints only after a yes. A false from the print ends the
    // loop.
    while (yes) {
        const bool printed =
            printDocument(QLatin1String(kWaybillTemplate), named ? kWaybillPrinter : QString());
        yes = printed && Messages::printerQuestion(
                             QStringLiteral("Tekrar İrsaliye Yazdırmak İstiyormusunuz?"), parent);
    }
}

// The slot is never null, because setPrintBackend replaces a null argument with a new spooler
// backend.
report::PrintBackend& printBackend() {
    return *backendSlot();
}

void setPrintBackend(std::shared_ptr<report::PrintBackend> backend) {
    // For example, setPrintBackend(nullptr) restores the default spooler.
    backendSlot() = backend ? std::move(backend) : std::make_shared<report::SpoolerPrintBackend>();
}

void printTicketAndWaybill(const Dataset& record, Printers printers, QWidget* parent) {
    // A temporary object serves each call; no state is kept between calls except the backend slot.
    TicketPrinting(dataModuleTables(), printBackend(), DataRoot::reportDir(), parent)
        .run(record, printers);
}

} // namespace documents
