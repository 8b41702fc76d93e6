/*
 * Drives TicketPrinting::run over a PrintFixture's tables, with a PdfFolderPrintBackend that
 * records each printed document as a PDF file in a folder and a Messages script that answers the
 * YAZICI questions in turn. Each test then reads back what the run left behind: the questions and
 * errors shown, the names of the files the backend wrote, the bytes in the raw port file and the
 * contents of the FisBilgileri feed. init scripts an empty answer list before each test function
 * and data row, so answers from one case are not used by the next.
 */
#include "PrintFixture.h"
#include "platform/Errors.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/Messages.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using documents::Printers;
using documents::TicketPrinting;

namespace {
const QString kRepeatTicket = QStringLiteral("Tekrar Kantar Fişi Yazdırmak İstiyormusunuz?");
const QString kWaybill = QStringLiteral("İrsaliye Yazdırmak İstiyormusunuz?");
const QString kRepeatWaybill = QStringLiteral("Tekrar İrsaliye Yazdırmak İstiyormusunuz?");

// Keeps only questions titled YAZICI, in the order shown, so the result compares directly with a
// row's expected question list.
QStringList questionsShown() {
    QStringList texts;
    for (const Messages::Shown& s : Messages::shown())
        if (s.kind == Messages::Kind::Question && s.title == QLatin1String("YAZICI"))
            texts << s.text;
    return texts;
}

// Counts error messages of any title; each failed print is expected to show one.
int errorsShown() {
    int n = 0;
    for (const Messages::Shown& s : Messages::shown())
        if (s.kind == Messages::Kind::Error) ++n;
    return n;
}

// Drops the folder part so the expected names do not depend on the temporary root.
QStringList fileNames(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths)
        names << QFileInfo(p).fileName();
    return names;
}

using Answers = QList<QMessageBox::StandardButton>;
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
} // namespace

class TicketPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::script(); }
    void questionOrder_data();
    void questionOrder();
    void feedHoldsExactlyThePrintedRecord();
    void unusablePortStopsBeforeTheWaybill();
    void missingTemplatePrintsAnEmptyPage();
    void carriedTemplatesAreInstalledOnceAndReadTheFeed();
};

// Each row sets the Yazici No and irsaliye No settings, whether printing succeeds, the printer
// choice and the scripted answers, and lists the questions, written files and feeds expected. In
// these rows a waybillSwitch of 1 makes the waybill question follow the ticket and 2 leaves it
// out, and model 2 writes one feed after each ticket. For example, "waybill printed twice" answers
// No to the repeat-ticket question, then Yes, Yes, No to the waybill and its repeats, giving
// Fis-1, irsaliye-2 and irsaliye-3 and no feed under model 1.
void TicketPrintingTest::questionOrder_data() {
    QTest::addColumn<int>("printerModel");
    QTest::addColumn<int>("waybillSwitch");
    QTest::addColumn<bool>("printingWorks");
    QTest::addColumn<bool>("named");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<int>("feeds");

    QTest::newRow("one ticket, no waybill wanted")
        << 1 << 2 << true << true << Answers{No} << QStringList{kRepeatTicket}
        << QStringList{"Fis-1.pdf"} << 0;
    QTest::newRow("repeat with model 2 feeds after every ticket")
        << 2 << 2 << true << true << Answers{Yes, Yes, No}
        << QStringList{kRepeatTicket, kRepeatTicket, kRepeatTicket}
        << QStringList{"Fis-1.pdf", "Fis-2.pdf", "Fis-3.pdf"} << 3;
    QTest::newRow("waybill printed twice")
        << 1 << 1 << true << true << Answers{No, Yes, Yes, No}
        << QStringList{kRepeatTicket, kWaybill, kRepeatWaybill, kRepeatWaybill}
        << QStringList{"Fis-1.pdf", "irsaliye-2.pdf", "irsaliye-3.pdf"} << 0;
    QTest::newRow("waybill declined")
        << 2 << 1 << true << true << Answers{No, No} << QStringList{kRepeatTicket, kWaybill}
        << QStringList{"Fis-1.pdf"} << 1;
    // With Printers::TemplateDefault the files are named varsayilan instead of Fis or irsaliye,
    // while the counter still runs from 1 to 2.
    QTest::newRow("reprint uses the default printer")
        << 1 << 1 << true << false << Answers{No, Yes, No}
        << QStringList{kRepeatTicket, kWaybill, kRepeatWaybill}
        << QStringList{"varsayilan-1.pdf", "varsayilan-2.pdf"} << 0;
    // Printing that does not take place counts as No: no repeat question, yet the feed of
    // model 2 still follows and the waybill is still offered (and fails the same way).
    QTest::newRow("printing not taking place")
        << 2 << 1 << false << true << Answers{Yes} << QStringList{kWaybill} << QStringList{} << 1;
}

void TicketPrintingTest::questionOrder() {
    QFETCH(int, printerModel);
    QFETCH(int, waybillSwitch);
    QFETCH(bool, printingWorks);
    QFETCH(bool, named);
    QFETCH(Answers, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, printed);
    QFETCH(int, feeds);

    PrintFixture f;
    f.setSetting(*f.yazici, "Yazici No", printerModel);
    f.setSetting(*f.irsaliye, "No", waybillSwitch);
    const QString port = f.useRawPortFile();
    // A folder below a plain file cannot be made: every print fails there.
    QFile blocker(f.root.filePath("blocker"));
    blocker.open(QIODevice::WriteOnly);
    report::PdfFolderPrintBackend backend(printingWorks ? f.root.filePath("out")
                                                        : f.root.filePath("blocker/out"));
    Messages::script(answers);

    TicketPrinting(f.tables(), backend, DataRoot::reportDir())
        .run(f.completedWeighing(), named ? Printers::Named : Printers::TemplateDefault);

    QCOMPARE(questionsShown(), questions);
    QCOMPARE(fileNames(backend.written()), printed);
    // Each failed print shows one error; a first answer of Yes goes to the waybill question and
    // adds a second failing print, so the row answering {Yes} expects 2 and a No would give 1.
    QCOMPARE(errorsShown(), printingWorks ? 0 : (answers.value(0) == Yes ? 2 : 1));
    QFile portFile(port);
    QVERIFY(portFile.open(QIODevice::ReadOnly));
    // The port file must exist even when nothing was fed: repeated(0) is empty, so rows with no
    // feed expect an empty file that still opens.
    QCOMPARE(portFile.readAll(), documents::reverseFeedBytes().repeated(feeds));
}

// One TicketPrinting instance runs twice, first on an open weighing and then on a completed one,
// to show that the FisBilgileri table is refilled with just the record being printed rather than
// added to.
void TicketPrintingTest::feedHoldsExactlyThePrintedRecord() {
    PrintFixture f;
    report::PdfFolderPrintBackend backend(f.root.filePath("out"));
    TicketPrinting printing(f.tables(), backend, DataRoot::reportDir());
    // Counts through the fixture's SQL connection, so it sees the stored rows rather than what the
    // feed dataset shows.
    auto countRows = [&] {
        QSqlQuery q = f.connection->query("SELECT COUNT(*) FROM \"FisBilgileri\"");
        q.next();
        return q.value(0).toInt();
    };

    Messages::script({No});
    printing.run(f.openWeighing(), Printers::Named);
    QCOMPARE(countRows(), 1);
    Dataset& feed = *f.fisBilgileri;
    QCOMPARE(feed.integer("Fis No"), 17);
    QCOMPARE(feed.text("Firma Adi"), QString("ŞAHİN İNŞAAT"));
    QCOMPARE(feed.text("Mamul Adi"), QString("KUM"));
    QCOMPARE(feed.dateTime("Giris Tarihi").date(), QDate(2026, 12, 13));
    QCOMPARE(feed.integer("Giris Tartisi"), 14250);
    QCOMPARE(feed.text("Vergi No"), QString("1234567890"));
    // A first weighing: no exit date, time, weight or net weight on its ticket.
    QVERIFY(feed.isNull("Cikis Tarihi") && feed.isNull("Cikis Tartisi") && feed.isNull("Net"));
    // When pdfLayoutText returns empty the layout check is skipped; otherwise the line carrying
    // the "Çıkış" label must end at its colon, with no value printed after it.
    const QString firstTicket = pdfLayoutText(backend.written().last());
    if (!firstTicket.isEmpty()) {
        const QString exitLine = firstTicket.split('\n').filter("Çıkış").value(0);
        QVERIFY2(exitLine.trimmed().endsWith(":"), qPrintable(exitLine));
    }

    Messages::script({No});
    printing.run(f.completedWeighing(), Printers::Named);
    QCOMPARE(countRows(), 1);
    QCOMPARE(feed.integer("Fis No"), 18);
    QCOMPARE(feed.text("Firma Adi"), QString("ÖZ BETON"));
    QCOMPARE(feed.dateTime("Cikis Tarihi").date(), QDate(2026, 12, 13));
    QCOMPARE(feed.integer("Cikis Tartisi"), 31500);
    QCOMPARE(feed.integer("Net"), 19500);
    QCOMPARE(feed.text("ElOtoT2"), QString("ELLE"));
    // Nothing of the earlier record is left behind.
    QVERIFY(feed.isNull("Vergi No"));
    QVERIFY(feed.isNull("Irsaliye No"));
}

// Model 2 needs a feed after the ticket, but the port path lies under a folder "yok" that is never
// created, so the run throws a PlatformError naming the port. Only the repeat-ticket question is
// shown, the scripted Yes meant for the waybill question is never used, one PDF was written and no
// port file appears.
void TicketPrintingTest::unusablePortStopsBeforeTheWaybill() {
    PrintFixture f;
    f.setSetting(*f.yazici, "Yazici No", 2);
    f.setSetting(*f.irsaliye, "No", 1);
    const QString port = f.root.filePath("yok/lpt1");
    SiteSettings::setValue("printer/rawPort", port);
    report::PdfFolderPrintBackend backend(f.root.filePath("out"));
    Messages::script({No, Yes});
    try {
        TicketPrinting(f.tables(), backend, DataRoot::reportDir())
            .run(f.completedWeighing(), Printers::Named);
        QFAIL("the port error was not raised");
    } catch (const PlatformError& e) {
        QVERIFY2(e.text.contains(port), qPrintable(e.text));
    }
    QCOMPARE(questionsShown(), QStringList{kRepeatTicket});
    QCOMPARE(backend.written().size(), 1);
    QVERIFY(!QFile::exists(port));
}

// The QVERIFY asserts the ticket template was there before it is removed; without it the run still
// writes one document, asks the repeat question once and shows no error.
void TicketPrintingTest::missingTemplatePrintsAnEmptyPage() {
    PrintFixture f;
    QVERIFY(QFile::remove(documents::ticketTemplatePath()));
    report::PdfFolderPrintBackend backend(f.root.filePath("out"));
    Messages::script({No});
    TicketPrinting(f.tables(), backend, DataRoot::reportDir())
        .run(f.completedWeighing(), Printers::Named);
    QCOMPARE(backend.written().size(), 1);
    QCOMPARE(questionsShown(), QStringList{kRepeatTicket});
    QCOMPARE(errorsShown(), 0);
}

void TicketPrintingTest::carriedTemplatesAreInstalledOnceAndReadTheFeed() {
    QTemporaryDir dir;
    const QString reportDir = dir.filePath("rapor");
    // installDefaultTemplates returns the paths it wrote: every carried template on the first call
    // into the empty folder, none on the second, since each is already in place.
    QCOMPARE(documents::installDefaultTemplates(reportDir).size(),
             documents::carriedTemplateNames().size());
    QVERIFY(documents::installDefaultTemplates(reportDir).isEmpty());
    // A site's own design stays.
    const QString own = "report 1\nband MasterData height=2\ntext col=1 line=0 width=5 | KENDİ\n";
    QFile ticket(QDir(reportDir).filePath("kantarfisi.fr3"));
    QVERIFY(ticket.open(QIODevice::WriteOnly));
    ticket.write(own.toUtf8());
    ticket.close();
    // With the ticket design overwritten and the waybill design deleted, the next install writes
    // only the missing kantarirsaliye.fr3 and leaves the site's ticket design as written.
    QVERIFY(QFile::remove(QDir(reportDir).filePath("kantarirsaliye.fr3")));
    QCOMPARE(fileNames(documents::installDefaultTemplates(reportDir)),
             QStringList{"kantarirsaliye.fr3"});
    QVERIFY(ticket.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(ticket.readAll()), own);

    // Every field the carried designs show is a column of the feed or of the headers.
    const SourceDef& feed = WeighingSchema::find("FisBilgileri");
    const SourceDef& headers = WeighingSchema::find("FisBaslik");
    // Matches references of the form [Dataset."Field"]; for [frxDBDatasetFisBilgileri."Net"]
    // capture 1 is frxDBDatasetFisBilgileri and capture 2 is Net.
    const QRegularExpression ref(R"re(\[(\w+)\."([^"]+)"\])re");
    for (const char* name : {documents::kTicketTemplate, documents::kWaybillTemplate}) {
        const report::ReportTemplate t =
            report::ReportTemplate::parse(documents::carriedTemplate(name), name);
        int fields = 0;
        for (const report::Band& band : t.bands) {
            for (const report::TextObject& o : band.objects) {
                auto it = ref.globalMatch(o.text);
                while (it.hasNext()) {
                    const auto m = it.next();
                    // Any dataset other than the headers picks the feed here, but the next check
                    // rejects names other than the two known datasets.
                    const SourceDef& def =
                        m.captured(1) == "frxDBDatasetFisBaslik" ? headers : feed;
                    QVERIFY2(m.captured(1) == "frxDBDatasetFisBaslik" ||
                                 m.captured(1) == "frxDBDatasetFisBilgileri",
                             qPrintable(m.captured(1)));
                    QVERIFY2(def.indexOf(m.captured(2)) >= 0, qPrintable(m.captured(2)));
                    ++fields;
                }
            }
        }
        // Each template must yield at least 21 references, so a pattern that matched nothing could
        // not pass with no field checked.
        QVERIFY(fields >= 21);
    }
}

QTEST_MAIN(TicketPrintingTest)
#include "tst_ticket_printing.moc"
