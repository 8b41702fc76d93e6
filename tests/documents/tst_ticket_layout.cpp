/*
 * Runs the ticket print sequence once per test, against a backend that keeps each prepared report
 * instead of printing it. printBoth sets up the fixture, queues the message-box answers and runs
 * TicketPrinting on the weighing from completedWeighing. The ticket is the first kept report and
 * the waybill the second. Each expected text is then looked up on its prepared page by text and
 * position: gridBox turns ticket positions into lines and columns, and waybill positions are
 * compared in millimetres from the page margins. init resets the queued answers before each test.
 */
#include "PrintFixture.h"
#include "platform/ui/Messages.h"

#include <QtTest>

// The carried ticket and waybill as the print sequence prepares them: where each label and
// field lands (line and column on the ticket's character grid, millimetres on the waybill),
// its width, font and weight. Read on the prepared pages, so it runs everywhere; the spooler
// test reads the same places back from the printed PDF where a spooler is available.
namespace {

// Keeps what would have been printed.
class KeptPrints : public report::PrintBackend {
public:
    // Stores the report and the printer name in call order, so index 0 is the first document
    // printed. It always returns true.
    bool print(const report::PreparedReport& report, const QString& printerName,
               QWidget*) override {
        reports << report;
        printers << printerName;
        return true;
    }
    QList<report::PreparedReport> reports;
    QStringList printers;
};

// A completed weighing with every field the designs show filled, each with its own text;
// entry 13.12.2026 02:31, exit 13.12.2026 09:05.
Dataset& completedWeighing(PrintFixture& f) {
    // Appends the record to the fixture's srgTarti2 dataset and returns that dataset for run to
    // read.
    Dataset& q = *f.srgTarti2;
    q.append();
    q.setValue("KayitNo", 3);
    q.setValue("Fis No", 18);
    q.setValue("Plaka", "41KL987");
    q.setValue("Sofor", "HASAN");
    q.setValue("Sevk Yeri", "GEBZE");
    q.setValue("Firma Adı", "ÖZ BETON");
    q.setValue("Mamul Adı", "ÇAKIL");
    q.setValue("Irsaliye No", "5521");
    q.setValue("Arac Tipi", "TIR");
    q.setValue("GC", "C");
    q.setValue("Ucret", "40");
    q.setValue("Operator", "AYŞE");
    q.setValue("Giriş Tarihi", QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    q.setValue("Giris Saati", "02:31");
    q.setValue("ÇıkışTarihi", QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    q.setValue("Cikis Saati", "09:05");
    q.setValue("Giriş Tartısı", 12000);
    q.setValue("Çıkış Tartısı", 31500);
    q.setValue("Net", 19500);
    q.setValue("ElOtoT2", "ELLE");
    q.setValue("Con", "2");
    q.post();
    // After posting, refresh re-reads the data and first moves to the first record. The dates are
    // midnight QDateTimes, and the times are kept as separate text.
    q.refresh();
    q.first();
    return q;
}

// The ticket and the waybill for that weighing, as prepared for the printers.
KeptPrints printBoth(PrintFixture& f) {
    f.setSetting(*f.irsaliye, "No", 1);
    KeptPrints kept;
    // No, Yes and No are queued before run, for the message boxes it shows while printing.
    Messages::script({QMessageBox::No, QMessageBox::Yes, QMessageBox::No});
    documents::TicketPrinting(f.tables(), kept, DataRoot::reportDir())
        .run(completedWeighing(f), documents::Printers::Named);
    return kept;
}

// On a character page: the line (from 0), column (from 1) and width in columns of an item.
struct GridBox {
    int line = -1, column = -1, width = -1;
};
GridBox gridBox(const report::PreparedItem& item, const report::PageSetup& page) {
    // Turns millimetres back into grid units, with lround absorbing floating-point error. The
    // column gets 1 added, so an item at the left margin is column 1. With 2.54 mm columns, left =
    // marginLeft + 30.48 gives column 13, and a width of 33.02 mm gives 13 columns.
    return {int(std::lround((item.rect.top() - page.marginTop) / page.lineHeight())),
            int(std::lround((item.rect.left() - page.marginLeft) / page.columnWidth())) + 1,
            int(std::lround(item.rect.width() / page.columnWidth()))};
}

// Where the text printed on a character page ends (mm): one column per character, however
// wide its box is.
double printedRight(const report::PreparedItem& item) {
    // text.size() counts characters. 13.12.26 has 8, so it ends 8 columns after its left edge even
    // inside a 9-column box.
    return item.rect.left() + item.text.size() * item.gridColumnWidth;
}

} // namespace

class TicketLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Clears any queued answers before each test.
    void init() { Messages::script(); }
    void ticketPlacesOnTheCharacterGrid();
    void ticketDatesKeepABlankBeforeTheTime();
    void waybillPlacesInMillimetres();
};

void TicketLayoutTest::ticketPlacesOnTheCharacterGrid() {
    PrintFixture f;
    const KeptPrints kept = printBoth(f);
    // The ticket goes first to the printer named Fis, then the waybill goes to irsaliye.
    QCOMPARE(kept.printers, (QStringList{"Fis", "irsaliye"}));
    const report::PreparedReport& ticket = kept.reports[0];
    QCOMPARE(ticket.pages.size(), 1);
    // Character units put every item on the line and column grid that gridBox reads.
    QCOMPARE(ticket.page.units, report::Units::Characters);
    QCOMPARE(ticket.page.width, 210.8);
    QCOMPARE(ticket.page.height, 148.4);
    QCOMPARE(ticket.page.marginLeft, 2.5);
    QCOMPARE(ticket.page.marginTop, 4.5);

    struct Expect {
        const char* text;
        int line, column, width;
    };
    // Each entry gives the text, the line counted from 0, the column counted from 1 and the width
    // in columns. Texts such as ":" and the date occur more than once, so the search matches text
    // and place together.
    const Expect places[] = {{"ACAR KUM OCAKLARI", 0, 1, 42},
                             {"MERKEZ MAH. 12", 1, 1, 42},
                             {"TEL 0212 555 00 00", 2, 1, 42},
                             {"KANTAR FİŞİ NO :", 4, 1, 17},
                             {"18", 4, 18, 35},
                             {"Plaka", 6, 1, 11},
                             {":", 6, 12, 1},
                             {"41KL987", 6, 13, 13},
                             {"Giriş", 6, 39, 7},
                             {":", 6, 46, 1},
                             {"13.12.26", 6, 47, 9},
                             {"02:31", 6, 57, 5},
                             {"Şöför", 7, 1, 11},
                             {"HASAN", 7, 13, 24},
                             {"Çıkış", 7, 39, 7},
                             {"13.12.26", 7, 47, 9},
                             {"09:05", 7, 57, 5},
                             {"Sevk Yeri", 8, 1, 11},
                             {"GEBZE", 8, 13, 24},
                             {"1.TARTI", 8, 39, 7},
                             {"12000", 8, 47, 8},
                             {"İrsaliye No", 9, 1, 11},
                             {"5521", 9, 13, 13},
                             {"2.TARTI", 9, 39, 7},
                             {"31500", 9, 47, 8},
                             {"Giriş-Çıkış", 10, 1, 11},
                             {"C", 10, 13, 13},
                             {"NET", 10, 39, 7},
                             {"19500", 10, 47, 8},
                             {"Firma Adı", 11, 1, 11},
                             {":", 11, 12, 1},
                             {"ÖZ BETON", 11, 13, 33},
                             {"Mamül Adı", 12, 1, 11},
                             {"ÇAKIL", 12, 13, 33},
                             {"Araç Tipi", 13, 1, 11},
                             {"TIR", 13, 13, 24},
                             {"Ücret", 14, 1, 11},
                             {"40,00", 14, 13, 13},
                             {"Operatör", 15, 1, 11},
                             {"AYŞE", 15, 13, 24}};
    const QList<report::PreparedItem>& items = ticket.pages[0].items;
    for (const Expect& e : places) {
        const QString text = QString::fromUtf8(e.text);
        // Finds the item with this text at this line and column. Width is checked separately, so a
        // wrong width is reported as such rather than as a missing item.
        const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return item.text == text && gridBox(item, ticket.page).line == e.line &&
                   gridBox(item, ticket.page).column == e.column;
        });
        QVERIFY2(
            found != items.end(),
            qPrintable(QString("%1 not at line %2 column %3").arg(text).arg(e.line).arg(e.column)));
        // The message reports the measured width, which makes an off-by-one column visible.
        QVERIFY2(gridBox(*found, ticket.page).width == e.width,
                 qPrintable(QString("%1: %2 columns wide, expected %3")
                                .arg(text)
                                .arg(gridBox(*found, ticket.page).width)
                                .arg(e.width)));
    }
    // One font on one grid, nothing bold: a dot-matrix printer's own characters.
    for (const report::PreparedItem& item : items) {
        // Every item must use the one family and must not be bold.
        QVERIFY2(!item.bold && item.fontFamily == "Courier New", qPrintable(item.text));
        // Each item's gridColumnWidth must equal the page's column width, so printedRight measures
        // on the same grid.
        QCOMPARE(item.gridColumnWidth, ticket.page.columnWidth());
    }
}

// A date takes its 9 columns without running into the time printed from column 57.
void TicketLayoutTest::ticketDatesKeepABlankBeforeTheTime() {
    PrintFixture f;
    const KeptPrints kept = printBoth(f);
    const report::PreparedReport& ticket = kept.reports[0];
    const QList<report::PreparedItem>& items = ticket.pages[0].items;
    struct Pair {
        int line;
        const char* date;
        const char* time;
    };
    for (const Pair& p : {Pair{6, "13.12.26", "02:31"}, Pair{7, "13.12.26", "09:05"}}) {
        auto at = [&](int column) {
            const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
                const GridBox box = gridBox(item, ticket.page);
                return box.line == p.line && box.column == column;
            });
            // at returns an empty PreparedItem when nothing sits at that place, so the QCOMPAREs
            // below fail on the text instead of dereferencing end().
            return found == items.end() ? report::PreparedItem() : *found;
        };
        const report::PreparedItem date = at(47);
        const report::PreparedItem time = at(57);
        QCOMPARE(date.text, QString(p.date));
        QCOMPARE(time.text, QString(p.time));
        // The date's printed end plus one blank column must not pass the time's left edge, and
        // 1e-6 absorbs rounding. Counting columns from the margin, the date starts 46 in and ends
        // 54 in, the blank takes it to 55, and the time starts 56 in.
        QVERIFY2(printedRight(date) + ticket.page.columnWidth() <= time.rect.left() + 1e-6,
                 qPrintable(QString("line %1: the date ends at %2 mm, the time starts at %3 mm")
                                .arg(p.line)
                                .arg(printedRight(date))
                                .arg(time.rect.left())));
    }
}

void TicketLayoutTest::waybillPlacesInMillimetres() {
    PrintFixture f;
    const KeptPrints kept = printBoth(f);
    QCOMPARE(kept.reports.size(), 2);
    const report::PreparedReport& waybill = kept.reports[1];
    QCOMPARE(waybill.pages.size(), 1);
    QCOMPARE(waybill.page.width, 160.0);
    QCOMPARE(waybill.page.height, 102.0);
    QCOMPARE(waybill.page.marginLeft, 10.0);
    QCOMPARE(waybill.page.marginTop, 10.0);

    // Sizes in pixels of 1/96 inch; 13 and the page's font unless stated.
    struct Expect {
        const char* text;
        double left, top, width;
        // The defaults let a table entry list only text, left, top and width, which means 13 px,
        // not bold, in the page's font.
        double pixels = 13;
        bool bold = false;
        const char* font = "MS Reference Sans Serif";
    };
    // left and top are millimetres measured from the 10 mm page margins, and width is also in
    // millimetres.
    const Expect places[] = {{"ACAR KUM OCAKLARI", 1, 1, 169, 12, true},
                             {"MERKEZ MAH. 12", 1, 7, 169, 11},
                             {"TEL 0212 555 00 00", 1, 13, 169, 11},
                             {"KANTAR FİŞİ NO =", 85, 20, 39},
                             {"18", 124, 20, 25, 15, true},
                             {"Plaka", 1, 30, 19},
                             {":", 21, 30, 2},
                             {"41KL987", 23, 30, 45},
                             {"Giriş", 85, 30, 16},
                             {":", 102, 30, 2},
                             {"13.12.2026", 104, 30, 22},
                             {"02:31", 127, 30, 16},
                             {"Şöför", 1, 35, 19},
                             {"HASAN", 23, 35, 45},
                             {"Çıkış", 85, 35, 16},
                             {"13.12.2026", 104, 35, 22},
                             {"09:05", 127, 35, 16},
                             {"Sevk Yeri", 1, 40, 19},
                             {"GEBZE", 23, 40, 45},
                             {"1. TARTI", 85, 43, 16},
                             {"12000", 104, 43, 21},
                             {"İrsaliye No", 1, 45, 19},
                             {"5521", 23, 45, 21},
                             {"2. TARTI", 85, 48, 16},
                             {"31500", 104, 48, 21},
                             {"ELLE", 125, 48, 12, 13, false, "Arial"},
                             {"Giriş-Çıkış", 1, 50, 19},
                             {"C", 23, 51, 19},
                             {"NET", 85, 54, 16, 15},
                             {"19500", 104, 54, 21, 16, true},
                             {"Firma Adı", 1, 55, 19},
                             {"ÖZ BETON", 23, 55, 87},
                             {"Mamül Adı", 1, 60, 19},
                             {"ÇAKIL", 23, 60, 87},
                             {"Araç Tipi", 1, 65, 19},
                             {"TIR", 23, 65, 45},
                             {"Ücret", 1, 70, 19},
                             {"40,00", 23, 70, 22},
                             {"Operatör", 1, 75, 19},
                             {"AYŞE", 23, 75, 41}};
    const QList<report::PreparedItem>& items = waybill.pages[0].items;
    for (const Expect& e : places) {
        const QString text = QString::fromUtf8(e.text);
        const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            // Positions are made margin-relative by subtracting 10. Both sides get +1 because
            // qFuzzyCompare cannot compare a value against zero.
            return item.text == text && qFuzzyCompare(item.rect.left() - 10 + 1, e.left + 1) &&
                   qFuzzyCompare(item.rect.top() - 10 + 1, e.top + 1);
        });
        QVERIFY2(found != items.end(),
                 qPrintable(QString("%1 not at %2/%3 mm").arg(text).arg(e.left).arg(e.top)));
        const QString what = QString("%1: %2 mm wide, %3 pt, bold %4, %5")
                                 .arg(text)
                                 .arg(found->rect.width())
                                 .arg(found->fontSize)
                                 .arg(found->bold)
                                 .arg(found->fontFamily);
        // Font size is compared in points: pixels at 96 per inch times 72/96 = 0.75, so 13 px is
        // 9.75 pt and 16 px is 12 pt.
        QVERIFY2(qFuzzyCompare(found->rect.width(), e.width) &&
                     qFuzzyCompare(found->fontSize, e.pixels * 0.75) && found->bold == e.bold &&
                     found->fontFamily == QString(e.font),
                 qPrintable(what));
    }
}

QTEST_MAIN(TicketLayoutTest)
#include "tst_ticket_layout.moc"
