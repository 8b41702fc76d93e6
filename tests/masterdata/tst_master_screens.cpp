// The companies and products screens driven through their controls, opened from the main
// screen's menu as the operator opens them. The two screens are twins: a case that holds for
// both runs on both.
#include "ProgramFixture.h"

#include "masterdata/TFormFirma.h"
#include "masterdata/TFormMamul.h"
#include "platform/print/ReportPreview.h"
#include "platform/print/ReportRender.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The names one screen gives its controls and its table.
struct Names {
    // Object name of the main screen's menu action that opens this screen.
    const char* menu;
    // Names of the data-bound edits for the current row's code and name; the search edits, find
    // buttons, grid, navigator and list button follow.
    const char* code;
    const char* name;
    const char* codeSearch;
    const char* nameSearch;
    const char* codeFind;
    const char* nameFind;
    const char* grid;
    const char* navigator;
    const char* listButton;
    // Table and column names put into the SQL that rows and stored build.
    QString table;
    QString codeColumn;
    QString nameColumn;
    // The words placed into the duplicate-code message, as in "Bu kod başka %1 kayıtlı".
    QString holder;
};

// Aggregate initialisation, so the values follow the member order of Names.
const Names kCompanies{"FirmaIslem",       "DBEditFKodu", "DBEditFAdi", "EditFKodu",
                       "EditFAdi",         "BtnBulFKod",  "BtnBul",     "DBGridFirmalar",
                       "DBNavigatorFirma", "BtnFirList",  "Firmalar",   "Firma Kodu",
                       "Firma adi",        "bir firmada"};
const Names kProducts{"MamulIslem",       "DBEditMKodu",  "DBEditMAdi", "EditMKodu",
                      "EditMAdi",         "BtnBulMKod",   "BtnBulMAdi", "DBGridMamul",
                      "DBNavigatorMamul", "BtnMamulList", "Mamuller",   "Mamul Kodu",
                      "Mamul Adi",        "bir mamülde"};

// Any name other than "firma" gives the products screen.
const Names& names(const QString& screen) {
    return screen == "firma" ? kCompanies : kProducts;
}

// Expected entries of shownTexts in the form these tests compare: a title, a bar, then the text.
const QString kSaved = "BİLGİ|Kayıt İşlemi Başarıyla Tamamlandı!!!";
const QString kMissing = "UYARI|Eksik Bilgi Girdiniz!!!";
const QString kChangeQuestion = "Dikkat|Değiştirmek İstedinize Eminmisiniz";
const QString kNotFound = "BİLGİ|Aranılan kayıt bulunamadı!!!";

// The program with three companies and three products, one of the two screens open.
struct Opened {
    // Refers to one of the two static Names, so it stays valid for the object's whole life.
    const Names& n;
    ProgramFixture s;
    MasterDataScreen* screen = nullptr;

    // The fixture seeds both tables with codes 123, 12 and 40 in that order; the tests rely on 123
    // being the row shown first and on 12 being another row's code. The constructor then takes the
    // screen from ScreenRegistry, opens it through the main screen's menu action, waits for it to
    // become active, settles events and clears the shown messages, so each test sees only what its
    // own steps cause.
    explicit Opened(const QString& which)
        : n(names(which)), s([](WeighingRoot& r) {
              r.addCompany(123, "ACME İNŞAAT");
              r.addCompany(12, "BETA GIDA");
              // Explicit empty tax fields and address; the company list report shows three blank
              // cells for this row.
              r.addCompany(40, "ÇINAR LTD", "", "", "");
              r.addProduct(123, "KUM");
              r.addProduct(12, "ÇAKIL");
              r.addProduct(40, "İRİ MICIR");
          }) {
        if (which == "firma")
            screen = ScreenRegistry::find<TFormFirma>();
        else
            screen = ScreenRegistry::find<TFormMamul>();
        s.find<QAction>(n.menu)->trigger();
        // A screen that never becomes active only logs a warning; the test goes on and its own
        // checks report the failure.
        if (!QTest::qWaitForWindowActive(screen)) qWarning("screen not active");
        ProgramFixture::settle();
        Messages::clearShown();
    }

    // Looks up a child of the open screen by object name, as a QWidget unless another type is
    // asked for.
    template <typename T = QWidget> T* find(const char* name) const {
        return ProgramFixture::on<T>(screen, name);
    }
    void click(const char* button) const { ProgramFixture::press(screen, button); }
    // Types over an edit's text as the operator does.
    void type(const char* edit, const QString& text) const {
        auto* e = find<QLineEdit>(edit);
        e->setFocus();
        // Selecting all and pressing Delete clears the edit; the text then goes in key by key, so
        // the edit's own input rules apply as for an operator: lower case shown as capitals,
        // non-digits dropped from a code. An empty text leaves the edit cleared.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        ProgramFixture::typeText(e, text);
        ProgramFixture::settle();
    }
    QString focused() const { return s.focusedName(); }
    // The list dataset behind the screen, chosen by its table name.
    Dataset& list() const {
        return s.dm().dataset(n.table == "Firmalar" ? "SrgFirmalar" : "SrgMamul");
    }
    // Builds the count's argument from the table and an optional condition: rows("\"Firma Kodu\" =
    // 7") counts on "Firmalar" WHERE "Firma Kodu" = 7, and no condition counts every row.
    int rows(const QString& where = {}) const {
        return s.root.count(
            QStringLiteral("\"%1\"%2").arg(n.table, where.isEmpty() ? "" : " WHERE " + where));
    }
    // MAX picks the name of the row with that code and COALESCE turns no such row into "-", so
    // stored(12) is "-" once row 12 is deleted.
    QString stored(qint64 code) const {
        return s.root
            .scalar(
                QStringLiteral("SELECT COALESCE(MAX(\"%1\"), '-') FROM \"%2\" WHERE \"%3\" = %4")
                    .arg(n.nameColumn, n.table, n.codeColumn)
                    .arg(code))
            .toString();
    }
    // Browsing means every navigation button, the grid and the cancel button enabled, save
    // disabled and both data edits read-only.
    bool browsing() const {
        for (const char* b : {"BtnYeniKayit", "BtnDegistir", "BtnSil", "BtnIptal", n.codeFind,
                              n.nameFind, n.grid, n.navigator, n.listButton})
            if (!find(b)->isEnabled()) return false;
        return !find("BtnKaydet")->isEnabled() && find<QLineEdit>(n.code)->isReadOnly() &&
               find<QLineEdit>(n.name)->isReadOnly();
    }
    // Entering is the reverse for navigation and editing, but cancel stays enabled in both states,
    // so it is not what tells them apart.
    bool entering() const {
        for (const char* b : {"BtnYeniKayit", "BtnDegistir", "BtnSil", n.codeFind, n.nameFind,
                              n.grid, n.navigator, n.listButton})
            if (find(b)->isEnabled()) return false;
        return find("BtnKaydet")->isEnabled() && find("BtnIptal")->isEnabled() &&
               !find<QLineEdit>(n.code)->isReadOnly() && !find<QLineEdit>(n.name)->isReadOnly();
    }
};
} // namespace

class MasterScreensTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::script(); }

    // Shared rows for the tests that run once per screen.
    void bothScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("companies") << "firma";
        QTest::newRow("products") << "mamul";
    }

    void openedScreenWaitsForASearch_data() { bothScreens_data(); }
    void openedScreenWaitsForASearch() {
        QFETCH(QString, screen);
        Opened o(screen);
        QVERIFY(!o.s.form->isEnabled()); // the main screen waits
        QVERIFY(o.browsing());
        QCOMPARE(o.focused(), QString(o.n.codeSearch));
        QCOMPARE(o.find<QLineEdit>(o.n.code)->text(), QString("123")); // the first row shows
    }

    // A new record with only code and name: stored without any question, the tax fields of a
    // company as empty text, and the screen back to browsing.
    void newRecordIsStored_data() { bothScreens_data(); }
    // 999999994 is the highest code accepted and the name is typed in lower case; the edit shows
    // it in capitals and that form is stored. After the save, focus moves to BtnYeniKayit.
    void newRecordIsStored() {
        QFETCH(QString, screen);
        Opened o(screen);
        o.click("BtnYeniKayit");
        QVERIFY(o.entering());
        QCOMPARE(o.focused(), QString(o.n.code));
        QVERIFY(o.find<QLineEdit>(o.n.name)->text().isEmpty());
        o.type(o.n.code, "999999994");
        o.type(o.n.name, "yeni kayıt");
        QCOMPARE(o.find<QLineEdit>(o.n.name)->text(), QString("YENİ KAYIT"));
        o.click("BtnKaydet");
        QCOMPARE(o.s.shownTexts(), QStringList{kSaved});
        QCOMPARE(o.stored(999999994), QString("YENİ KAYIT"));
        if (screen == "firma")
            QCOMPARE(o.rows(R"("Firma Kodu" = 999999994 AND "Vergi Dairesi" = '' AND )"
                            R"("Vergi No" = '' AND "Adres" = '')"),
                     1);
        QVERIFY(o.browsing());
        QCOMPARE(o.focused(), QString("BtnYeniKayit"));
        QCOMPARE(o.find<QLineEdit>(o.n.name)->text(), QString("YENİ KAYIT")); // it stays current
    }

    // Refused saves: the message, the focus on the code, nothing stored, and the record still
    // in entry with what was typed, so it can be corrected and saved.
    void refusedSaveKeepsWhatWasTyped_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Both screens share these rows; the tag prefix keeps row names unique across them.
        for (const QString screen : {"firma", "mamul"}) {
            const QByteArray tag = screen.toLatin1() + ": ";
            QTest::newRow(tag + "nothing typed") << screen << ""
                                                 << "" << kMissing;
            QTest::newRow(tag + "no name") << screen << "77"
                                           << "" << kMissing;
            QTest::newRow(tag + "first special code")
                << screen << "999999995"
                << ""
                << "UYARI|999999995 den küçük rakam giriniz!!!";
            QTest::newRow(tag + "zero") << screen << "0"
                                        << "YENİ"
                                        << "UYARI|0 dan büyük rakam giriniz!!!";
            // The expected clash uses that screen's holder phrase and the row seeded with code 12,
            // BETA GIDA or ÇAKIL.
            QTest::newRow(tag + "code of another row")
                << screen << "12"
                << "YENİ"
                << QString("UYARI|Bu kod başka %1 kayıtlı: 12 - %2\rBaşka bir kod giriniz!!!")
                       .arg(names(screen).holder, screen == "firma" ? "BETA GIDA" : "ÇAKIL");
        }
    }
    void refusedSaveKeepsWhatWasTyped() {
        QFETCH(QString, screen);
        QFETCH(QString, code);
        QFETCH(QString, name);
        Opened o(screen);
        o.click("BtnYeniKayit");
        o.type(o.n.code, code);
        o.type(o.n.name, name);
        o.click("BtnKaydet");
        // Messages are joined by newline, so an extra message shown along with the expected one
        // fails the comparison.
        QTEST(o.s.shownTexts().join('\n'), "message");
        QCOMPARE(o.focused(), QString(o.n.code));
        QVERIFY(o.entering());
        QCOMPARE(o.list().state(), Dataset::State::Insert);
        QCOMPARE(o.find<QLineEdit>(o.n.code)->text(), code);
        QCOMPARE(o.find<QLineEdit>(o.n.name)->text(), name);
        QCOMPARE(o.rows(), 3);

        // The same pending insert is corrected in place; saving it with code 77 succeeds without
        // pressing BtnYeniKayit again.
        Messages::clearShown();
        o.type(o.n.code, "77");
        o.type(o.n.name, "DÜZELTİLDİ");
        o.click("BtnKaydet");
        QCOMPARE(o.s.shownTexts(), QStringList{kSaved});
        QCOMPARE(o.stored(77), QString("DÜZELTİLDİ"));
    }

    // Thirteen characters are typed; dropping the non-digits leaves ten digits, and the expected
    // text keeps only the first nine, so the code edit holds at most nine digits.
    void codeTakesDigitsOnly() {
        Opened o("firma");
        o.click("BtnYeniKayit");
        o.type(o.n.code, "1a2-3b4567890");
        QCOMPARE(o.find<QLineEdit>(o.n.code)->text(), QString("123456789"));
    }

    // Changing asks first; No leaves the stored record as it was. A refused change clears the
    // edit mode, so the corrected save is not asked for again.
    void changeIsConfirmed_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("companies, yes") << "firma" << QMessageBox::Yes << "DEĞİŞTİ";
        QTest::newRow("companies, no") << "firma" << QMessageBox::No << "ACME İNŞAAT";
        QTest::newRow("products, yes") << "mamul" << QMessageBox::Yes << "DEĞİŞTİ";
        QTest::newRow("products, no") << "mamul" << QMessageBox::No << "KUM";
    }
    // editMode is 2 while a change is pending and 0 after. The answer is queued before the save
    // click so the change question finds it; on No the edit shows the stored name again, which
    // storedName expects for both the table and the edit.
    void changeIsConfirmed() {
        QFETCH(QString, screen);
        QFETCH(QMessageBox::StandardButton, answer);
        Opened o(screen);
        o.click("BtnDegistir");
        QVERIFY(o.entering());
        QCOMPARE(o.screen->editMode(), 2);
        o.type(o.n.name, "DEĞİŞTİ");
        Messages::queueAnswer(answer);
        o.click("BtnKaydet");
        QCOMPARE(o.s.shownTexts().value(0), kChangeQuestion);
        QTEST(o.stored(123), "storedName");
        QTEST(o.find<QLineEdit>(o.n.name)->text(), "storedName");
        QVERIFY(o.browsing());
        QCOMPARE(o.screen->editMode(), 0);
    }

    // The missing-name refusal is the only message on the first save. The corrected name then
    // saves with only the success message, and the count stays at 3, so the change updated row 123
    // and added nothing.
    void changeAfterARefusalIsNotAskedAgain() {
        Opened o("firma");
        o.click("BtnDegistir");
        o.type(o.n.name, "");
        o.click("BtnKaydet");
        QCOMPARE(o.s.shownTexts(), QStringList{kMissing});
        Messages::clearShown();
        o.type(o.n.name, "ACME YAPI");
        o.click("BtnKaydet");
        QCOMPARE(o.s.shownTexts(), QStringList{kSaved});
        QCOMPARE(o.stored(123), QString("ACME YAPI"));
        QCOMPARE(o.rows(), 3);
    }

    void deleteIsAskedFor_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("companies, yes") << "firma" << QMessageBox::Yes << 2;
        QTest::newRow("companies, no") << "firma" << QMessageBox::No << 3;
        QTest::newRow("products, yes") << "mamul" << QMessageBox::Yes << 2;
        QTest::newRow("products, no") << "mamul" << QMessageBox::No << 3;
    }
    void deleteIsAskedFor() {
        QFETCH(QString, screen);
        QFETCH(QMessageBox::StandardButton, answer);
        Opened o(screen);
        // Positions the list on code 12, so the deletion targets that row and not the first one
        // shown.
        QVERIFY(o.list().locate(o.n.codeColumn, 12));
        Messages::queueAnswer(answer);
        o.click("BtnSil");
        // The delete question is the only message for either answer; no success message follows a
        // deletion.
        QCOMPARE(o.s.shownTexts(), QStringList{"Dikkat|Silmek İstedinize Eminmisiniz"});
        QTEST(o.rows(), "left");
        // Row 12 is gone exactly when the answer was Yes.
        QCOMPARE(o.stored(12) == "-", answer == QMessageBox::Yes);
        QVERIFY(o.browsing());
    }

    void cancelDropsTheNewRecord_data() { bothScreens_data(); }
    // Cancel discards the pending insert: the count stays at 3 and the edit shows 123, the row
    // current before the new record.
    void cancelDropsTheNewRecord() {
        QFETCH(QString, screen);
        Opened o(screen);
        o.click("BtnYeniKayit");
        o.type(o.n.code, "55");
        o.type(o.n.name, "VAZGEÇİLDİ");
        o.click("BtnIptal");
        QVERIFY(o.browsing());
        QCOMPARE(o.rows(), 3);
        QCOMPARE(o.find<QLineEdit>(o.n.code)->text(), QString("123"));
    }

    // The name search matches by prefix and ignores case, including the Turkish dotted and dotless
    // i: "çınar" finds ÇINAR LTD and "acme i" finds ACME İNŞAAT. Blanks are refused as no value
    // rather than trimmed into a search.
    void findByName_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("foundCode"); // empty: not found
        QTest::addColumn<QString>("message");
        QTest::newRow("companies, prefix") << "firma"
                                           << "BET"
                                           << "12"
                                           << "";
        QTest::newRow("companies, lower case") << "firma"
                                               << "çınar"
                                               << "40"
                                               << "";
        QTest::newRow("companies, dotted i") << "firma"
                                             << "acme i"
                                             << "123"
                                             << "";
        QTest::newRow("companies, miss") << "firma"
                                         << "ZETA"
                                         << "" << kNotFound;
        QTest::newRow("companies, blanks") << "firma"
                                           << "   "
                                           << ""
                                           << "UYARI|Lütfen Bir Değer Giriniz!!!";
        QTest::newRow("products, prefix") << "mamul"
                                          << "ÇAK"
                                          << "12"
                                          << "";
        QTest::newRow("products, lower case") << "mamul"
                                              << "iri"
                                              << "40"
                                              << "";
        QTest::newRow("products, miss") << "mamul"
                                        << "TAŞ"
                                        << "" << kNotFound;
    }
    void findByName() {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, foundCode);
        Opened o(screen);
        auto* search = o.find<QLineEdit>(o.n.nameSearch);
        search->setFocus();
        search->setText(typed); // as typed: the screen's capitals are not what finds it
        o.click(o.n.nameFind);
        QTEST(o.s.shownTexts().join('\n'), "message");
        // On a miss the current row stays at 123 and focus returns to the search edit; on a hit
        // the data edit shows the found code.
        QCOMPARE(o.find<QLineEdit>(o.n.code)->text(), foundCode.isEmpty() ? "123" : foundCode);
        if (foundCode.isEmpty()) QCOMPARE(o.focused(), QString(o.n.nameSearch));
        if (!foundCode.isEmpty()) {
            // The grid shows the found row.
            const QModelIndexList selected =
                o.find<DBGrid>(o.n.grid)->selectionModel()->selectedRows(0);
            // The first column of the grid's selected row holds the code.
            QCOMPARE(selected.value(0).data().toString(), foundCode);
        }
    }

    // The code search reads the typed digits as a number and matches exactly: "0012" finds 12,
    // while "1" finds nothing though 12 and 123 start with it. A leading blank or a letter is
    // refused as not digits only, so the search edit passes what is typed through unfiltered.
    void findByCode_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("foundCode");
        QTest::addColumn<QString>("message");
        const QString onlyDigits = "UYARI|Sadece rakam giriniz!!!";
        QTest::newRow("companies, hit") << "firma"
                                        << "40"
                                        << "40"
                                        << "";
        QTest::newRow("companies, leading zeros") << "firma"
                                                  << "0012"
                                                  << "12"
                                                  << "";
        QTest::newRow("companies, 12 is not 123") << "firma"
                                                  << "1"
                                                  << "" << kNotFound;
        QTest::newRow("companies, leading blank") << "firma"
                                                  << " 12"
                                                  << "" << onlyDigits;
        QTest::newRow("companies, letter") << "firma"
                                           << "12A"
                                           << "" << onlyDigits;
        QTest::newRow("companies, empty") << "firma"
                                          << ""
                                          << ""
                                          << "UYARI|Lütfen Bir Değer Giriniz!!!";
        QTest::newRow("products, hit") << "mamul"
                                       << "12"
                                       << "12"
                                       << "";
        QTest::newRow("products, miss") << "mamul"
                                        << "124"
                                        << "" << kNotFound;
    }
    void findByCode() {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, foundCode);
        Opened o(screen);
        o.type(o.n.codeSearch, typed);
        o.click(o.n.codeFind);
        QTEST(o.s.shownTexts().join('\n'), "message");
        QCOMPARE(o.find<QLineEdit>(o.n.code)->text(), foundCode.isEmpty() ? "123" : foundCode);
        if (foundCode.isEmpty()) QCOMPARE(o.focused(), QString(o.n.codeSearch));
    }

    // Closing the screen gives the main screen back, and its name list shows the new company
    // at once, without a restart.
    void closingShowsNewRecordOnTheMainScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("lookup");
        QTest::newRow("companies") << "firma"
                                   << "DBLkpEditF";
        QTest::newRow("products") << "mamul"
                                  << "DBLkpEditM";
    }
    // The lookup is checked before the save so the new name is known to be absent at first. After
    // closing, the main screen is enabled again and "AAA YENİ" is item 0, ahead of the seeded
    // names in name order, with code 500 as its item data.
    void closingShowsNewRecordOnTheMainScreen() {
        QFETCH(QString, screen);
        QFETCH(QString, lookup);
        Opened o(screen);
        auto* names = o.s.find<DBLookupEdit>(qPrintable(lookup));
        QCOMPARE(names->findText("AAA YENİ"), -1);
        o.click("BtnYeniKayit");
        o.type(o.n.code, "500");
        o.type(o.n.name, "AAA YENİ");
        o.click("BtnKaydet");
        o.screen->close();
        ProgramFixture::settle();
        QVERIFY(o.s.form->isEnabled());
        QCOMPARE(names->itemText(0), QString("AAA YENİ")); // in name order
        QCOMPARE(names->itemData(0).toLongLong(), 500);
    }

    // A change left pending when the screen closes is dropped: the stored name stays KUM, the list
    // returns to Browse and editMode to 0. Opening the screen again through the menu shows the
    // browsing state, not the old entry state.
    void closingDropsAPendingRecord() {
        Opened o("mamul");
        o.click("BtnDegistir");
        o.type(o.n.name, "KAYDEDİLMEDİ");
        o.screen->close();
        ProgramFixture::settle();
        QCOMPARE(o.stored(123), QString("KUM"));
        QCOMPARE(o.list().state(), Dataset::State::Browse);
        QCOMPARE(o.screen->editMode(), 0);
        o.s.find<QAction>(o.n.menu)->trigger();
        ProgramFixture::settle();
        QVERIFY(o.browsing());
    }

    // The list report in the preview: its first page carries the title, the date and time,
    // the headings and every row in the list's order; it can be written as a PDF file.
    void listReport_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("expected");
        // Texts in page order. Rows come in the list's order 123, 12, 40, the order they were
        // seeded, not code order; the blank strings are ÇINAR LTD's empty tax fields and address.
        QTest::newRow("companies") << "firma"
                                   << QStringList{"FİRMA LİSTESİ",
                                                  "13.12.2026 10:15:30",
                                                  "Firma Kodu",
                                                  "Firma Adı",
                                                  "Vergi Dairesi",
                                                  "Vergi No",
                                                  "Adres",
                                                  "123",
                                                  "ACME İNŞAAT",
                                                  "KOZYATAĞI",
                                                  "1234567890",
                                                  "ATAŞEHİR",
                                                  "12",
                                                  "BETA GIDA",
                                                  "KOZYATAĞI",
                                                  "1234567890",
                                                  "ATAŞEHİR",
                                                  "40",
                                                  "ÇINAR LTD",
                                                  "",
                                                  "",
                                                  "",
                                                  "Sayfa 1"};
        QTest::newRow("products") << "mamul"
                                  << QStringList{"MAMÜL LİSTESİ",
                                                 "13.12.2026 10:15:30",
                                                 "Mamül Kodu",
                                                 "Mamül Adı",
                                                 "123",
                                                 "KUM",
                                                 "12",
                                                 "ÇAKIL",
                                                 "40",
                                                 "İRİ MICIR",
                                                 "Sayfa 1"};
    }
    void listReport() {
        QFETCH(QString, screen);
        QFETCH(QStringList, expected);
        Opened o(screen);
        // previewOf runs the click and returns the prepared report that the preview showed.
        const report::PreparedReport shown =
            ProgramFixture::previewOf([&] { o.click(o.n.listButton); });
        QCOMPARE(shown.pages.size(), 1);
        QCOMPARE(shown.page.width, 210.0);
        QCOMPARE(shown.page.height, 297.0);
        QCOMPARE(shown.page.marginLeft, 10.0);
        QCOMPARE(shown.pages[0].texts(), expected);
        // The headings stand over a rule.
        for (const report::PreparedItem& item : shown.pages[0].items)
            if (item.bold && item.fontSize < 14) QCOMPARE(item.frame, int(report::FrameBottom));
        QVERIFY(o.browsing());

        // The prepared report is written as a PDF file into the fixture's folder; its first five
        // bytes must be the "%PDF-" header.
        const QString pdf = o.s.root.dir.filePath("liste.pdf");
        report::exportPdf(shown, pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
    }
};

QTEST_MAIN(MasterScreensTest)
#include "tst_master_screens.moc"
