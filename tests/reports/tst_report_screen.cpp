// The reports screen in the running program: the filter row each button writes, the report it
// shows, the code look-ups, the year lists and the spreadsheet export read back.
#include "Availability.h"
#include "ProgramFixture.h"
#include "TestSeams.h"
#include "WorkbookReader.h"
#include "data/Names.h"
#include "platform/print/ReportPreview.h"
#include "platform/print/ReportRender.h"
#include "reports/ReportRequests.h"
#include "reports/TFrmRapor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace {
// Opens files handed to the desktop: the test keeps their paths instead.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    // Registers this object's open slot as the handler for file URLs, so a file the program hands
    // to QDesktopServices::openUrl ends up in paths instead of being opened on the desk.
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Unregisters on destruction, so a later openUrl never reaches a deleted object; each test
    // that needs it creates its own on the stack.
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    // Local paths in the order they were opened; the export tests expect exactly one per export
    // and read the file back from here.
    QStringList paths;
public slots:
    // The slot name must match the "open" string given to setUrlHandler, and it must take a const
    // QUrl&, or Qt cannot call it.
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

} // namespace

// Each test starts a fresh program in init, opens the reports screen from the main menu and drives
// its controls by object name, reading results from the filter row, the shown messages, the
// preview's pages or exported files.
class ReportScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFixture> p;
    // Set in init from the screen registry and never deleted here; it belongs to the program, so
    // it is only valid between init and cleanup.
    TFrmRapor* screen = nullptr;

    // Searches the whole widget tree under the screen by object name. A missing control stops the
    // run with qFatal instead of returning null, so a renamed control fails at once rather than
    // crashing later on a null pointer.
    template <typename T = QWidget> T* find(const char* name) {
        T* w = screen->findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    void type(const char* edit, const QString& text) { find<QLineEdit>(edit)->setText(text); }
    // Clicks `button`; the preview it opens is closed and its pages returned.
    report::PreparedReport clickForPreview(const char* button) {
        // Stays empty when no preview ever opens, so callers that check pages.isEmpty() catch a
        // button that showed nothing.
        report::PreparedReport shown;
        // Counts only the ticks on which a preview exists but is not yet active.
        int ticks = 0;
        auto* timer = new QTimer(this);
        // The click below blocks inside the preview's modal event loop, so the preview can only be
        // closed from a timer that fires during that loop.
        connect(timer, &QTimer::timeout, this, [&, timer] {
            // Closed once it holds the focus, as an operator closes it: the screen has then
            // handed the window over to it.
            auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
            // Short-circuiting means ticks grows only while a preview is open without focus; after
            // 100 such ticks of 10 ms, about one second, it is closed anyway so a desk that never
            // focuses it cannot hang the test.
            if (preview && (preview->isActiveWindow() || ++ticks > 100)) {
                // The pages are copied before accept, which closes the dialog.
                shown = preview->report();
                preview->accept();
                timer->stop();
            }
        });
        // Started before the click because mouseClick does not return until the modal preview has
        // been closed.
        timer->start(10);
        QTest::mouseClick(find(button), Qt::LeftButton);
        ProgramFixture::settle();
        timer->deleteLater();
        return shown;
    }
    // Refreshes first because the screen writes the row through the program's own work;
    // recordCount is then 0 or 1 for this station.
    Dataset& filterRow() {
        Dataset& row = p->dm().dataset(Ds::IstasyonSorgu);
        row.refresh();
        row.first();
        return row;
    }
    // Adds a completed weighing through the program's own backup dataset. Gross weights are 10000
    // and 10000 + net, so the two weighings differ by exactly net; the waybill is 500 + fis as
    // text, e.g. fis 1 gives "501", which the export must keep as a string.
    void addWeighing(int fis, const QDate& exit, const char* time, const char* company,
                     const char* product, int net, const char* fee) {
        Dataset& backup = p->dm().dataset(Ds::SrgGenelYed);
        backup.append();
        backup.setValue("KayitNo", fis);
        backup.setValue("Fis No", fis);
        backup.setValue("Plaka", QStringLiteral("34 AB %1").arg(fis));
        backup.setValue("Sofor", "ALİ");
        backup.setValue("Sevk Yeri", "İZMİR");
        backup.setValue("Arac Tipi", "TIR");
        backup.setValue("Irsaliye No", QString::number(500 + fis));
        backup.setValue("Firma Adi", company);
        backup.setValue("Mamul Adi", product);
        backup.setValue("Giris Tarihi", exit);
        backup.setValue("Giris Saati", "07:00");
        backup.setValue("Cikis Tarihi", exit);
        backup.setValue("Cikis Saati", time);
        backup.setValue("Giris Tartisi", 10000);
        backup.setValue("Cikis Tartisi", 10000 + net);
        backup.setValue("Net", net);
        backup.setValue("Ucret", fee);
        backup.setValue("Operator", "AHMET");
        // Con "2" is the state the query tests give to weighings that appear in reports; their
        // cancelled row uses "i".
        backup.setValue("Con", "2");
        backup.post();
    }
    // The code and name field names differ per list, e.g. "Firma adi" against "Mamul Adi", so the
    // caller passes them as the table spells them.
    void addMaster(const QString& list, const char* codeField, const char* nameField, int code,
                   const char* name) {
        Dataset& rows = p->dm().dataset(list);
        rows.append();
        rows.setValue(codeField, code);
        rows.setValue(nameField, name);
        rows.post();
    }

private slots:
    void init() {
        p = std::make_unique<ProgramFixture>();
        // Exports land in the documents folder of the test's own home.
        qputenv("HOME", p->root.dir.path().toLocal8Bit());
        // Three weighings of December 2026: ACAR carries both products and BEYAZ only gravel,
        // which gives the two product pages of totalsByProductPages (ÇAKIL: 3000 + 30500 = 33500
        // kg, 1234.5 + 40 = 1274.5).
        addWeighing(1, {2026, 12, 12}, "23:10", "ACAR", "KUM", 12000, "25.5");
        addWeighing(2, {2026, 12, 13}, "02:30", "BEYAZ", "ÇAKIL", 30500, "40");
        addWeighing(3, {2026, 12, 13}, "09:45", "ACAR", "ÇAKIL", 3000, "1234.5");
        // Company code 7 and product code 3 are the ones codeLookUps must find; product 3 is also
        // found when typed as "0003".
        addMaster(Ds::SrgFirmalar, "Firma Kodu", "Firma adi", 7, "ACAR");
        addMaster(Ds::SrgMamul, "Mamul Kodu", "Mamul Adi", 3, "ÇAKIL");
        // Opening the screen disables the main form until the screen closes, as screenAsOpened
        // checks.
        p->form->MenuRaporlarClick();
        screen = ScreenRegistry::find<TFrmRapor>();
        // Waiting for activation matters because activating the screen clears the station's filter
        // row; each test starts after that has happened.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        ProgramFixture::settle();
        // Cleared so that each test's message checks see only what its own clicks showed.
        Messages::clearShown();
    }
    // Tearing the program down also ends the screen, so the screen pointer must not be used after
    // this.
    void cleanup() { p.reset(); }

    // The three date pickers open on the same day, the hour edits cover the whole day from 00:00
    // to 23:59, and closing the screen enables the main form again.
    void screenAsOpened() {
        QCOMPARE(screen->windowTitle(), "Raporlar Ekranı ");
        QVERIFY(!p->form->isEnabled());
        for (const char* picker :
             {"DateTimePickerDet1", "DateTimePickerDet2", "DateTimePickerGunluk"})
            QCOMPARE(find<QDateEdit>(picker)->date(), QDate(2026, 12, 13));
        QCOMPARE(find<QLineEdit>("MaskEditBasSaati")->text(), "00:00");
        QCOMPARE(find<QLineEdit>("MaskEditBitSaati")->text(), "23:59");
        QCOMPARE(find<QLineEdit>("FrmRprDetPlaka")->maxLength(), 10);
        QCOMPARE(find<QLabel>("Label4")->buddy(), find("FrmRprDetSevk"));
        // With TARTI_REPORT_PDF set, a picture of the screen is kept in that folder next to the
        // report PDFs.
        if (const QString keep = qEnvironmentVariable("TARTI_REPORT_PDF"); !keep.isEmpty())
            screen->grab().save(QDir(keep).filePath("raporlar-ekrani.png"));
        screen->close();
        QVERIFY(p->form->isEnabled());
    }

    // The year lists reach the next year whatever the year, with this one chosen.
    void yearListsAfter2025() {
        // Hiding and showing again makes the screen rebuild its lists for the fixed 3 February
        // 2031: every list runs from 2011 to 2032, one past the current year, with 2031 selected
        // and the month list on "02".
        Clock::setFixed(QDateTime(QDate(2031, 2, 3), QTime(9, 0)));
        screen->hide();
        screen->show();
        for (const char* name : {"ComBoxAylikYil", "ComBoxMBYil", "ComBoxFBYil"}) {
            auto* years = find<QComboBox>(name);
            QCOMPARE(years->itemText(0), "2011");
            QCOMPARE(years->itemText(years->count() - 1), "2032");
            QCOMPARE(years->currentText(), "2031");
        }
        QCOMPARE(find<QComboBox>("ComBoxAylikAy")->currentText(), "02");
    }

    // What each button leaves in the filter row, and which layout it then reads.
    void filterRowForEachButton_data() {
        QTest::addColumn<QVariantMap>("typed"); // control -> text
        QTest::addColumn<QString>("button");
        QTest::addColumn<QVariantMap>("row"); // fields that have a value
        QTest::addColumn<QString>("layout");  // template file or built-in report object
        // Date fields of the filter row come back as date-times at midnight, so the expected
        // values are built the same way for the QVariant comparison.
        const QDateTime d12(QDate(2026, 12, 12), QTime(0, 0)),
            d13(QDate(2026, 12, 13), QTime(0, 0));
        // Only the start date is typed; the end date stays at the day the screen opened on, giving
        // the 12th to the 13th.
        QTest::newRow("detailed, no optional filter")
            << QVariantMap{{"DateTimePickerDet1", QDate(2026, 12, 12)}} << "BitBtnDetayli1"
            << QVariantMap{{"Baslangic Tarihi", d12},
                           {"Bitis Tarihi", d13},
                           {"Baslangic Saati", "00:00"},
                           {"Bitis Saati", "23:59"}}
            << "FrmRprDetayliYed.fr3";
        // Text filters are trimmed before writing: "  34 AB 1 " becomes "34 AB 1", a field of
        // spaces writes no value at all, and " AHMET" becomes "AHMET".
        QTest::newRow("detailed, trimmed and blank filters")
            << QVariantMap{{"FrmRprDetPlaka", "  34 AB 1 "},
                           {"FrmRprDetSevk", "   "},
                           {"FrmRprDetOpr", " AHMET"},
                           {"ComboBoxDet1", "G"}}
            << "BitBtnDetayli2"
            << QVariantMap{{"Baslangic Tarihi", d13},
                           {"Bitis Tarihi", d13},
                           {"Baslangic Saati", "00:00"},
                           {"Bitis Saati", "23:59"},
                           {"Plaka", "34 AB 1"},
                           {"Operator", "AHMET"},
                           {"GC", "G"}}
            << "FrmRprDetayliYed2.fr3";
        // A start time later than the end time chooses the over-midnight layout, for either
        // detailed button.
        QTest::newRow("detailed over midnight")
            << QVariantMap{{"MaskEditBasSaati", "22:00"}, {"MaskEditBitSaati", "06:00"}}
            << "BitBtnDetayli1"
            << QVariantMap{{"Baslangic Tarihi", d13},
                           {"Bitis Tarihi", d13},
                           {"Baslangic Saati", "22:00"},
                           {"Bitis Saati", "06:00"}}
            << "FrmRprDetayliYedSaatOr.fr3";
        QTest::newRow("detailed 2 over midnight")
            << QVariantMap{{"MaskEditBasSaati", "23:00"}, {"MaskEditBitSaati", "01:00"}}
            << "BitBtnDetayli2"
            << QVariantMap{{"Baslangic Tarihi", d13},
                           {"Bitis Tarihi", d13},
                           {"Baslangic Saati", "23:00"},
                           {"Bitis Saati", "01:00"}}
            << "FrmRprDetayliYedSaatOr2.fr3";
        // Equal start and end times are not taken as over midnight, so the plain layout is read.
        QTest::newRow("detailed, equal times")
            << QVariantMap{{"MaskEditBasSaati", "06:00"}, {"MaskEditBitSaati", "06:00"}}
            << "BitBtnDetayli1"
            << QVariantMap{{"Baslangic Tarihi", d13},
                           {"Bitis Tarihi", d13},
                           {"Baslangic Saati", "06:00"},
                           {"Bitis Saati", "06:00"}}
            << "FrmRprDetayliYed.fr3";
        QTest::newRow("daily") << QVariantMap{{"DateTimePickerGunluk", QDate(2026, 12, 12)}}
                               << "BitBtnGunluk" << QVariantMap{{"Bitis Tarihi", d12}}
                               << "FrmRprGunluk.fr3";
        // Only the month is chosen; the year list keeps the current year, and the row gets month
        // and year as "MM.yyyy".
        QTest::newRow("monthly") << QVariantMap{{"ComBoxAylikAy", "03"}} << "BitBtnAylik"
                                 << QVariantMap{{"AyYil", "03.2026"}} << "FrmRprAylik.fr3";
        // The four monthly total buttons read built-in report objects rather than template files;
        // the second of each pair also writes the typed name.
        QTest::newRow("by product") << QVariantMap{} << "BitBtnMB1"
                                    << QVariantMap{{"AyYil", "12.2026"}} << "frxReportMAyBaz1";
        QTest::newRow("one product")
            << QVariantMap{{"EditMBMKAdi", "ÇAKIL"}} << "BitBtnMB2"
            << QVariantMap{{"AyYil", "12.2026"}, {"Mamul Adi", "ÇAKIL"}} << "frxReportMAyBaz2";
        QTest::newRow("by company") << QVariantMap{} << "BitBtnFB1"
                                    << QVariantMap{{"AyYil", "12.2026"}} << "frxReportFAyBaz1";
        QTest::newRow("one company")
            << QVariantMap{{"EditFBFAdi", "ACAR"}} << "BitBtnFB2"
            << QVariantMap{{"AyYil", "12.2026"}, {"Firma Adi", "ACAR"}} << "frxReportFAyBaz2";
    }
    // Each typed value is set on its control by type, the button is clicked and the preview
    // closed, then every filter field except Istasyon is compared with the expected map, where a
    // field absent from the map must be empty. Last, the expected layout must be one that
    // ReportRequests knows as a report object or a template file.
    void filterRowForEachButton() {
        QFETCH(QVariantMap, typed);
        QFETCH(QString, button);
        QFETCH(QVariantMap, row);
        QFETCH(QString, layout);
        for (auto it = typed.begin(); it != typed.end(); ++it) {
            QWidget* w = find(qPrintable(it.key()));
            // A control that is neither a date picker nor a combo box is taken to be a line edit.
            if (auto* picker = qobject_cast<QDateEdit*>(w))
                picker->setDate(it.value().toDate());
            else if (auto* box = qobject_cast<QComboBox*>(w))
                box->setCurrentText(it.value().toString());
            else
                qobject_cast<QLineEdit*>(w)->setText(it.value().toString());
        }
        const report::PreparedReport shown = clickForPreview(qPrintable(button));
        QVERIFY(!shown.pages.isEmpty());
        // No message means the button's own checks all passed before the report was prepared.
        QVERIFY(Messages::shown().isEmpty());

        Dataset& filter = filterRow();
        QCOMPARE(filter.recordCount(), 1);
        for (const FieldDef& f : filter.definition().fields) {
            if (f.name == "Istasyon") continue;
            QCOMPARE(filter.value(f.name), row.value(f.name));
        }
        const auto kind = [&] {
            // Walks every kind from 0 up to ByCompany2 and accepts a match on either the report
            // object name or the template path's file name.
            for (int k = 0; k <= int(ReportRequests::Kind::ByCompany2); ++k)
                if (ReportRequests::request(ReportRequests::Kind(k)).reportObject == layout ||
                    ReportRequests::templatePath(p->dm(), ReportRequests::Kind(k))
                        .endsWith("/" + layout))
                    return true;
            return false;
        }();
        QVERIFY2(kind, qPrintable(layout));
    }

    // Becoming active again starts without the last visit's filters.
    void activationDeletesTheFilterRow() {
        // Closing the screen's own preview and returning to it keeps the row the button wrote;
        // only coming back from another window clears it.
        clickForPreview("BitBtnGunluk");
        screen->activateWindow(); // back from the preview: the row it wrote stays
        QVERIFY(QTest::qWaitForWindowActive(screen));
        ProgramFixture::settle();
        QCOMPARE(filterRow().recordCount(), 1);
        // A plain top-level widget takes the focus away, standing for any other window of the
        // desktop.
        QWidget elsewhere; // another window of the desktop
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        ProgramFixture::settle();
        QCOMPARE(filterRow().recordCount(), 0);
    }

    // The one-product and one-company buttons with no name typed: each must show its message, move
    // the focus to the code field and write no filter row.
    void oneOfThemWithoutAName_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("product") << "BitBtnMB2"
                                 << "Lütfen Mamul Kodu Giriniz!!!"
                                 << "EditMBMKodu";
        QTest::newRow("company") << "BitBtnFB2"
                                 << "Lütfen Firma Kodu Giriniz!!!"
                                 << "EditFBFKod";
    }
    void oneOfThemWithoutAName() {
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Clicked directly because no preview is expected.
        QTest::mouseClick(find(qPrintable(button)), Qt::LeftButton);
        ProgramFixture::settle();
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().text, message);
        QCOMPARE(p->focusedName(), focus);
        QCOMPARE(filterRow().recordCount(), 0);
    }

    // message is the shown text in the "title|text" form, empty for none; focusBack says whether
    // the focus must return to the code field after leaving it.
    void codeLookUps_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("focusBack");
        QTest::newRow("company found") << "EditFBFKod"
                                       << "EditFBFAdi"
                                       << "7"
                                       << ""
                                       << "ACAR" << false;
        QTest::newRow("product found") << "EditMBMKodu"
                                       << "EditMBMKAdi"
                                       << "0003"
                                       << ""
                                       << "ÇAKIL" << false;
        QTest::newRow("not a number") << "EditFBFKod"
                                      << "EditFBFAdi"
                                      << "7A"
                                      << "UYARI|Sadece rakam giriniz!!!"
                                      << "ESKİ" << true;
        // A code of zero shows nothing but keeps the old name and puts the focus back on the code.
        QTest::newRow("zero") << "EditMBMKodu"
                              << "EditMBMKAdi"
                              << "000"
                              << ""
                              << "ESKİ" << true;
        // An unknown code warns, keeps the old name and puts the focus back on the code.
        QTest::newRow("not found keeps the name") << "EditFBFKod"
                                                  << "EditFBFAdi"
                                                  << "55"
                                                  << "|Aranılan kayıt bulunamadı"
                                                  << "ESKİ" << true;
        // An empty code clears the name and lets the focus move on.
        QTest::newRow("empty clears the name") << "EditFBFKod"
                                               << "EditFBFAdi"
                                               << ""
                                               << ""
                                               << "" << false;
        QTest::newRow("detailed company") << "EditDFKod"
                                          << "EditDFAdi"
                                          << "7"
                                          << ""
                                          << "ACAR" << false;
    }
    // The code field is focused first and then left for the hour field, because the look-up runs
    // when the code field loses the focus.
    void codeLookUps() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shownName);
        QFETCH(bool, focusBack);
        auto* codeEdit = find<QLineEdit>(qPrintable(code));
        codeEdit->setFocus();
        ProgramFixture::settle();
        // Other fields get the name "ESKİ" beforehand so a kept name can be told from a replaced
        // one; the detailed company field is left as it is.
        if (!code.startsWith("EditD")) find<QLineEdit>(qPrintable(name))->setText("ESKİ");
        codeEdit->setText(typed);
        find("MaskEditBasSaati")->setFocus();
        ProgramFixture::settle();
        QCOMPARE(p->shownTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(find<QLineEdit>(qPrintable(name))->text(), shownName);
        QCOMPARE(p->focusedName() == code, focusBack);
    }

    // The totals by product: a page per product (in the database's order of the names), its
    // companies with their totals, the group's total.
    void totalsByProductPages() {
        // Numbers are shown with a dot between thousands and a comma before the decimals: 12000 kg
        // is "12.000" and 25.5 is "25,50".
        const report::PreparedReport shown = clickForPreview("BitBtnMB1");
        QCOMPARE(shown.pages.size(), 2);
        QCOMPARE(
            shown.pages[0].texts(),
            (QStringList{"MAMÜL BAZINDA AYLIK RAPOR", "13.12.2026 10:15:30 12.2026", "KUM", "ACAR",
                         "12.000", "25,50", "G.TOPLAM=", "12.000", "25,50", "Sayfa 1"}));
        QCOMPARE(shown.pages[1].texts(),
                 (QStringList{"MAMÜL BAZINDA AYLIK RAPOR", "13.12.2026 10:15:30 12.2026", "ÇAKIL",
                              "ACAR", "3.000", "1.234,50", "BEYAZ", "30.500", "40,00",
                              "G.TOPLAM=", "33.500", "1.274,50", "Sayfa 2"}));
        QCOMPARE(shown.page.width, 210.0); // A4
    }

    // Every report of the screen reaches the preview and leaves it as a PDF. With
    // TARTI_REPORT_PDF set, the files are kept in that folder (for looking at them).
    void everyReportAsPdf_data() {
        QTest::addColumn<QString>("button");
        for (const char* b : {"BitBtnDetayli1", "BitBtnDetayli2", "BitBtnGunluk", "BitBtnAylik",
                              "BitBtnMB1", "BitBtnMB2", "BitBtnFB1", "BitBtnFB2"})
            QTest::newRow(b) << b;
    }
    void everyReportAsPdf() {
        QFETCH(QString, button);
        // The start date is moved to the 12th and both names are filled in, so every button,
        // including the two that need a name, has weighings to show.
        find<QDateEdit>("DateTimePickerDet1")->setDate(QDate(2026, 12, 12));
        find<QLineEdit>("EditMBMKAdi")->setText("ÇAKIL");
        find<QLineEdit>("EditFBFAdi")->setText("ACAR");
        const report::PreparedReport shown = clickForPreview(qPrintable(button));
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(shown.pages.size() >= 1);
        const QString keep = qEnvironmentVariable("TARTI_REPORT_PDF");
        // Without TARTI_REPORT_PDF the files go into the fixture's own folder.
        const QString pdf =
            QDir(keep.isEmpty() ? p->root.dir.path() : keep).filePath(button + ".pdf");
        report::exportPdf(shown, pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the first five bytes are checked: every PDF file starts with "%PDF-".
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
    }

    // The detailed selection into a workbook: headings (E-G as the site named them), widths,
    // numbers, dates and texts, one row per weighing in the query's order, then opened.
    void exportReadBack() {
        // Catches the open of the exported file, so the test gets its path and nothing is opened
        // on the desk.
        OpenedFiles opened;
        find<QDateEdit>("DateTimePickerDet1")->setDate(QDate(2026, 12, 12));
        QTest::mouseClick(find("BitBtnExel"), Qt::LeftButton);
        ProgramFixture::settle();
        QCOMPARE(opened.paths.size(), 1);
        QCOMPARE(p->shownTexts(), QStringList{"BİLGİ|Aktarma İşlemi Başarıyla Tamamlandı!!!\n" +
                                              opened.paths.first()});
        QVERIFY(opened.paths.first().startsWith(p->root.dir.path() + "/Documents/Kantar "));
        QVERIFY(opened.paths.first().endsWith(".xlsx"));
        // No file with the added ".part" ending may be left beside the finished workbook.
        QVERIFY(!QFile::exists(opened.paths.first() + ".part"));
        const QJsonObject book = readWorkbook(opened.paths.first());
        TARTI_REQUIRE(!book.isEmpty(), "python3-openpyxl missing (scripts/deps.sh)");
        const QJsonArray rows = book["rows"].toArray();
        // The heading row plus the three weighings, since the period from the 12th to the 13th
        // holds all of them.
        QCOMPARE(rows.size(), 4);
        QStringList headings;
        for (const QJsonValue& cell : rows[0].toArray())
            headings << cell.toArray()[1].toString();
        QCOMPARE(headings, (QStringList{"FİŞ NO", "PLAKA", "FİRMA ADI", "MALZEME ADI", "Şoför",
                                        "Sevk Yeri", "Araç Tipi", "İRSALİYE NO", "GİRİŞ TARİHİ",
                                        "GİRİŞ SAATİ", "ÇIKIŞ TARİHİ", "ÇIKIŞ SAATİ", "1. TARTI",
                                        "2. TARTI", "NET", "ÜCRET", "OPERATÖR"}));
        const QJsonArray first = rows[1].toArray();
        auto cell = [](const QJsonArray& row, int col) { return row[col].toArray(); };
        QCOMPARE(cell(first, 0)[0].toString(), "int");
        QCOMPARE(cell(first, 0)[1].toInt(), 1);
        QCOMPARE(cell(first, 1)[1].toString(), "34 AB 1");
        QCOMPARE(cell(first, 4)[1].toString(), "ALİ");
        QCOMPARE(cell(first, 7)[0].toString(), "str"); // a waybill number is text
        QCOMPARE(cell(first, 8)[0].toString(), "datetime");
        // Dates are real date cells at midnight, while times stay as text.
        QCOMPARE(cell(first, 10)[1].toString(), "2026-12-12T00:00:00");
        QCOMPARE(cell(first, 11)[1].toString(), "23:10");
        QCOMPARE(cell(first, 14)[1].toInt(), 12000);
        QCOMPARE(cell(first, 15)[1].toDouble(), 25.5);
        // The fourth row is fis 3, whose fee keeps its decimals.
        QCOMPARE(cell(rows[3].toArray(), 15)[1].toDouble(), 1234.5);
        QList<int> order;
        for (int r = 1; r < rows.size(); ++r)
            order << cell(rows[r].toArray(), 0)[1].toInt();
        QCOMPARE(order, (QList<int>{1, 2, 3}));
        const QJsonObject widths = book["widths"].toObject();
        for (const char* col : {"A", "B", "E", "Q"})
            QCOMPARE(widths[col].toDouble(),
                     11.7109375); // 11 characters as the program stores them
        // Company and material names get 30 characters, stored the same way.
        for (const char* col : {"C", "D"})
            QCOMPARE(widths[col].toDouble(), 30.7109375);
    }

    // No weighing in the period: the heading row alone, and the completion message. The
    // headings the site left empty stay empty.
    void emptyExport() {
        // Blanks the Şoför and Araç Tipi captions (columns E and G) before exporting a period in
        // 2027 with no weighings.
        OpenedFiles opened;
        Dataset& captions = p->dm().dataset(Ds::TartiEkran2);
        captions.first();
        captions.edit();
        captions.setValue("SoforB", "");
        captions.setValue("AracTipiB", "");
        captions.post();
        find<QDateEdit>("DateTimePickerDet1")->setDate(QDate(2027, 1, 1));
        find<QDateEdit>("DateTimePickerDet2")->setDate(QDate(2027, 1, 2));
        QTest::mouseClick(find("BitBtnExel"), Qt::LeftButton);
        ProgramFixture::settle();
        QCOMPARE(p->shownTexts(), QStringList{"BİLGİ|Aktarma İşlemi Başarıyla Tamamlandı!!!\n" +
                                              opened.paths.value(0)});
        const QJsonObject book = readWorkbook(opened.paths.value(0));
        TARTI_REQUIRE(!book.isEmpty(), "python3-openpyxl missing (scripts/deps.sh)");
        const QJsonArray rows = book["rows"].toArray();
        QCOMPARE(rows.size(), 1);
        const QJsonArray headings = rows[0].toArray();
        QCOMPARE(headings[4].toArray()[0].toString(), "NoneType");
        QCOMPARE(headings[5].toArray()[1].toString(), "Sevk Yeri");
        QCOMPARE(headings[6].toArray()[0].toString(), "NoneType");
    }

    // A desk with no program for workbooks: the export is not called a plain success, the
    // message says where the file is; a second export in the same second gets a file of its
    // own.
    void exportNobodyOpened() {
        // With PATH pointing nowhere, no program can be found to open the file; PATH is restored
        // after both clicks and before any check that could leave the test early.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray("/nonexistent"));
        QTest::mouseClick(find("BitBtnExel"), Qt::LeftButton);
        ProgramFixture::settle();
        QTest::mouseClick(find("BitBtnExel"), Qt::LeftButton);
        ProgramFixture::settle();
        qputenv("PATH", path);
        const QStringList shown = p->shownTexts();
        QCOMPARE(shown.size(), 2);
        QStringList files;
        for (const QString& text : shown) {
            const QStringList lines = text.split('\n');
            // Each message is three lines: the success text, the file's path, and the notice that
            // no program was found to open it.
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[0], QString("BİLGİ|Aktarma İşlemi Başarıyla Tamamlandı!!!"));
            QVERIFY(lines[2].startsWith("Dosyayı açacak bir program bulunamadı"));
            QVERIFY(QFile::exists(lines[1]));
            files << lines[1];
        }
        // Two exports made one right after the other must not share a file name.
        QVERIFY2(files[0] != files[1], qPrintable(files.join(' ')));
    }
};

// QTEST_MAIN creates a full QApplication, which the screen's widgets and windows need.
QTEST_MAIN(ReportScreenTest)
#include "tst_report_screen.moc"
