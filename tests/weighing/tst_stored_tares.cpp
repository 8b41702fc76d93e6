// Stored tares and the one-pass weighing against them, through the widgets of both screens:
// tares weighed on an indicator on a pseudo-terminal, one row per plate, and a loaded vehicle
// weighed once against its stored tare.
#include "ProgramFixture.h"

#include "platform/ui/ScreenRegistry.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "weighing/TFormDara.h"
#include "weighing/TFormTartimDara.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Extends the program fixture with helpers for the tare screens: opening a screen from the main
// form, putting a tare row straight into the table, and reading every stored tare back as one
// string.
struct Screens : ProgramFixture {
    using ProgramFixture::ProgramFixture;
    // Opens a screen by the name of a main-form action if one exists, and otherwise by clicking a
    // widget of that name. It waits for the events to settle before asking the registry for the
    // screen, so the screen that was just opened is the one returned.
    template <typename Screen> QWidget* open(const char* menuOrButton) {
        if (QAction* entry = form->findChild<QAction*>(menuOrButton))
            entry->trigger();
        else
            click(menuOrButton);
        settle();
        return ScreenRegistry::find<Screen>();
    }
    // Writes straight to `Daralar` and passes by both screens, so it stands for a tare stored
    // earlier or by another station. The plate is kept exactly as given, which lets a test store
    // it in lower case. Every row gets the date 2026-12-01 and the time 07:45.
    void addTare(const QString& plate, int tare) const {
        root.exec(
            QStringLiteral("INSERT INTO \"Daralar\" (\"Plaka\", \"Dara\", \"Dara Tarihi\", "
                           "\"Dara Saati\") VALUES ('%1', %2, '2026-12-01 00:00:00', '07:45')")
                .arg(plate)
                .arg(tare));
    }
    // Gives "plate:tare:time" for each row, joined by single spaces. For example, one tare of
    // 12000 weighed at 10:15 reads "34ABC1:12000:10:15". A missing time reads as empty text.
    QString tares() const {
        return root
            .scalar("SELECT group_concat(\"Plaka\" || ':' || \"Dara\" || ':' || "
                    "COALESCE(\"Dara Saati\", ''), ' ') FROM \"Daralar\"")
            .toString();
    }
};
} // namespace

// Each slot builds its own fixture, so no stored tare, counter or trigger carries over from one
// test to the next.
class StoredTaresTest : public QObject {
    Q_OBJECT
private slots:
    // A tare weighed on indicator B for a new plate, then weighed again for the same plate
    // typed in lower case: one row, the new tare.
    void oneRowPerPlate() {
        Screens s([](WeighingRoot&) {});
        s.addTare("34ABC1", 11000); // stored earlier, or by another station
        QWidget* dara = s.open<TFormDara>("MenuDaralar");
        QVERIFY(dara->isVisible());
        // The main form stays disabled for as long as the tare screen is open.
        QVERIFY(!s.form->isEnabled());
        auto* plate = Screens::on<QLineEdit>(dara, "EditPlaka");
        // Weighing is locked until a new entry is started with a plate.
        QVERIFY(!Screens::on(dara, "BtnTartim")->isEnabled());

        plate->setFocus();
        // Typed in lower case on purpose: the plate is saved in upper case and matches the row
        // already stored as "34ABC1".
        QTest::keyClicks(plate, "34abc1");
        // Starting an entry unlocks weighing and locks the start button, so a second entry cannot
        // begin while one is still open.
        Screens::press(dara, "BtnYeniKayit");
        QVERIFY(Screens::on(dara, "BtnTartim")->isEnabled());
        QVERIFY(!Screens::on(dara, "BtnYeniKayit")->isEnabled());
        // The frame "A 12000 " is sent on indicator B while its own button is pressed, and it is
        // read as 12000.
        s.weighWhileSending(s.indicatorB, Screens::on(dara, "BtnTartimB"), "A 12000 ");
        QCOMPARE(Screens::on<DBEdit>(dara, "DBEditBT")->text(), QString("12000"));
        Screens::press(dara, "BtnKaydet");
        QCOMPARE(s.shownTexts(), QStringList{"BİLGİ|Kayıt İşlemi Başarıyla Tamamlandı!!!"});
        // Still one row, now with 12000 in place of 11000 and the time 10:15 in place of 07:45, so
        // the stored row was rewritten rather than a second one added.
        QCOMPARE(s.tares(), QString("34ABC1:12000:10:15"));
        QVERIFY(!Screens::on(dara, "BtnTartim")->isEnabled());
        QCOMPARE(plate->text(), QString("34ABC1"));
    }

    // A new plate stored meanwhile by another station takes this screen's weighing: still one
    // row for the plate.
    void plateStoredMeanwhileKeepsOneRow() {
        Screens s;
        QWidget* dara = s.open<TFormDara>("MenuDaralar");
        Screens::on<QLineEdit>(dara, "EditPlaka")->setText("06XY12");
        Screens::press(dara, "BtnYeniKayit");
        s.weighWhileSending(s.indicatorA, Screens::on(dara, "BtnTartim"), "A 09500 ");
        // Stored after this screen has weighed but before it saves, and in lower case. Saving
        // still leaves a single row, and that row holds this screen's 9500.
        s.addTare("06xy12", 9000);
        Screens::press(dara, "BtnKaydet");
        QCOMPARE(s.root.count("\"Daralar\""), 1);
        QCOMPARE(s.root.scalar("SELECT \"Dara\" FROM \"Daralar\"").toInt(), 9500);
    }

    void refusalsKeepTheEntryOpen_data() {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Two blanks count as no plate at all, the same as an empty field.
        QTest::newRow("entry without a plate") << "  "
                                               << "BtnYeniKayit"
                                               << "UYARI|Lütfen Bir Değer Giriniz!!!";
        QTest::newRow("find without a plate") << ""
                                              << "BtnBulPlaka"
                                              << "UYARI|Lütfen Bir Değer Giriniz!!!";
        QTest::newRow("find a plate not stored") << "99ZZ1"
                                                 << "BtnBulPlaka"
                                                 << "BİLGİ|Aranılan kayıt bulunamadı!!!";
        // The entry is started first, so saving is refused only because no weight has been taken
        // yet.
        QTest::newRow("save before weighing") << "34NEW1"
                                              << "BtnKaydet"
                                              << "UYARI|Tartım İşlemini Yapınız!!!";
    }
    void refusalsKeepTheEntryOpen() {
        QFETCH(QString, plate);
        QFETCH(QString, button);
        QFETCH(QString, message);
        Screens s;
        QWidget* dara = s.open<TFormDara>("MenuDaralar");
        Screens::on<QLineEdit>(dara, "EditPlaka")->setText(plate);
        if (button == "BtnKaydet") Screens::press(dara, "BtnYeniKayit");
        Screens::press(dara, qPrintable(button));
        QCOMPARE(s.shownTexts(), QStringList{message});
        QCOMPARE(s.root.count("\"Daralar\""), 0);
        if (button == "BtnKaydet") {
            // After a refused save, the entry stays open with focus on the weigh button, ready for
            // the weighing it lacks.
            QVERIFY(Screens::on(dara, "BtnKaydet")->isEnabled()); // the entry stays open
            QCOMPARE(s.focused(), Screens::on(dara, "BtnTartim"));
            // Closing drops it; the next opening starts browsing with an empty plate.
            dara->close();
            Screens::settle();
            QVERIFY(s.form->isEnabled());
            dara = s.open<TFormDara>("MenuDaralar");
            QVERIFY(!Screens::on(dara, "BtnTartim")->isEnabled());
            QVERIFY(Screens::on<QLineEdit>(dara, "EditPlaka")->text().isEmpty());
            QCOMPARE(s.root.count("\"Daralar\""), 0);
        } else {
            // Each of the other refusals puts the operator back in the plate field.
            QCOMPARE(s.focused(), Screens::on(dara, "EditPlaka"));
        }
    }

    void deleteTakesTheGridRow_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes);
        QTest::newRow("no") << int(QMessageBox::No);
    }
    // Deletion takes the current row of the grid's dataset, not the plate typed in the field.
    void deleteTakesTheGridRow() {
        QFETCH(int, answer);
        Screens s;
        s.addTare("34AA1", 10000);
        s.addTare("34BB2", 11000);
        QWidget* dara = s.open<TFormDara>("MenuDaralar");
        // Moves the grid's current row to 34BB2, while the plate field names the other vehicle.
        s.dm().dataset("Daralar").locate("Plaka", "34BB2");
        Screens::on<QLineEdit>(dara, "EditPlaka")->setText("34AA1"); // not what is deleted
        Messages::queueAnswer(QMessageBox::StandardButton(answer));
        Screens::press(dara, "BtnSil");
        QCOMPARE(s.shownTexts(), QStringList{"Dikkat|Silmek İstedinize Eminmisiniz"});
        // Yes removes only 34BB2, and No leaves both rows in place.
        QCOMPARE(s.tares(), answer == QMessageBox::Yes ? QString("34AA1:10000:07:45")
                                                       : QString("34AA1:10000:07:45 "
                                                                 "34BB2:11000:07:45"));
    }

    // Tare 12000 stored, the loaded vehicle weighed once at 31500: a completed weighing with
    // the tare's date and time as its entry side, a new ticket number and its backup row.
    void oneWeighingAgainstTheStoredTare() {
        // Sets the counter at 40 and adds an open first weighing for the same plate, record 7 with
        // ticket 33. The one-pass weighing must not take that open weighing over.
        Screens s([](WeighingRoot& r) {
            r.setCounter(40);
            r.addWeighing(7, 33, "34ABC1", "1"); // an open first weighing of the same vehicle
        });
        s.addTare("34ABC1", 12000);
        QWidget* screen = s.open<TFormTartimDara>("BtnDaraTarti");
        QVERIFY(screen->isVisible());
        QCOMPARE(Mode, WeighingMode::StoredTare);
        s.typeAndEnter(Screens::on(screen, "EditPlaka"), "34abc1");
        QCOMPARE(Screens::on<QLineEdit>(screen, "EditPlaka")->text(), QString("34ABC1"));
        // The ticket shown is the counter plus one, 40 + 1 = 41, and it is already shown before
        // saving.
        QCOMPARE(Screens::on<DBEdit>(screen, "DBEditFisNo")->text(), QString("41"));
        QCOMPARE(Screens::on<DBEdit>(screen, "DBEditBT")->text(), QString("12000"));
        // The entry side is taken from the stored tare: its weight 12000 and its time 07:45.
        QCOMPARE(Screens::on<DBEdit>(screen, "DBEditGS")->text(), QString("07:45"));
        s.typeAndEnter(Screens::on(screen, "DBEditFKod"), ""); // no company given
        s.weighWhileSending(s.indicatorA, Screens::on(screen, "BtnTartim"), "A 31500 ");
        // The net is the exit weight minus the stored tare: 31500 - 12000 = 19500.
        QCOMPARE(Screens::on<DBEdit>(screen, "DBEditNT")->text(), QString("19500"));
        Messages::queueAnswer(QMessageBox::No);
        Screens::press(screen, "BtnKaydet");

        // A new record, number 8, the one after the open record 7. It takes the tare's date and
        // time as its entry, is completed with `Con` 2 and `TCont` 3, and gets the "none given"
        // company 999999999 with "." as the tax number.
        QCOMPARE(s.root
                     .scalar("SELECT \"Plaka\" || '|' || \"Fis No\" || '|' || \"KayitNo\" || '|' "
                             "|| \"Giris Tartisi\" || '|' || \"Giris Tarihi\" || '|' || "
                             "\"Giris Saati\" || '|' || \"Cikis Tartisi\" || '|' || \"Net\" || '|' "
                             "|| \"Con\" || '|' || \"TCont\" || '|' || \"Firma Kodu\" || '|' || "
                             "\"Vergi No\" || '|' || COALESCE(\"ElOtoT1\", '') FROM tartim WHERE "
                             "\"KayitNo\" = 8")
                     .toString(),
                 QString("34ABC1|41|8|12000|2026-12-01 00:00:00|07:45|31500|19500|2|3|"
                         "999999999|.|"));
        // The counter moves to the ticket it used.
        QCOMPARE(s.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 41);
        QCOMPARE(s.root.count("tartimyedek WHERE \"KayitNo\" = 8"), 1);
        // The vehicle's open first weighing is untouched.
        QCOMPARE(s.root
                     .scalar("SELECT \"Con\" || COALESCE(\"Cikis Tartisi\", '-') FROM tartim "
                             "WHERE \"KayitNo\" = 7")
                     .toString(),
                 QString("1-"));
        QVERIFY(!screen->isVisible());
        QVERIFY(s.form->isEnabled());
        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(s.dm().dataset("SrgTarti2SonBas").text("Plaka"), QString("34ABC1"));
        // The open-weighings list still has record 7 as its current row, and the new record shows
        // only among the completed ones.
        QCOMPARE(s.dm().dataset("SrgTarti1").integer("KayitNo"), 7);
    }

    // A company switched off is "none given" whatever was typed; the grid's double click
    // prepares the record of its plate; closing without saving leaves the counter.
    void switchedOffCompanyAndClosingWithoutSaving() {
        // A company setting of 0 switches the company off. Company 5 exists, so a code that could
        // be found is still ignored.
        Screens s([](WeighingRoot& r) {
            r.setCounter(40);
            r.setSetting("TartiEkran", "Firma", 0);
            r.addCompany(5, "ŞAHİN İNŞAAT");
        });
        s.addTare("34ABC1", 12000);
        QWidget* screen = s.open<TFormTartimDara>("BtnDaraTarti");
        auto* grid = Screens::on<DBGrid>(screen, "DBGridDara");
        // A double click on the first grid row prepares a record for that plate, with ticket 41
        // shown but not stored yet.
        grid->doubleClicked(grid->model()->index(0, 0));
        Screens::settle();
        QCOMPARE(Screens::on<DBEdit>(screen, "DBEditFisNo")->text(), QString("41"));
        s.dm().dataset("SrgTarti1").setValue("Firma Kodu", 5);
        // Manual weighing is switched on while the screen is still open, so the next opening takes
        // the weight typed by hand.
        s.switchManualWeighingOn();
        screen->close(); // nothing stored, the counter not advanced
        Screens::settle();
        QCOMPARE(s.root.count("tartim"), 0);
        QCOMPARE(s.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 40);

        // The returned pointer is dropped, and the earlier `screen` pointer is used again below,
        // so the test relies on the registry giving back the same screen object.
        s.open<TFormTartimDara>("BtnDaraTarti");
        s.typeAndEnter(Screens::on(screen, "EditPlaka"), "34ABC1");
        s.dm().dataset("SrgTarti1").setValue("Firma Kodu", 5);
        Screens::on<QLineEdit>(screen, "EditManuel")->setText("31500");
        Screens::press(screen, "BtnManuel");
        Messages::queueAnswer(QMessageBox::No);
        Screens::press(screen, "BtnKaydet");
        // Company 5 was set, yet the record stores the "none given" code with "." fields.
        // `ElOtoT2` is ELLE for the weight typed by hand, and `ElOtoT1` stays empty.
        QCOMPARE(
            s.root
                .scalar("SELECT \"Firma Kodu\" || '|' || \"Firma Adi\" || '|' || \"Adres\" "
                        "|| '|' || \"ElOtoT2\" || '|' || COALESCE(\"ElOtoT1\", '') FROM tartim")
                .toString(),
            QString("999999999|.|.|ELLE|"));
    }

    // The screen opens empty beside another vehicle's open weighing: no field shows it, what
    // is typed before a plate never reaches it, and weighing or saving without a plate is
    // refused as missing information.
    void opensEmptyBesideAnOpenWeighing() {
        // Another vehicle's weighing is still open and sits as the current record of the
        // open-weighings dataset.
        Screens s([](WeighingRoot& r) { r.addWeighing(7, 33, "34XYZ9", "1"); });
        QWidget* screen = s.open<TFormTartimDara>("BtnDaraTarti");
        for (const char* field : {"DBEditFisNo", "DBEditBT", "DBEditGT", "DBEditOpr"})
            QVERIFY2(Screens::on<DBEdit>(screen, field)->text().isEmpty(), field);
        // The driver's name typed before any plate must not land on the open record.
        s.typeAndEnter(Screens::on(screen, "DBEditSofor"), "ali");
        Screens::press(screen, "BtnTartim");
        Screens::press(screen, "BtnKaydet");
        // Weighing and saving are each refused with the same missing-information warning, so the
        // warning appears twice.
        QCOMPARE(s.shownTexts(),
                 QStringList({"UYARI|Eksik Bilgi Girdiniz!!!", "UYARI|Eksik Bilgi Girdiniz!!!"}));
        QVERIFY(screen->isVisible());
        // The open record is unchanged: still open, with no driver and no exit weight.
        QCOMPARE(s.root
                     .scalar("SELECT \"Con\" || COALESCE(\"Sofor\", '-') || "
                             "COALESCE(\"Cikis Tartisi\", '-') FROM tartim")
                     .toString(),
                 QString("1--"));
        QCOMPARE(s.root.count("tartim"), 1);
        // Nor does a plate without a stored tare open it.
        Messages::queueAnswer(QMessageBox::Yes);
        s.typeAndEnter(Screens::on(screen, "EditPlaka"), "99ZZ9");
        s.typeAndEnter(Screens::on(screen, "DBEditSofor"), "veli");
        QVERIFY(Screens::on<DBEdit>(screen, "DBEditFisNo")->text().isEmpty());
        Screens::press(screen, "BtnKaydet");
        QCOMPARE(s.shownTexts().last(), QString("UYARI|Eksik Bilgi Girdiniz!!!"));
        QCOMPARE(s.root.scalar("SELECT COALESCE(\"Sofor\", '-') FROM tartim").toString(),
                 QString("-"));
    }

    // Answering No after a plate with no stored tare closes the screen and returns to idle, and
    // nothing is stored.
    void plateWithoutStoredTare() {
        Screens s;
        QWidget* screen = s.open<TFormTartimDara>("BtnDaraTarti");
        Messages::queueAnswer(QMessageBox::No);
        s.typeAndEnter(Screens::on(screen, "EditPlaka"), "99ZZ9");
        QCOMPARE(s.shownTexts(),
                 QStringList{"BİLGİ|Aranılan kayıt bulunamadı!!!\rDevam etmek istiyormusunuz?"});
        QVERIFY(!screen->isVisible());
        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(s.root.count("tartim"), 0);
    }

    // The record, the counter and the backup row are one step.
    void failedBackupLeavesNothing() {
        // The trigger aborts every insert into the backup table, so saving fails at the backup
        // row.
        Screens s([](WeighingRoot& r) {
            r.setCounter(40);
            r.exec("CREATE TRIGGER no_backup BEFORE INSERT ON tartimyedek "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        });
        s.addTare("34ABC1", 12000);
        s.switchManualWeighingOn();
        QWidget* screen = s.open<TFormTartimDara>("BtnDaraTarti");
        s.typeAndEnter(Screens::on(screen, "EditPlaka"), "34ABC1");
        Screens::on<QLineEdit>(screen, "EditManuel")->setText("31500");
        Screens::press(screen, "BtnManuel");
        Screens::press(screen, "BtnKaydet");
        QVERIFY(Messages::shown().first().text.contains("disk full"));
        // After the failure there is no record, no backup row, and the counter is still 40. The
        // screen stays open with the typed weight kept.
        QCOMPARE(s.root.count("tartim"), 0);
        QCOMPARE(s.root.count("tartimyedek"), 0);
        QCOMPARE(s.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 40);
        QVERIFY(screen->isVisible());
        QCOMPARE(Screens::on<DBEdit>(screen, "DBEditIT")->text(), QString("31500"));

        s.root.exec("DROP TRIGGER no_backup");
        Messages::queueAnswer(QMessageBox::No);
        Screens::press(screen, "BtnKaydet");
        // The retry uses ticket 41, the same number the failed attempt showed, since the failure
        // consumed no number.
        QCOMPARE(s.root.count("tartim WHERE \"Con\" = '2' AND \"Fis No\" = 41"), 1);
        QCOMPARE(s.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 41);
    }
};

// Builds the test program's entry point, which runs every private slot of this class in turn.
QTEST_MAIN(StoredTaresTest)
#include "tst_stored_tares.moc"
