/*
 * Exercises the report engine from template text to finished pages. A line-based template is
 * parsed into bands of text objects, named table sources supply the rows, and prepare() lays them
 * out on pages that are checked item by item or exported to PDF and HTML. Most tests share the
 * grouped template and the groupedData helper, so band indexes and text positions below follow
 * that template's band order. formatValue is tested alone through a data-driven table, and the
 * parse and load paths are tested for the errors they raise, each of which names the file.
 */
#include "platform/Errors.h"
#include "platform/print/ReportRender.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplate.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {
// Monthly totals by company: one group per company on its own page, sums per group and for
// the whole report, page numbers in the footer. 20 mm of rows fit on a page.
const char* groupedTemplate = R"(report 1 title="Firma Bazında"
page width=100 height=60 left=5 top=5 right=5 bottom=5 units=mm font=Arial size=8
band PageHeader height=10
text left=0 top=0 width=60 height=5 | FİRMA BAZINDA AYLIK RAPOR [frxDBDatasetSorgu."AyYil"]
band GroupHeader height=5 newpage | [frxDBDatasetFBaz1."Firma Adı"]
text left=0 top=0 width=60 height=5 bold | [frxDBDatasetFBaz1."Firma Adı"]
band MasterData height=5 dataset=frxDBDatasetFBaz1
text left=0 top=0 width=40 height=5 | [frxDBDatasetFBaz1."Mamul Adı"]
text left=40 top=0 width=20 height=5 align=right format=%2.n | [frxDBDatasetFBaz1."ToplaNet"]
text left=60 top=0 width=20 height=5 align=right format=%2.2n | [frxDBDatasetFBaz1."ToplaUcret"]
band GroupFooter height=5
text left=0 top=0 width=40 height=5 | G.TOPLAM= [COUNT()]
text left=40 top=0 width=20 height=5 align=right format=%2.n | [SUM(frxDBDatasetFBaz1."ToplaNet")]
text left=60 top=0 width=20 height=5 align=right format=%2.2n | [SUM(frxDBDatasetFBaz1."ToplaUcret")]
band ReportSummary height=5
text left=0 top=0 width=40 height=5 format=%2.n | Genel: [SUM(frxDBDatasetFBaz1."ToplaNet")]
band PageFooter height=5
text left=0 top=0 width=40 height=5 | Sayfa [Page#] / [TotalPages#]
)";

// Builds the two sources the grouped template reads: the row source under frxDBDatasetFBaz1, and a
// one-row source under frxDBDatasetSorgu whose AyYil value fills the page header. Callers pass
// rows in the column order listed here.
ReportData groupedData(const QList<QVariantList>& rows) {
    auto rowsSource = std::make_shared<TableSource>(
        QStringList{"Firma Adı", "Mamul Adı", "ToplaNet", "ToplaUcret"}, rows);
    // The kinds decide how formatValue treats these two columns. For example, Money rounds half
    // cents away from zero and always shows two decimals.
    rowsSource->setKind("ToplaNet", ValueKind::Number);
    rowsSource->setKind("ToplaUcret", ValueKind::Money);
    ReportData data;
    data.add("frxDBDatasetFBaz1", rowsSource);
    data.add("frxDBDatasetSorgu",
             std::make_shared<TableSource>(QStringList{"AyYil"}, QList<QVariantList>{{"03.2012"}}));
    return data;
}
} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    // Each *_data slot supplies the rows that QtTest feeds to the slot of the same name.
    void formatsValues_data();
    void formatsValues();
    void groupsAndSumsLandOnTheirPages();
    void longGroupBreaksPagesAndCarriesPageTotals();
    void textFormatRoundTrips();
    void moneyTotalsAreExact();
    void refusesTextThatIsNoTemplate_data();
    void refusesTextThatIsNoTemplate();
    void oversizedFileIsRefused();
    void missingFileGivesAnEmptyReport();
    void characterPagePlacesByLineAndColumn();
    void exportsPdfAndHtml();
};

// Each row gives a value, its kind, a format string and the exact text formatValue must return.
// Numbers print with a dot between thousands and a comma before decimals. "%2.n" gives grouped
// digits with no decimals, and "%2.2n" gives grouped digits with two decimals.
void ReportEngineTest::formatsValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // Kinds are stored in the table as int and cast back with ValueKind(kind) in formatsValues.
    const int number = int(ValueKind::Number), integer = int(ValueKind::Integer),
              money = int(ValueKind::Money), text = int(ValueKind::Text);
    QTest::newRow("grouped weight") << QVariant(1234567) << integer << "%2.n"
                                    << "1.234.567";
    // 1234.6 is rounded to 1235 before grouping, which gives 1.235.
    QTest::newRow("grouped rounds") << QVariant(1234.6) << number << "%2.n"
                                    << "1.235";
    QTest::newRow("money") << QVariant(1234.5) << money << "%2.2n"
                           << "1.234,50";
    // A whole number of kind Money still gets two decimals: 7 becomes 7,00.
    QTest::newRow("small money") << QVariant(7) << money << "%2.2n"
                                 << "7,00";
    QTest::newRow("negative") << QVariant(-4500) << integer << "%2.n"
                              << "-4.500";
    // With an empty format, an integer prints without grouping.
    QTest::newRow("plain integer") << QVariant(15230) << integer << ""
                                   << "15230";
    // Money with no format still shows two decimals after a comma: 12.5 becomes 12,50.
    QTest::newRow("money unformatted") << QVariant(12.5) << money << ""
                                       << "12,50";
    // The same amount given as text is read as a number, so a fee column delivered as strings
    // prints like a numeric one.
    QTest::newRow("money as text") << QVariant("12.5") << money << ""
                                   << "12,50";
    // Money is exact decimal: a half cent rounds away from zero, as on paper, never down
    // because a double cannot hold 12.345.
    QTest::newRow("money half cent") << QVariant("2.675") << money << "%2.2n"
                                     << "2,68";
    // Rounding to cents also happens without a format: 1.005 becomes 1,01.
    QTest::newRow("money half cent unformatted") << QVariant("1.005") << money << ""
                                                 << "1,01";
    // Negative amounts also round away from zero, and %2.2f gives the same comma decimal.
    QTest::newRow("negative money half cent") << QVariant("-2.675") << money << "%2.2f"
                                              << "-2,68";
    // Three decimals are rounded to two and then grouped: 1234567.125 becomes 1.234.567,13.
    QTest::newRow("grouped money") << QVariant("1234567.125") << money << "%2.2n"
                                   << "1.234.567,13";
    // %d drops the decimals using the same rounding: 2.5 becomes 3.
    QTest::newRow("money as a whole number") << QVariant("2.5") << money << "%d"
                                             << "3";
    QTest::newRow("float") << QVariant(2.25) << number << ""
                           << "2,25";
    // A null value prints as an empty string whatever the format, and a Text value ignores a
    // number format.
    QTest::newRow("null") << QVariant() << integer << "%2.n"
                          << "";
    QTest::newRow("text untouched by format") << QVariant("ABC") << text << "%2.n"
                                              << "ABC";
    // A QDateTime at midnight prints only the date as dd.MM.yyyy. A non-zero time adds hh:mm:ss
    // after a blank.
    QTest::newRow("date") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) << text << ""
                          << "05.03.2026";
    QTest::newRow("date and time")
        << QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))) << text << ""
        << "05.03.2026 14:07:09";
    const int dateTime = int(ValueKind::DateTime);
    // For the DateTime kind the format is a date pattern: 13 December 2026 with dd.MM.yy prints
    // 13.12.26.
    QTest::newRow("date pattern") << QVariant(QDateTime(QDate(2026, 12, 13), QTime(0, 0)))
                                  << dateTime << "dd.MM.yy"
                                  << "13.12.26";
    QTest::newRow("date pattern with time")
        << QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))) << dateTime << "dd.MM.yyyy hh:mm"
        << "05.03.2026 14:07";
    // An ISO date-time string in a DateTime column is read as a date before the pattern is
    // applied.
    QTest::newRow("date column read as text")
        << QVariant("2026-12-13T00:00:00") << dateTime << "dd.MM.yy"
        << "13.12.26";
    // A date pattern has no effect on Integer or Text values; they print as if unformatted.
    QTest::newRow("number untouched by a date pattern") << QVariant(14250) << integer << "dd.MM.yy"
                                                        << "14250";
    QTest::newRow("text untouched by a date pattern") << QVariant("ABC") << text << "dd.MM.yy"
                                                      << "ABC";
}

// The fees as the database delivers them (exact decimal text): 1.005 prints 1,01 and the group
// total 1.005 + 1.67 = 2.675 prints 2,68.
void ReportEngineTest::moneyTotalsAreExact() {
    const ReportTemplate t = ReportTemplate::parse(QString::fromUtf8(groupedTemplate));
    const ReportData data = groupedData(
        {{"ACAR", "KUM", 12000.0, QVariant("1.005")}, {"ACAR", "ÇAKIL", 8500.0, QVariant("1.67")}});
    // texts() lists the page's item texts in page order. Index 0 is the page header, 1 the group
    // header, 2 to 7 the two rows of three cells, 8 the count, 9 the net sum and 10 the fee sum.
    const QStringList texts = prepare(t, data).pages[0].texts();
    QCOMPARE(texts.mid(2, 7),
             (QStringList{"KUM", "12.000", "1,01", "ÇAKIL", "8.500", "1,67", "G.TOPLAM= 2"}));
    // Index 10 is the group footer's third object, the fee sum; the net sum at index 9 is not
    // checked here.
    QCOMPARE(texts[10], QString("2,68"));
}

void ReportEngineTest::formatsValues() {
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // Only the returned text is compared, so a case fails on any difference in separators,
    // decimals or rounding.
    QCOMPARE(formatValue(value, ValueKind(kind), format), expected);
}

void ReportEngineTest::groupsAndSumsLandOnTheirPages() {
    const ReportTemplate t = ReportTemplate::parse(QString::fromUtf8(groupedTemplate));
    const ReportData data = groupedData({{"ACAR", "KUM", 12000.0, 150.5},
                                         {"ACAR", "ÇAKIL", 8500.0, 99.25},
                                         {"BEYAZ", "KUM", 30000.0, 1000.0}});
    const PreparedReport r = prepare(t, data);
    // There are two pages because the GroupHeader band carries newpage, which starts the second
    // company on a page of its own.
    QCOMPARE(r.pages.size(), 2);
    const QStringList first = r.pages[0].texts();
    // The net sum is 12000 + 8500 = 20.500 and the fee sum is 150.5 + 99.25 = 249,75. "1 / 2"
    // shows that the page count is known when page 1's footer is filled in.
    QCOMPARE(first, (QStringList{"FİRMA BAZINDA AYLIK RAPOR 03.2012", "ACAR", "KUM", "12.000",
                                 "150,50", "ÇAKIL", "8.500", "99,25", "G.TOPLAM= 2", "20.500",
                                 "249,75", "Sayfa 1 / 2"}));
    const QStringList second = r.pages[1].texts();
    // The ReportSummary line appears only on the last page, before the page footer. It holds the
    // net total of the whole report: 12000 + 8500 + 30000 = 50.500.
    QCOMPARE(second,
             (QStringList{"FİRMA BAZINDA AYLIK RAPOR 03.2012", "BEYAZ", "KUM", "30.000", "1.000,00",
                          "G.TOPLAM= 1", "30.000", "1.000,00", "Genel: 50.500", "Sayfa 2 / 2"}));
    // The footer sits at the bottom of the page, the rows below the page header.
    const PreparedItem& footer = r.pages[0].items.last();
    // items.last() is the page footer's text, because the page footer is the last band laid out on
    // a page.
    QCOMPARE(footer.rect.top(), 60.0 - 5.0 - 5.0);
    // items[1] is the group header text: top margin 5 plus page header height 10 gives 15 mm.
    QCOMPARE(r.pages[0].items[1].rect.top(), 15.0);
}

void ReportEngineTest::longGroupBreaksPagesAndCarriesPageTotals() {
    // 13 rows of one company. Rows may run from 15 mm (under the page header) to 50 mm (over
    // the footer): the group head and rows 1-6 fill page 1, rows 7-13 page 2, and the group
    // footer moves on to page 3. The page footer also shows the sum of its own page's rows.
    ReportTemplate t = ReportTemplate::parse(QString::fromUtf8(groupedTemplate));
    // This object is built in code rather than parsed. It has no format, so its sums print
    // ungrouped (21000, not 21.000).
    TextObject pageSum;
    pageSum.x = 40;
    pageSum.width = 20;
    pageSum.height = 5;
    pageSum.text = "[SUM(frxDBDatasetFBaz1.\"ToplaNet\")]";
    // bands.last() is the PageFooter, so the new sum comes after the page-number text and is the
    // last text on every page.
    t.bands.last().objects.append(pageSum);
    QList<QVariantList> rows;
    // Row i has a net of 1000·i and a fee of 1. The names M1 to M13 show which page each row
    // landed on.
    for (int i = 1; i <= 13; ++i)
        rows.append({"ACAR", QString("M%1").arg(i), 1000.0 * i, 1.0});
    const PreparedReport r = prepare(t, groupedData(rows));
    // Each page has 35 mm of room: page 1 takes 5 + 6·5 and page 2 takes 7·5, which leaves no room
    // for the 5 mm group footer.
    QCOMPARE(r.pages.size(), 3);
    const QStringList p1 = r.pages[0].texts();
    QVERIFY(p1.contains("M6") && !p1.contains("M7"));
    // The page 1 sum is 1000·(1+…+6) = 21000.
    QCOMPARE(p1.mid(p1.size() - 2), (QStringList{"Sayfa 1 / 3", "21000"}));
    const QStringList p2 = r.pages[1].texts();
    QCOMPARE(p2.first(), QString("FİRMA BAZINDA AYLIK RAPOR 03.2012"));
    QVERIFY(p2.contains("M7") && p2.contains("M13"));
    QVERIFY(!p2.contains("ACAR")); // a group head is not repeated on a continued page
    // The page 2 sum is 1000·(7+…+13) = 70000.
    QCOMPARE(p2.mid(p2.size() - 2), (QStringList{"Sayfa 2 / 3", "70000"}));
    const QStringList p3 = r.pages[2].texts();
    // Page 3 holds no rows, so its page sum is 0. The group and summary totals cover all 13 rows:
    // 1000·91 = 91.000 and 13 × 1 = 13,00.
    QCOMPARE(p3, (QStringList{"FİRMA BAZINDA AYLIK RAPOR 03.2012", "G.TOPLAM= 13", "91.000",
                              "13,00", "Genel: 91.000", "Sayfa 3 / 3", "0"}));
}

void ReportEngineTest::textFormatRoundTrips() {
    const ReportTemplate t = ReportTemplate::parse(QString::fromUtf8(groupedTemplate));
    // By index the bands are: 0 PageHeader, 1 GroupHeader, 2 MasterData, 3 GroupFooter, 4
    // ReportSummary, 5 PageFooter.
    ReportTemplate changed = t;
    // The text holds a line break, a backslash, a | and a quoted name with a blank. The
    // one-line-per-object format also uses these characters for its own structure, so they must be
    // written out in a form that parse restores.
    changed.bands[2].objects[0].text = "iki\nsatır \\ ters | çizgi [a.\"b c\"]";
    // A font name with blanks has to survive being written into the option list and read back.
    changed.bands[2].objects[0].fontFamily = "MS Reference Sans Serif";
    changed.bands[2].objects[0].frame = FrameBottom | FrameTop;
    changed.page.printer = "irsaliye";
    const QString text = changed.toText();
    const ReportTemplate again = ReportTemplate::parse(text);
    // Writing the parsed text out again must give the same text. The field checks below show that
    // content survives as well as layout.
    QCOMPARE(again.toText(), text);
    QCOMPARE(again.bands[2].objects[0].text, changed.bands[2].objects[0].text);
    QCOMPARE(again.bands[2].objects[0].fontFamily, QString("MS Reference Sans Serif"));
    // The GroupHeader's condition is the text after | on its band line, with brackets and quotes
    // kept.
    QCOMPARE(again.bands[1].condition, QString("[frxDBDatasetFBaz1.\"Firma Adı\"]"));
    QVERIFY(again.bands[1].newPage);
    QCOMPARE(again.page.printer, QString("irsaliye"));
    QCOMPARE(again.bands.size(), 6);
}

void ReportEngineTest::refusesTextThatIsNoTemplate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    // Each row gives text that must not parse and a piece the error message must contain. For the
    // line-based cases that piece holds the number of the failing input line, for example 1 for
    // the foreign XML.
    QTest::newRow("foreign xml") << "<?xml version=\"1.0\"?>\n<TfrxReport/>"
                                 << "satır 1";
    QTest::newRow("text before band") << "report 1\ntext col=1 | x"
                                      << "satır 2";
    QTest::newRow("bad number") << "report 1\npage width=abc"
                                << "width";
    // Values that parse as numbers but are not finite, such as nan and inf, are refused like
    // non-numbers, and the message names the option.
    QTest::newRow("not a number width") << "report 1\npage width=nan"
                                        << "width";
    QTest::newRow("infinite height") << "report 1\npage height=inf"
                                     << "height";
    QTest::newRow("infinite font size") << "report 1\nband MasterData height=2\ntext size=inf | x"
                                        << "size";
    QTest::newRow("unknown band") << "report 1\nband Footer height=2"
                                  << "bant türü";
    QTest::newRow("unclosed quote") << "report 1\nband MasterData height=2\ntext font=\"Ari | x"
                                    << "satır 3";
    // An unknown option is named in the message rather than ignored.
    QTest::newRow("unknown option") << "report 1\nband MasterData height=2\ntext colour=red | x"
                                    << "colour";
}

void ReportEngineTest::refusesTextThatIsNoTemplate() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    // parse must throw PlatformError; reaching QFAIL means the text was accepted.
    try {
        ReportTemplate::parse(text, "x.fr3");
        QFAIL("parsed");
    } catch (const PlatformError& e) {
        QVERIFY2(e.text.contains(reason), qPrintable(e.text));
        // The name passed as the second argument must appear in each message, whatever the cause.
        QVERIFY(e.text.contains("x.fr3"));
    }
}

// A file far larger than any template is refused with its name before it is read.
void ReportEngineTest::oversizedFileIsRefused() {
    QTemporaryDir dir;
    QFile big(dir.filePath("dev.fr3"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write("report 1\n");
    // The file starts as a valid template and resize pads it one byte past kMaxFileBytes, so its
    // size is the only thing that can cause the refusal.
    QVERIFY(big.resize(ReportTemplate::kMaxFileBytes + 1));
    big.close();
    try {
        ReportTemplate::load(big.fileName());
        QFAIL("loaded");
    } catch (const PlatformError& e) {
        QVERIFY2(e.text.contains(big.fileName()) && e.text.contains("çok büyük"),
                 qPrintable(e.text));
    }
}

void ReportEngineTest::missingFileGivesAnEmptyReport() {
    QTemporaryDir dir;
    // Loading a path that does not exist returns an empty template instead of throwing.
    const ReportTemplate t = ReportTemplate::load(dir.filePath("yok.fr3"));
    QVERIFY(t.isEmpty());
    // Preparing the empty template without data still yields one page, and that page has no items.
    const PreparedReport r = prepare(t, ReportData());
    QCOMPARE(r.pages.size(), 1);
    QVERIFY(r.pages[0].items.isEmpty());
}

void ReportEngineTest::characterPagePlacesByLineAndColumn() {
    const ReportTemplate t = ReportTemplate::parse(
        "report 1\npage width=210.8 height=148.4 left=2.5 top=4.5 right=0 bottom=0 units=chars "
        "cpi=10 lpi=6\nband MasterData height=16\ntext col=13 line=6 width=13 | 34 ABC 12\n");
    // With no data, the MasterData band, which names no dataset, still prints once and gives the
    // item checked here.
    const PreparedReport r = prepare(t, ReportData());
    const PreparedItem& item = r.pages[0].items[0];
    // col counts from 1, so col=13 lies 12 columns in from the left margin: 2.5 + 30.48 = 32.98
    // mm.
    QCOMPARE(item.rect.left(), 2.5 + 12 * 2.54);
    // line counts from 0 below the top margin: 6 lines of 25.4/6 mm add 25.4 mm, for a top of 29.9
    // mm.
    QCOMPARE(item.rect.top(), 4.5 + 6 * 25.4 / 6);
    QCOMPARE(item.rect.width(), 13 * 2.54);
    // The item keeps the grid's column width, which is used to measure its printed text at one
    // column per character.
    QCOMPARE(item.gridColumnWidth, 2.54);
}

void ReportEngineTest::exportsPdfAndHtml() {
    QTemporaryDir dir;
    const ReportTemplate t = ReportTemplate::parse(QString::fromUtf8(groupedTemplate));
    // Two companies give two pages through the newpage group header.
    const PreparedReport r =
        prepare(t, groupedData({{"ACAR", "KUM", 12000.0, 150.5}, {"BEYAZ", "KUM", 1.0, 1.0}}));
    exportPdf(r, dir.filePath("r.pdf"));
    QFile pdf(dir.filePath("r.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with the %PDF- signature.
    QVERIFY(pdf.read(5) == "%PDF-");
    exportHtml(r, dir.filePath("r.html"));
    QFile html(dir.filePath("r.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(html.readAll());
    // Each prepared page becomes one element with class page in the HTML.
    QCOMPARE(content.count("class=\"page\""), 2);
    QVERIFY(content.contains("12.000"));
    QVERIFY(content.contains("FİRMA BAZINDA"));
    // Exporting into directories that do not exist throws PlatformError.
    QVERIFY_THROWS_EXCEPTION(PlatformError, exportPdf(r, dir.filePath("yok/yok/r.pdf")));
}

QTEST_MAIN(ReportEngineTest)
#include "tst_report_engine.moc"
