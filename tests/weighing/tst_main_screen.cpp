// The operator's main screen driven through its controls: plate entry, numbering, field
// rules, the first weighing with its save, cancel and the lists' actions.
#include "ProgramFixture.h"

#include "platform/ui/ScreenRegistry.h"

#include "platform/ui/Navigator.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"
#include "weighing/TFormTartiList.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

namespace {
// Drives the operator's main weighing screen through ProgramFixture. The fixture's callback seeds
// a WeighingRoot before the screen starts, and its helpers enter plates, type into fields, click,
// save and read back the database. init calls Messages::script before every test, and the messages
// raised appear in shownTexts as "title|text" strings. Answers to questions are queued with
// queueAnswer instead of waiting for a user. Assertions read the global Mode, which controls are
// enabled or focused, the bound DBEdit texts, the printer output and the rows in tartim,
// tartimyedek and FisNo. ProgramFixture::settle follows actions whose effects arrive through the
// event loop.
const QString kAlreadyWeighed = QStringLiteral("UYARI|Bu Aracın 1.Tartısı Yapılmış!!!");

// Reads column 1 of the first selected row, where these grids show the plate; returns empty text
// when nothing is selected.
QString selectedPlate(DBGrid* grid) {
    const QModelIndexList rows = grid->selectionModel()->selectedRows(1);
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}
} // namespace

class MainScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts with its own message script.
    void init() { Messages::script(); }

    // Two routes to the same plate: keys typed in lower case, which the field turns into capitals
    // by Turkish rules, and lower-case text set directly and then left with Tab.
    void plateWithAnOpenWeighingIsFoundWhateverTheCase_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed in lower case") << true;
        QTest::newRow("lower-case text") << false;
    }
    void plateWithAnOpenWeighingIsFoundWhateverTheCase() {
        QFETCH(bool, typed);
        // Record 3 with ticket 9 is stored with Con "1", like a saved first weighing, so entering
        // its plate must find it.
        ProgramFixture s([](WeighingRoot& r) { r.addWeighing(3, 9, "34ABİ12", "1"); });
        auto* plate = s.find<QLineEdit>("EditPlaka");
        if (typed) {
            s.enterPlate("34abi12");
            QCOMPARE(plate->text(), QString("34ABİ12")); // Turkish capitals as typed
        } else {
            plate->setFocus();
            ProgramFixture::settle();
            // The text mixes lower case with a dotted capital İ; it must still match the stored
            // plate.
            plate->setText("34abİ12");
            QTest::keyClick(plate, Qt::Key_Tab);
            ProgramFixture::settle();
        }
        // A match shows only the warning, stays idle with focus back on the plate, and loads the
        // found record. The second weighing is enabled while the driver field stays read-only.
        QCOMPARE(s.shownTexts(), QStringList{kAlreadyWeighed});
        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(s.focusedName(), QString("EditPlaka"));
        QCOMPARE(s.find<DBEdit>("DBEditFisNo")->text(), QString("9")); // the found record shows
        QVERIFY(s.find("Btn2Tarti")->isEnabled());
        QVERIFY(s.find<DBEdit>("DBEditSofor")->isReadOnly());
    }

    // The ticket is the stored counter plus one. The record number is one past the highest
    // KayitNo: rows 4 and 7 give record 8, and counter 41 gives ticket 42. A counter reset to 0
    // restarts tickets at 1 while record numbers keep climbing. The operator is filled only when
    // earlier weighings exist.
    void newPlatePreparesANumberedRecord_data() {
        QTest::addColumn<bool>("history");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QString>("operatorName");
        QTest::newRow("empty database") << false << 0 << "1" << qint64(1) << "";
        QTest::newRow("after history") << true << 41 << "42" << qint64(8) << "AYŞE";
        QTest::newRow("counter reset") << true << 0 << "1" << qint64(8) << "AYŞE";
    }
    void newPlatePreparesANumberedRecord() {
        QFETCH(bool, history);
        QFETCH(int, counter);
        ProgramFixture s([&](WeighingRoot& r) {
            if (history) {
                r.addWeighing(4, 40, "34AA1", "2");
                r.addWeighing(7, 41, "34BB2", "2");
            }
            r.setCounter(counter);
        });
        // A plate with no open weighing starts a first weighing at once, without any message.
        s.enterPlate("06XYZ1");
        QVERIFY(s.shownTexts().isEmpty());
        QCOMPARE(Mode, WeighingMode::FirstWeighing);
        QTEST(s.find<DBEdit>("DBEditFisNo")->text(), "ticket");
        QTEST(s.dm().dataset("SrgTarti1").integer("KayitNo"), "record");
        QTEST(s.find<DBEdit>("DBEditOpr")->text(), "operatorName");
        // Busy: the lists, the other weighings and the menus wait.
        QVERIFY(!s.find("Btn2Tarti")->isEnabled());
        QVERIFY(!s.find("BtnDaraTarti")->isEnabled());
        QVERIFY(!s.find("DBGrid1Tarti")->isEnabled());
        QVERIFY(!s.find("DBGridTarti2")->isEnabled());
        QVERIFY(!s.find<QAction>("MenuTartiListesi")->isEnabled());
        // While the new record is being entered, the company action stays available and saving is
        // enabled. Focus moves to the company code.
        QVERIFY(s.find<QAction>("FirmaIslem")->isEnabled());
        QVERIFY(s.find("BtnKaydet")->isEnabled());
        QCOMPARE(s.focusedName(), QString("DBEditFKod"));
    }

    // Focus lands on the first visible entry field. Style 1 starts at the code fields and style 2
    // at the company lookup. Hiding groups pushes focus down, to the driver, or to the operator
    // when every other group is hidden.
    void focusGoesToTheFirstShownField_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("focus");
        QTest::newRow("company off, by code") << 1 << QStringList{"Firma"} << "DBEditMKod";
        QTest::newRow("by name") << 2 << QStringList{} << "DBLkpEditF";
        QTest::newRow("company and product off")
            << 1 << QStringList{"Firma", "Mamul"} << "DBEditSofor";
        QTest::newRow("only the operator")
            << 1 << QStringList{"Firma",    "Mamul",      "Sofor", "SevkYeri",
                                "AracTipi", "IrsaliyeNo", "Ucret", "GC"}
            << "DBEditOpr";
    }
    void focusGoesToTheFirstShownField() {
        QFETCH(int, style);
        QFETCH(QStringList, hidden);
        ProgramFixture s([&](WeighingRoot& r) {
            // KodTarti.No selects the entry style, and each TartiEkran flag set to 0 hides one
            // field group; both are read as the screen starts.
            r.setSetting("KodTarti", "No", style);
            for (const QString& flag : hidden)
                r.setSetting("TartiEkran", flag, 0);
        });
        // Applied at start-up: a hidden company has neither fields nor label.
        if (hidden.contains("Firma"))
            for (const char* name : {"DBEditFKod", "DBEditFAdi", "DBLkpEditF", "LabelFKodAd"})
                QVERIFY2(s.find(name)->isHidden(), name);
        s.enterPlate("06XYZ1");
        QTEST(s.focusedName(), "focus");
    }

    // Enter walks the entry fields in tab order, past hidden ones, to the weigh button.
    void enterWalksTheFields() {
        // With the AracTipi group hidden, Enter skips that field, and the walk ends on the weigh
        // button.
        ProgramFixture s([](WeighingRoot& r) { r.setSetting("TartiEkran", "AracTipi", 0); });
        s.enterPlate("06XYZ1");
        QStringList visited{s.focusedName()};
        // Eight presses plus the starting field give the nine names expected below.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(s.focused(), Qt::Key_Return);
            ProgramFixture::settle();
            visited << s.focusedName();
        }
        QCOMPARE(visited,
                 (QStringList{"DBEditFKod", "DBEditMKod", "DBEditSofor", "DBEditSevkY",
                              "DBEditIrsNo", "DBEditUcret", "DBEditGC", "DBEditOpr", "BtnTartim"}));
    }

    // Stored TartiEkran2 texts: SevkYeri replaces the label's text, and SoforB replaces the Sofor
    // column heading in both lists.
    void fieldTextsAndHeadingsAtStartup() {
        ProgramFixture s([](WeighingRoot& r) {
            r.setSetting("TartiEkran2", "SevkYeri", "VARIŞ YERİ.....:");
            r.setSetting("TartiEkran2", "SoforB", "SÜRÜCÜ");
        });
        QCOMPARE(s.find<QLabel>("LabelSevkY")->text(), QString("VARIŞ YERİ.....:"));
        // Each grid must carry the stored heading and no longer show the raw field name.
        for (const char* name : {"DBGrid1Tarti", "DBGridTarti2"}) {
            auto* grid = s.find<DBGrid>(name);
            QStringList headings;
            for (int i = 0; i < grid->model()->columnCount(); ++i)
                headings << grid->model()->headerData(i, Qt::Horizontal).toString();
            QVERIFY2(headings.contains("SÜRÜCÜ"), name);
            QVERIFY2(!headings.contains("Sofor"), name);
        }
    }

    // Each row types into one field and presses Enter. An accepted value moves focus on; a
    // rejected one keeps focus there, sometimes with a message. The direction field takes G but
    // holds on X silently, and the waybill takes digits only. A company code must exist, and code
    // 0 holds focus without a message.
    void enteredFieldsFollowTheirRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stays");
        QTest::newRow("direction G") << "DBEditGC"
                                     << "g" << QStringList{} << false;
        QTest::newRow("direction X") << "DBEditGC"
                                     << "x" << QStringList{} << true;
        QTest::newRow("waybill digits") << "DBEditIrsNo"
                                        << "4411" << QStringList{} << false;
        QTest::newRow("waybill letter")
            << "DBEditIrsNo"
            << "44A1" << QStringList{"UYARI|Sadece rakam giriniz!!!"} << true;
        QTest::newRow("known company") << "DBEditFKod"
                                       << "5" << QStringList{} << false;
        QTest::newRow("unknown company")
            << "DBEditFKod"
            << "77" << QStringList{"BİLGİ|Aranılan kayıt bulunamadı!!!"} << true;
        QTest::newRow("company code 0") << "DBEditFKod"
                                        << "0" << QStringList{} << true;
    }
    void enteredFieldsFollowTheirRules() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        // Company 5 exists, so its code is accepted and fills the name field; 77 does not exist.
        ProgramFixture s([](WeighingRoot& r) { r.addCompany(5, "ŞAHİN İNŞAAT"); });
        s.enterPlate("06XYZ1");
        QWidget* control = s.find(field.toLatin1().constData());
        s.typeAndEnter(control, typed);
        QTEST(s.shownTexts(), "messages");
        QFETCH(bool, stays);
        // Whether focus stayed is judged by identity with the control that was typed into.
        QCOMPARE(s.focused() == control, stays);
        // Only the known-company row also checks the looked-up name.
        if (typed == "5") QCOMPARE(s.find<DBEdit>("DBEditFAdi")->text(), QString("ŞAHİN İNŞAAT"));
    }

    // Keys only: Enter presses "TAMAM" and "KAYDET" but moves on from the weigh buttons.
    void enterPressesButtons() {
        ProgramFixture s;
        s.switchManualWeighingOn();
        s.enterPlate("34KEY1");
        s.find("BtnTartim")->setFocus();
        // Enter on the weigh button only moves focus to the next button; no weight is taken.
        QTest::keyClick(s.focused(), Qt::Key_Return);
        QCOMPARE(s.focusedName(), QString("BtnTartimB"));
        auto* edit = s.find<QLineEdit>("EditManuel");
        edit->setFocus();
        edit->setText("14250");
        QTest::keyClick(edit, Qt::Key_Return); // moves on to "TAMAM"
        QCOMPARE(s.focusedName(), QString("BtnManuel"));
        // Enter on TAMAM accepts the typed weight and moves focus to the save button.
        QTest::keyClick(s.focused(), Qt::Key_Return);
        QCOMPARE(s.focusedName(), QString("BtnKaydet"));
        // The save asks a question, answered No from the queue. The first weighing is still stored
        // with the typed weight.
        Messages::queueAnswer(QMessageBox::No);
        QTest::keyClick(s.focused(), Qt::Key_Return);
        ProgramFixture::settle();
        QCOMPARE(s.root.scalar("SELECT \"Giris Tartisi\" FROM tartim").toInt(), 14250);
    }

    // Plate, weight from indicator A, save: the open weighing, its counter and its ticket.
    void firstWeighingFromIndicatorA() {
        // With counter 16 this weighing gets ticket 17 and, in an empty table, record 1.
        ProgramFixture s([](WeighingRoot& r) {
            r.addCompany(5, "ŞAHİN İNŞAAT");
            r.setCounter(16);
        });
        s.enterPlate("34abc123");
        s.typeAndEnter(s.find("DBEditFKod"), "5");
        s.typeAndEnter(s.find("DBEditSofor"), "ali veli");
        // The indicator sends its frames while the button waits for them.
        std::thread sender([&] {
            // Forty frames 20 ms apart keep data arriving for about 800 ms while the click waits
            // for a reading. The thread is joined before anything is checked.
            for (int i = 0; i < 40; ++i) {
                s.indicatorA.writeSome("A 14250 ", 8);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        s.click("BtnTartim");
        sender.join();
        // The frame's 14250 becomes the entry weight, and the date and time come from the current
        // clock.
        QCOMPARE(s.find<DBEdit>("DBEditBT")->text(), QString("14250"));
        QCOMPARE(s.find<DBEdit>("DBEditGT")->text(), QString("13.12.2026"));
        QCOMPARE(s.find<DBEdit>("DBEditGS")->text(), QString("10:15"));
        QVERIFY(s.shownTexts().isEmpty());

        s.save();
        // One row must hold the upper-cased plate, Con and TCont 1, ticket 17, record 1, the
        // weight and time, company 5's name and tax office, and the upper-cased driver. ElOtoT1
        // stays empty because the weight came from the indicator, while a manual weight stores
        // ELLE there.
        QCOMPARE(s.root
                     .scalar("SELECT \"Plaka\" || '|' || \"Con\" || '|' || \"TCont\" || '|' || "
                             "\"Fis No\" || '|' || \"KayitNo\" || '|' || \"Giris Tartisi\" || "
                             "'|' || \"Giris Saati\" || '|' || \"Firma Adi\" || '|' || "
                             "\"Vergi Dairesi\" || '|' || \"Sofor\" || '|' || "
                             "COALESCE(\"ElOtoT1\", '') FROM tartim")
                     .toString(),
                 QString("34ABC123|1|1|17|1|14250|10:15|ŞAHİN İNŞAAT|KOZYATAĞI|ALİ VELİ|"));
        // The counter moves up to the ticket just used, 17.
        QCOMPARE(s.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 17);
        QCOMPARE(s.printer->written().size(), 1);
        QVERIFY(s.printer->written().first().contains("Fis"));
        // One ticket is printed, and the reprint question is the only message.
        QCOMPARE(s.shownTexts(),
                 QStringList{"YAZICI|Tekrar Kantar Fişi Yazdırmak İstiyormusunuz?"});
        // Idle again, the vehicle selected in the open list.
        QCOMPARE(Mode, WeighingMode::Idle);
        QVERIFY(s.find("Btn2Tarti")->isEnabled());
        QCOMPARE(s.focusedName(), QString("EditPlaka"));
        QCOMPARE(selectedPlate(s.find<DBGrid>("DBGrid1Tarti")), QString("34ABC123"));

        // A second press finds nothing to save.
        s.click("BtnKaydet");
        // Still one row and one print: the second press stored and printed nothing.
        QCOMPARE(s.root.count("tartim"), 1);
        QCOMPARE(s.printer->written().size(), 1);
    }

    // The company columns joined with "|". A hidden or empty company stores code 999999999 with
    // "." in the text columns. A typed name that matches nothing stores 999999998 with the name
    // upper-cased. A listed name brings code 5 with its tax data and address.
    void specialCodesAtSave_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("companyShown");
        QTest::addColumn<QString>("companyTyped");
        QTest::addColumn<QString>("stored");
        QTest::newRow("company hidden") << 1 << false << ""
                                        << "999999999|.|.|.|.";
        QTest::newRow("company left empty") << 1 << true << ""
                                            << "999999999|.|.|.|.";
        QTest::newRow("typed name") << 2 << true << "yeni firma"
                                    << "999999998|YENİ FİRMA|.|.|.";
        QTest::newRow("listed name") << 2 << true << "şahin inşaat"
                                     << "5|ŞAHİN İNŞAAT|KOZYATAĞI|1234567890|ATAŞEHİR";
    }
    void specialCodesAtSave() {
        QFETCH(int, style);
        QFETCH(bool, companyShown);
        QFETCH(QString, companyTyped);
        ProgramFixture s([&](WeighingRoot& r) {
            r.addCompany(5, "ŞAHİN İNŞAAT");
            r.setSetting("KodTarti", "No", style);
            if (!companyShown) r.setSetting("TartiEkran", "Firma", 0);
        });
        s.switchManualWeighingOn();
        s.enterPlate("34ABC123");
        // Typing into the lookup's line edit with its popup closed, then pressing Tab, commits the
        // text as the company name.
        if (!companyTyped.isEmpty()) {
            auto* list = s.find<DBLookupEdit>("DBLkpEditF");
            list->hidePopup();
            ProgramFixture::typeText(list->lineEdit(), companyTyped);
            QTest::keyClick(list, Qt::Key_Tab);
            ProgramFixture::settle();
        }
        // A manual weight leaves focus on the save button.
        s.weighByHand("14250");
        QCOMPARE(s.focusedName(), QString("BtnKaydet"));
        s.save();
        QTEST(s.root
                  .scalar("SELECT \"Firma Kodu\" || '|' || \"Firma Adi\" || '|' || "
                          "\"Vergi Dairesi\" || '|' || \"Vergi No\" || '|' || \"Adres\" FROM "
                          "tartim")
                  .toString(),
              "stored");
        // A manual weight marks ElOtoT1 as ELLE. The untouched product stores 999999999 and "."
        // just like an empty company.
        QCOMPARE(s.root.scalar("SELECT \"ElOtoT1\" || \"Mamul Kodu\" || \"Mamul Adi\" FROM tartim")
                     .toString(),
                 QString("ELLE999999999."));
    }

    // A manual weight needs at least two characters, all digits; only five of six typed characters
    // are kept, so 123456 becomes 12345.
    void manualWeightChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("weight");
        QTest::newRow("one digit") << "7" << QStringList{"UYARI|Eksik Rakam Giriniz!!!"} << "";
        QTest::newRow("letter") << "1A" << QStringList{"UYARI|Sadece Rakam Giriniz!!!"} << "";
        QTest::newRow("two digits") << "10" << QStringList{} << "10";
        QTest::newRow("six typed, five kept") << "123456" << QStringList{} << "12345";
    }
    void manualWeightChecks() {
        QFETCH(QString, typed);
        ProgramFixture s;
        s.switchManualWeighingOn();
        s.enterPlate("34ABC123");
        auto* edit = s.find<QLineEdit>("EditManuel");
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        s.click("BtnManuel");
        QTEST(s.shownTexts(), "messages");
        QTEST(s.find<DBEdit>("DBEditBT")->text(), "weight");
        // After a rejection, focus returns to the manual field for another try.
        if (!s.shownTexts().isEmpty()) QCOMPARE(s.focusedName(), QString("EditManuel"));
    }

    // Counter 4. Saving without a weight is refused and the screen stays in the first weighing.
    // Cancel then drops the unsaved record without touching the counter, so the next plate still
    // gets ticket 5.
    void saveWithoutWeightIsRefusedAndCancelDropsTheRecord() {
        ProgramFixture s([](WeighingRoot& r) { r.setCounter(4); });
        s.enterPlate("34ABC123");
        s.save();
        QCOMPARE(s.shownTexts().first(), QString("UYARI|Eksik Bilgi Girdiniz!!!"));
        QCOMPARE(Mode, WeighingMode::FirstWeighing);
        QCOMPARE(s.focusedName(), QString("BtnKaydet"));
        s.click("BtnIptalAna");
        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(s.root.count("tartim"), 0);
        QCOMPARE(s.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 4);
        QCOMPARE(s.focusedName(), QString("EditPlaka"));
        s.enterPlate("34ABC124");
        QCOMPARE(s.find<DBEdit>("DBEditFisNo")->text(), QString("5"));
    }

    // Two completed weighings; the list shows the latest first, so record 2 is selected when the
    // screen starts.
    void takeBackFromTheCompletedList() {
        ProgramFixture s([](WeighingRoot& r) {
            r.addWeighing(1, 10, "34AA1", "2");
            r.addWeighing(2, 11, "34BB2", "2");
        });
        auto* done = s.find<DBGrid>("DBGridTarti2");
        QCOMPARE(selectedPlate(done), QString("34BB2")); // the most recent first
        // GeriAl2 takes the selected completed weighing back to Con 1 and resets its exit date,
        // exit weight and net. It removes that record's backup row and keeps record 1's.
        s.find<QAction>("GeriAl2")->trigger();
        ProgramFixture::settle();
        QCOMPARE(s.root
                     .scalar("SELECT \"Con\" || '|' || \"Cikis Tarihi\" || '|' || "
                             "\"Cikis Tartisi\" || '|' || \"Net\" FROM tartim WHERE "
                             "\"KayitNo\" = 2")
                     .toString(),
                 QString("1|1900-01-01 00:00:00|0|0"));
        QCOMPARE(s.root.count("tartimyedek WHERE \"KayitNo\" = 2"), 0);
        QCOMPARE(s.root.count("tartimyedek WHERE \"KayitNo\" = 1"), 1);
        // The completed list and the open list now hold one record each.
        QCOMPARE(done->model()->rowCount(), 1);
        QCOMPARE(s.find<DBGrid>("DBGrid1Tarti")->model()->rowCount(), 1);
        QCOMPARE(s.focusedName(), QString("EditPlaka"));
    }

    void reprintFromTheCompletedListPrintsTheSelectedRecord() {
        ProgramFixture s([](WeighingRoot& r) {
            r.addWeighing(1, 10, "34AA1", "2");
            r.addWeighing(2, 11, "34BB2", "2");
        });
        auto* done = s.find<DBGrid>("DBGridTarti2");
        // Row 1 of the list holds the older record 1. Clicking it before the reprint shows the
        // ticket data follows the clicked row, not the default selection.
        const QModelIndex older = done->model()->index(1, 1);
        QTest::mouseClick(done->viewport(), Qt::LeftButton, {}, done->visualRect(older).center());
        ProgramFixture::settle();
        // The reprint asks a question, answered No; the ticket still prints once.
        Messages::queueAnswer(QMessageBox::No);
        s.find<QAction>("FiKes2")->trigger();
        ProgramFixture::settle();
        QCOMPARE(s.dm().dataset("FisBilgileri").text("Plaka"), QString("34AA1"));
        QCOMPARE(s.printer->written().size(), 1);
        // No named printer: the template's own, else the default one.
        QVERIFY(!s.printer->written().first().contains("Fis-"));
    }

    void listActionsOpenTheirScreens() {
        ProgramFixture s([](WeighingRoot& r) { r.addWeighing(1, 10, "34AA1", "1"); });
        // Btn2Tarti with an open weighing opens TFormTartim2 in second-weighing mode, and the main
        // screen stays unusable until that screen hides.
        s.click("Btn2Tarti");
        QCOMPARE(Mode, WeighingMode::SecondWeighing);
        QVERIFY(s.form->isHidden() || !s.form->isEnabled());
        QVERIFY(ScreenRegistry::find("TFormTartim2")->isVisible());
        ScreenRegistry::find("TFormTartim2")->hide();
        QVERIFY(s.form->isEnabled());
        // Focus has to return to the main window before the keys and clicks below can reach it.
        s.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.form));

        // During a first weighing a double click on the open list does nothing.
        Mode = WeighingMode::Idle;
        s.enterPlate("06XYZ1");
        auto* open = s.find<DBGrid>("DBGrid1Tarti");
        QTest::mouseDClick(open->viewport(), Qt::LeftButton, {},
                           open->visualRect(open->model()->index(0, 1)).center());
        QCOMPARE(Mode, WeighingMode::FirstWeighing);
        QVERIFY(!ScreenRegistry::find("TFormTartim2")->isVisible());
    }

    // Dzelt2 on the clicked older row opens the list screen in ListFromCompletedGrid mode with
    // SrgTarti2 on record 1. BtnDaraTarti opens the stored-tare screen in StoredTare mode. Each
    // screen disables the main screen until it is hidden.
    void correctionsAndStoredTareOpenTheirScreensInTheirModes() {
        ProgramFixture s([](WeighingRoot& r) {
            r.addWeighing(1, 10, "34AA1", "2");
            r.addWeighing(2, 11, "34BB2", "2");
        });
        auto* done = s.find<DBGrid>("DBGridTarti2");
        QTest::mouseClick(done->viewport(), Qt::LeftButton, {},
                          done->visualRect(done->model()->index(1, 1)).center());
        s.find<QAction>("Dzelt2")->trigger();
        QCOMPARE(Mode, WeighingMode::ListFromCompletedGrid);
        QCOMPARE(s.dm().dataset("SrgTarti2").integer("KayitNo"), qint64(1));
        QWidget* list = ScreenRegistry::find("TFormTartiList");
        QVERIFY(list->isVisible());
        QVERIFY(!s.form->isEnabled());
        list->hide();

        s.click("BtnDaraTarti");
        QCOMPARE(Mode, WeighingMode::StoredTare);
        QVERIFY(ScreenRegistry::find("TFormTartimDara")->isVisible());
        ScreenRegistry::find("TFormTartimDara")->hide();
        QVERIFY(s.form->isEnabled());
    }

    // The full/empty card cycle re-reads the open weighings at its first pass: it is not
    // opened over a first weighing in hand, which stays as it was.
    void cardCycleWaitsForTheRecordInHand() {
        ProgramFixture s([](WeighingRoot& r) {
            r.setSetting("KartSayi", "KartSayi", 1);
            r.setCounter(6);
        });
        s.enterPlate("06XYZ1");
        s.typeAndEnter(s.find("DBEditSofor"), "HASAN");
        // Starting the card cycle over an unsaved first weighing only warns: the card screen stays
        // closed, and the record stays in insert state with its typed driver.
        s.find<QAction>("KartliTBasla2")->trigger();
        ProgramFixture::settle();
        QCOMPARE(s.shownTexts(),
                 QStringList{"UYARI|Önce ekrandaki tartımı kaydedin ya da vazgeçin!!!"});
        QVERIFY(!ScreenRegistry::find("TFormKartTartiEkr2")->isVisible());
        QCOMPARE(Mode, WeighingMode::FirstWeighing);
        QCOMPARE(s.dm().dataset("SrgTarti1").state(), Dataset::State::Insert);
        QCOMPARE(s.find<DBEdit>("DBEditSofor")->text(), QString("HASAN"));
    }

    // A screen opened over the main screen holds it until it goes; the main screen then takes
    // the focus back by itself. Two screens holding it both have to go; the inspection
    // screen, opened beside it, never holds it.
    void screensHoldTheMainScreenUntilTheyGo() {
        ProgramFixture s;
        QWidget* tares = ScreenRegistry::find("TFormDara");
        QWidget* list = ScreenRegistry::find("TFormTartiList");
        s.find<QAction>("MenuDaralar")->trigger();
        ProgramFixture::settle();
        QVERIFY(tares->isVisible());
        QVERIFY(!s.form->isEnabled());
        // The list is opened through Navigator while the tare screen is still up, so two screens
        // now hold the main screen.
        Navigator::instance().open<TFormTartiList>(s.form);
        ProgramFixture::settle();
        tares->close();
        ProgramFixture::settle();
        // Closing only one of the two keeps the main screen disabled.
        QVERIFY(!s.form->isEnabled());
        list->close();
        ProgramFixture::settle();
        QVERIFY(s.form->isEnabled());
        // Once both are gone, focus is back on the plate field with no call from the test.
        QCOMPARE(s.form->focusWidget(), s.find("EditPlaka"));

        // A double click on the form opens the inspection screen, and the main screen stays
        // enabled.
        s.form->FormDblClick();
        ProgramFixture::settle();
        QVERIFY(ScreenRegistry::find("TFormKontrol")->isVisible());
        QVERIFY(s.form->isEnabled());
    }

    // Entering the plate again halfway through discards the prepared record and builds a new one.
    // The ticket is still 7 from counter 6, the driver is empty, the record is 1, and tartim is
    // still empty.
    void leavingThePlateAgainPreparesAFreshRecord() {
        ProgramFixture s([](WeighingRoot& r) { r.setCounter(6); });
        s.enterPlate("06XYZ1");
        s.typeAndEnter(s.find("DBEditSofor"), "HASAN");
        s.enterPlate("06XYZ1");
        QCOMPARE(s.find<DBEdit>("DBEditFisNo")->text(), QString("7"));
        QCOMPARE(s.find<DBEdit>("DBEditSofor")->text(), QString());
        QCOMPARE(s.dm().dataset("SrgTarti1").integer("KayitNo"), qint64(1));
        QCOMPARE(s.dm().dataset("SrgTarti1").text("Plaka"), QString("06XYZ1"));
        QCOMPARE(s.root.count("tartim"), 0);
    }

    // Indicator B on a port that cannot be opened: A's display keeps working.
    void liveDisplayOfAWithBUnusable() {
        ProgramFixture s([](WeighingRoot& r) {
            // Port 2 is set to a path that does not exist, so indicator B cannot be opened.
            SiteSettings::setComPortDevice(2, r.dir.filePath("no-such-port"));
        });
        // The label shows 88888 before any reading arrives.
        QCOMPARE(s.find<QLabel>("Label5")->text(), QString("88888"));
        // The start-up already happened when the screen was shown.
        QVERIFY(s.find<QTimer>("Timer1")->isActive());
        QVERIFY(!s.find<QTimer>("Timer2")->isActive());
        // Two complete frames from A. The label must update within the three-second retry, while
        // B's label keeps its starting text.
        s.indicatorA.writeSome("A 14250 A 14250 ", 16);
        QTRY_COMPARE_WITH_TIMEOUT(s.find<QLabel>("Label5")->text(), QString("14250"), 3000);
        QCOMPARE(s.find<QLabel>("Label6")->text(), QString("88888"));
    }
};

QTEST_MAIN(MainScreenTest)
#include "tst_main_screen.moc"
