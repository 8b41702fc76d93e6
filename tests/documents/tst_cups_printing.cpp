#include "Availability.h"
#include "PrintFixture.h"
#include "platform/print/PrintBackend.h"
#include "platform/ui/Messages.h"

#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QtTest>

// Prints the carried ticket and waybill through the real spooler to the queues "Fis" and
// "irsaliye" (scripts/cups-test.sh makes them store each job's PDF in TARTI_TEST_CUPS_OUT),
// then reads where each header line and field landed on the paper. Without the queues
// (TARTI_TEST_CUPS unset) that part is skipped.
class CupsPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ticketAndWaybillReachTheirQueues();
    void unknownPrinterIsReportedNotReplaced();

private:
    QString out;
    QString waitForJob(const QString& queue, const QStringList& before);
    bool queuesReady() const;
};

void CupsPrintingTest::initTestCase() {
    if (!qEnvironmentVariableIsEmpty("TARTI_TEST_CUPS"))
        out = qEnvironmentVariable("TARTI_TEST_CUPS_OUT");
}

bool CupsPrintingTest::queuesReady() const {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    return !out.isEmpty() && printers.contains("Fis") && printers.contains("irsaliye");
}

QString CupsPrintingTest::waitForJob(const QString& queue, const QStringList& before) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        const QStringList now = QDir(out).entryList({queue + "-job*.pdf"}, QDir::Files, QDir::Time);
        for (const QString& name : now)
            if (!before.contains(name)) return QDir(out).filePath(name);
        QTest::qWait(100);
    }
    return {};
}

void CupsPrintingTest::ticketAndWaybillReachTheirQueues() {
    TARTI_REQUIRE(queuesReady(),
                  "no CUPS queues Fis and irsaliye (scripts/cups-test.sh, run by test.sh as root)");
    PrintFixture f;
    f.setSetting(*f.irsaliye, "No", 1);
    const QStringList before = QDir(out).entryList({"*.pdf"}, QDir::Files);
    report::SpoolerPrintBackend spooler;
    Messages::script({QMessageBox::No, QMessageBox::Yes, QMessageBox::No});
    documents::TicketPrinting(f.tables(), spooler, DataRoot::reportDir())
        .run(f.completedWeighing(), documents::Printers::Named);
    for (const Messages::Shown& s : Messages::shown())
        QVERIFY2(s.kind == Messages::Kind::Question, qPrintable(s.text));

    const QString ticket = waitForJob("Fis", before);
    QVERIFY2(!ticket.isEmpty(), "no job reached the queue Fis");
    // The layout text shows the lines in the ticket's order, each whole (blank lines between
    // them are the tool's guess, so exact places come from the word boxes below).
    const QStringList lines = pdfLayoutText(ticket).split('\n');
    const QStringList inOrder = {"ACAR KUM OCAKLARI",
                                 "MERKEZ MAH. 12",
                                 "TEL 0212 555 00 00",
                                 "KANTAR FİŞİ NO : 18",
                                 "41KL987",
                                 "HASAN",
                                 "12000",
                                 "31500",
                                 "19500",
                                 "ÖZ BETON",
                                 "ÇAKIL",
                                 "AYŞE"};
    int previous = -1;
    for (const QString& text : inOrder) {
        int at = previous + 1;
        while (at < lines.size() && !lines[at].contains(text))
            ++at;
        QVERIFY2(at < lines.size(), qPrintable("missing or out of order: " + text));
        previous = at;
    }
    // Columns: where each word starts on the character grid.
    const QList<PdfWord> words = pdfWords(ticket);
    struct Expect {
        const char* text;
        int line, column;
    };
    const Expect places[] = {
        {"ACAR", 0, 1},      {"MERKEZ", 1, 1},   {"TEL", 2, 1},       {"KANTAR", 4, 1},
        {"18", 4, 18},       {"Plaka", 6, 1},    {"41KL987", 6, 13},  {"Giriş", 6, 39},
        {"12.12.26", 6, 47}, {"Şöför", 7, 1},    {"HASAN", 7, 13},    {"Çıkış", 7, 39},
        {"13.12.26", 7, 47}, {"1.TARTI", 8, 39}, {"12000", 8, 47},    {"2.TARTI", 9, 39},
        {"31500", 9, 47},    {"C", 10, 13},      {"NET", 10, 39},     {"19500", 10, 47},
        {"ÖZ", 11, 13},      {"ÇAKIL", 12, 13},  {"Operatör", 15, 1}, {"AYŞE", 15, 13}};
    for (const Expect& e : places) {
        const GridPlace at = ticketPlace(words, QString::fromUtf8(e.text));
        QVERIFY2(at.line == e.line && at.column == e.column,
                 qPrintable(QString("%1 at line %2 column %3, expected %4/%5")
                                .arg(e.text)
                                .arg(at.line)
                                .arg(at.column)
                                .arg(e.line)
                                .arg(e.column)));
    }

    // The same columns in the layout text, read on the ticket's own pitch (-fixed 7.2 pt:
    // 10 characters per inch); the 2.5 mm margin is the one column before column 1.
    const QStringList fixed = pdfLayoutText(ticket, 7.2).split('\n');
    for (const Expect& e : places) {
        const QString text = QString::fromUtf8(e.text);
        const bool found = std::any_of(fixed.begin(), fixed.end(), [&](const QString& line) {
            return line.mid(e.column, text.size()) == text;
        });
        QVERIFY2(
            found,
            qPrintable(QString("%1 not at column %2 of the layout text").arg(text).arg(e.column)));
    }

    const QString waybill = waitForJob("irsaliye", before);
    QVERIFY2(!waybill.isEmpty(), "no job reached the queue irsaliye");
    // Millimetres from the printable area's corner (10 mm margins); a glyph starts a little
    // below its box's top.
    const QList<PdfWord> w = pdfWords(waybill);
    struct Spot {
        const char* text;
        double left, top;
    };
    const Spot spots[] = {{"ACAR", 1, 1},     {"KANTAR", 85, 20},  {"18", 124, 20},
                          {"Plaka", 1, 30},   {"41KL987", 23, 30}, {"HASAN", 23, 35},
                          {"12000", 104, 43}, {"31500", 104, 48},  {"ELLE", 125, 48},
                          {"NET", 85, 54},    {"19500", 104, 54},  {"ÖZ", 23, 55},
                          {"AYŞE", 23, 75}};
    for (const Spot& s : spots) {
        const auto found = std::find_if(w.begin(), w.end(), [&](const PdfWord& word) {
            return word.text == QString::fromUtf8(s.text);
        });
        QVERIFY2(found != w.end(), s.text);
        QVERIFY2(
            std::abs(found->left - 10 - s.left) < 1.0 && found->top - 10 - s.top > -0.5 &&
                found->top - 10 - s.top < 2.0,
            qPrintable(
                QString("%1 at %2/%3 mm").arg(s.text).arg(found->left - 10).arg(found->top - 10)));
    }
}

// Runs with or without a spooler: an unknown name never falls back to another printer.
void CupsPrintingTest::unknownPrinterIsReportedNotReplaced() {
    const QStringList before =
        out.isEmpty() ? QStringList() : QDir(out).entryList({"*.pdf"}, QDir::Files);
    report::SpoolerPrintBackend spooler;
    Messages::script();
    report::PreparedReport empty;
    empty.pages.append(report::PreparedPage());
    QVERIFY(!spooler.print(empty, "YokBoyleYazici"));
    QCOMPARE(Messages::shown().size(), 1);
    QCOMPARE(Messages::shown()[0].title, QString("UYARI"));
    QVERIFY(Messages::shown()[0].text.contains("\"YokBoyleYazici\" adlı yazıcı bulunamadı"));
    if (!out.isEmpty()) {
        QTest::qWait(500);
        QCOMPARE(QDir(out).entryList({"*.pdf"}, QDir::Files), before);
    }
}

QTEST_MAIN(CupsPrintingTest)
#include "tst_cups_printing.moc"
