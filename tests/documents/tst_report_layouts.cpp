/*
 * Checks the reports screen's layouts against the weighing schema and against real query results.
 * The data-driven test parses each listed template or built-in layout and requires every bracketed
 * field reference to be a column of the query its dataset stands for, or of the sorgutable filter.
 * The other two tests write weighings with addCompleted and pick the month with setMonth. Only
 * then do they open the query and filter as Datasets, wrap them as DatasetSource under the names
 * the layout reads, and prepare the report.
 */
#include "PrintFixture.h"
#include "documents/ReportLayouts.h"
#include "platform/report/ReportEngine.h"

#include <QtTest>

// The reports screen's carried templates and built-in layouts over the real report queries.
class ReportLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void everyFieldIsAColumnOfItsQuery_data();
    void everyFieldIsAColumnOfItsQuery();
    void monthlyBookCountsAndSums();
    void totalsByCompanyStartAPagePerCompany();

private:
    // Writes one finished weighing through the SrgGenelYed source, with the fee given as text and
    // Con always "2".
    void addCompleted(PrintFixture& f, int number, const QString& company, const QString& product,
                      const QDate& exit, int net, const QString& fee);
    // Sets AyYil on the first row of sorgutable. The monthly queries and page headers are read for
    // this month.
    void setMonth(PrintFixture& f, const QString& monthYear);
};

void ReportLayoutsTest::everyFieldIsAColumnOfItsQuery_data() {
    QTest::addColumn<QString>("layout"); // a template file, or builtin/<report object>
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("query");
    QTest::newRow("detailed 1") << "FrmRprDetayliYed.fr3"
                                << "frxDBDatasetDr"
                                << "SrgDetayliYed";
    QTest::newRow("detailed 1 overnight") << "FrmRprDetayliYedSaatOr.fr3"
                                          << "frxDBDatasetYedSaatOr"
                                          << "SrgDetayliYedSaatOr";
    QTest::newRow("detailed 2") << "FrmRprDetayliYed2.fr3"
                                << "frxDBDatasetDr"
                                << "SrgDetayliYed";
    QTest::newRow("detailed 2 overnight") << "FrmRprDetayliYedSaatOr2.fr3"
                                          << "frxDBDatasetYedSaatOr"
                                          << "SrgDetayliYedSaatOr";
    QTest::newRow("daily") << "FrmRprGunluk.fr3"
                           << "frxDBDatasetGunluk"
                           << "SrgGunluk";
    QTest::newRow("monthly") << "FrmRprAylik.fr3"
                             << "frxDBDatasetRprAylik"
                             << "SrgAylik";
    QTest::newRow("by product 1") << "builtin/frxReportMAyBaz1.fr3"
                                  << "frxDBDatasetMAyBaz1"
                                  << "SrgAylik Mamul Baz";
    QTest::newRow("by product 2") << "builtin/frxReportMAyBaz2.fr3"
                                  << "frxDBDatasetMAyBaz2"
                                  << "SrgAylikMamulBaz2";
    QTest::newRow("by company 1") << "builtin/frxReportFAyBaz1.fr3"
                                  << "frxDBDatasetFBaz1"
                                  << "SrgAylik Firma Baz";
    QTest::newRow("by company 2") << "builtin/frxReportFAyBaz2.fr3"
                                  << "frxDBDatasetFBaz2"
                                  << "SrgAylik Firma Baz2";
    QTest::newRow("card list") << "builtin/frxReportKartTanList.fr3"
                               << "frxDBDatasetKartTanimla"
                               << "SrgKartTanimla";
    QTest::newRow("company list") << "builtin/frxReportFirmaList.fr3"
                                  << "frxDBDatasetFirmalar"
                                  << "SrgFirmalar";
    QTest::newRow("product list") << "builtin/frxReportMamulList.fr3"
                                  << "frxDBDatasetMamul"
                                  << "SrgMamul";
    QTest::newRow("purge log") << "builtin/frxReportTemizle.fr3"
                               << "frxDBDatasetTemizle"
                               << "Temizle";
}

void ReportLayoutsTest::everyFieldIsAColumnOfItsQuery() {
    QFETCH(QString, layout);
    QFETCH(QString, dataset);
    QFETCH(QString, query);
    // carriedTemplate supplies the layout's text, and passing the layout name makes any parse
    // error name it.
    const report::ReportTemplate t =
        report::ReportTemplate::parse(documents::carriedTemplate(layout), layout);
    // rows holds the query's column list. filter holds the sorgutable columns that
    // frxDBDatasetSorgu references are checked against.
    const SourceDef& rows = WeighingSchema::find(query);
    const SourceDef& filter = WeighingSchema::find("sorgutable");
    // Matches [dataset."field"] and [SUM(dataset."field")], with group 1 the dataset and group 2
    // the field. From [SUM(frxDBDatasetFBaz1."ToplaNet")] it takes frxDBDatasetFBaz1 and ToplaNet.
    // Expressions such as [COUNT()] or [Page#] do not match and are not counted.
    const QRegularExpression ref(R"re(\[(?:SUM\()?(\w+)\."([^"]+)"\)?\])re");
    int fields = 0;
    bool dataBand = false;
    // Every band is searched, not only MasterData, because headers, footers and group conditions
    // can also name fields.
    for (const report::Band& band : t.bands) {
        if (band.kind == report::BandKind::MasterData) {
            QCOMPARE(band.dataset, dataset);
            dataBand = true;
        }
        // The band's condition is scanned together with its objects, since a group header breaks
        // on a field reference.
        QStringList texts{band.condition};
        for (const report::TextObject& o : band.objects)
            texts << o.text;
        for (const QString& text : texts) {
            auto it = ref.globalMatch(text);
            while (it.hasNext()) {
                const auto m = it.next();
                const bool isFilter = m.captured(1) == "frxDBDatasetSorgu";
                // A reference must name this layout's dataset or the filter dataset. Any other
                // name fails, and the reference is shown in the message.
                QVERIFY2(isFilter || m.captured(1) == dataset, qPrintable(m.captured(0)));
                // The field must be a column of the matching source; indexOf returns -1 for a
                // missing column.
                QVERIFY2((isFilter ? filter : rows).indexOf(m.captured(2)) >= 0,
                         qPrintable(m.captured(0)));
                ++fields;
            }
        }
    }
    QVERIFY(dataBand);
    // At least two references are required, so a layout whose fields are gone cannot pass on an
    // empty scan.
    QVERIFY(fields >= 2);
    // For builtin rows, mid(8) strips "builtin/" and chopped(4) strips ".fr3", so
    // builtin/frxReportFirmaList.fr3 becomes frxReportFirmaList. The built-in layout must write
    // out exactly the text of the parsed carried file.
    if (layout.startsWith("builtin/"))
        QCOMPARE(documents::builtInLayout(layout.mid(8).chopped(4)).toText(), t.toText());
}

void ReportLayoutsTest::addCompleted(PrintFixture& f, int number, const QString& company,
                                     const QString& product, const QDate& exit, int net,
                                     const QString& fee) {
    Dataset backup(*f.connection, WeighingSchema::find("SrgGenelYed"));
    backup.open();
    backup.append();
    backup.setValue("KayitNo", number);
    backup.setValue("Fis No", number);
    backup.setValue("Plaka", QString("34AB%1").arg(number));
    backup.setValue("Firma Adi", company);
    backup.setValue("Mamul Adi", product);
    // The exit date is a midnight QDateTime, and the time goes in its own column, Cikis Saati.
    backup.setValue("Cikis Tarihi", QDateTime(exit, QTime(0, 0)));
    backup.setValue("Cikis Saati", "10:00");
    backup.setValue("Net", net);
    backup.setValue("Ucret", fee);
    backup.setValue("Con", "2");
    backup.post();
}

void ReportLayoutsTest::setMonth(PrintFixture& f, const QString& monthYear) {
    Dataset filter(*f.connection, WeighingSchema::find("sorgutable"));
    filter.open();
    filter.first();
    filter.edit();
    filter.setValue("AyYil", monthYear);
    filter.post();
}

void ReportLayoutsTest::monthlyBookCountsAndSums() {
    PrintFixture f;
    addCompleted(f, 1, "ACAR", "KUM", QDate(2026, 3, 2), 12000, "25.5");
    addCompleted(f, 2, "BEYAZ", "ÇAKIL", QDate(2026, 3, 30), 30500, "40");
    addCompleted(f, 3, "ACAR", "KUM", QDate(2026, 3, 15), 3000, "10");
    addCompleted(f, 4, "ACAR", "KUM", QDate(2026, 4, 1), 99999, "99"); // another month
    // The month is set after all rows are written and before any dataset is opened.
    setMonth(f, "03.2026");
    Dataset rows(*f.connection, WeighingSchema::find("SrgAylik"));
    rows.open();
    Dataset filter(*f.connection, WeighingSchema::find("sorgutable"));
    filter.open();
    report::ReportData data;
    data.add("frxDBDatasetRprAylik", std::make_shared<report::DatasetSource>(rows));
    data.add("frxDBDatasetSorgu", std::make_shared<report::DatasetSource>(filter));

    // The third argument fixes the print time shown on the report, so the check below can expect
    // 02.04.2026 09:30:00.
    const report::PreparedReport r = report::prepare(
        report::ReportTemplate::parse(documents::carriedTemplate("FrmRprAylik.fr3")), data,
        QDateTime(QDate(2026, 4, 2), QTime(9, 30)));
    QCOMPARE(r.pages.size(), 1);
    const QStringList texts = r.pages[0].texts();
    QVERIFY(texts.contains("AYLIK KANTAR DEFTER RAPORU (03.2026)"));
    QVERIFY(texts.contains("02.04.2026 09:30:00"));
    // A net of 30500 prints grouped as 30.500, and the exit date prints as dd.MM.yyyy.
    QVERIFY(texts.contains("30.500"));
    QVERIFY(texts.contains("30.03.2026"));
    QVERIFY(!texts.contains("99.999"));
    QVERIFY(texts.contains("Kayıt = 3"));
    // The totals cover the three March rows: 12000 + 30500 + 3000 = 45.500 and 25.5 + 40 + 10 =
    // 75,50. The April row's 99.999 must be absent.
    QVERIFY(texts.contains("Net Kg = 45.500"));
    QVERIFY(texts.contains("Ücret = 75,50"));
    QVERIFY(texts.contains("Sayfa 1"));
}

void ReportLayoutsTest::totalsByCompanyStartAPagePerCompany() {
    PrintFixture f;
    addCompleted(f, 1, "ACAR", "KUM", QDate(2026, 3, 2), 12000, "25");
    addCompleted(f, 2, "ACAR", "KUM", QDate(2026, 3, 3), 1000, "5");
    addCompleted(f, 3, "ACAR", "ÇAKIL", QDate(2026, 3, 4), 2500, "1.25");
    addCompleted(f, 4, "BEYAZ", "KUM", QDate(2026, 3, 5), 7000, "70");
    setMonth(f, "03.2026");
    Dataset rows(*f.connection, WeighingSchema::find("SrgAylik Firma Baz"));
    rows.open();
    Dataset filter(*f.connection, WeighingSchema::find("sorgutable"));
    filter.open();
    report::ReportData data;
    data.add("frxDBDatasetFBaz1", std::make_shared<report::DatasetSource>(rows));
    data.add("frxDBDatasetSorgu", std::make_shared<report::DatasetSource>(filter));

    // The built-in layout is used as builtInLayout returns it, with no file parsed.
    const report::PreparedReport r =
        report::prepare(documents::builtInLayout("frxReportFAyBaz1"), data);
    // One page per company.
    QCOMPARE(r.pages.size(), 2);
    const QStringList acar = r.pages[0].texts();
    QVERIFY(acar.contains("ACAR"));
    QVERIFY(!acar.contains("BEYAZ"));
    QVERIFY(acar.contains("13.000")); // KUM: 12000 + 1000 in one row of the query
    QVERIFY(acar.contains("G.TOPLAM="));
    // The first company's totals: net 12000 + 1000 + 2500 = 15.500 and fees 25 + 5 + 1.25 = 31,25.
    QVERIFY(acar.contains("15.500"));
    QVERIFY(acar.contains("31,25"));
    const QStringList beyaz = r.pages[1].texts();
    QVERIFY(beyaz.contains("BEYAZ"));
    QCOMPARE(beyaz.count("7.000"), 2); // its one row and its total
    QVERIFY(beyaz.contains("Sayfa 2"));
}

QTEST_MAIN(ReportLayoutsTest)
#include "tst_report_layouts.moc"
