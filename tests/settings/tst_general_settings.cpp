// The settings screen through its widgets: every save stores its own table and nothing else,
// refusals store nothing, the field configuration reaches the weighing screens at once, and
// the service lock opens what each code opens, for as long as it should.
#include "SettingsFixture.h"

#include "platform/widgets/DBDatePicker.h"
#include "weighing/TFormTartiList.h"
#include "weighing/TFormTartim2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

namespace {
using Change = std::function<void(SettingsScreen&)>;
// Each case starts the program through SettingsScreen, acts on controls found by name, and checks
// three things: the recorded dialogs in "title|text" form, the table rows read back over the
// fixture's own connection, and the widgets on the main and second weighing screens. The save case
// takes a snapshot of all settings tables before and after a single click and requires exactly the
// named table to change. The lock cases type codes into EditKod1 and check which groups and
// buttons become visible or enabled, and for how long, with Clock::advance moving time. kSaved is
// the success dialog as it is recorded.
const QString kSaved = QStringLiteral("BİLGİ|Kayıt İşlemi Başarıyla Tamamlandı!!!");

// isHidden rather than isVisible is used, so a control counts as shown unless it is explicitly
// hidden, even when its window is not on screen; an unknown name aborts the run.
QString shownOn(QWidget* screen, const char* name) {
    QWidget* w = screen->findChild<QWidget*>(QLatin1String(name));
    if (!w) qFatal("no control %s", name);
    return w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown");
}
} // namespace

// Registering the std::function type lets each row carry the change to make as a lambda.
Q_DECLARE_METATYPE(Change)

class GeneralSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row names the save button, the one table it must change, and a Change that gives that
    // table a new value, unlocking first where the control is behind a code.
    void eachSaveStoresItsOwnTable_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("table");
        QTest::addColumn<Change>("change");
        QTest::newRow("header lines")
            << "KaydetBaslik"
            << "FisBaslik" << Change([](SettingsScreen& s) {
                   s.typeAndEnter(s.on("EditBaslik1"), "YENİ KANTAR A.Ş.");
               });
        QTest::newRow("indicator A") << "KaydetParametre"
                                     << "Comm" << Change([](SettingsScreen& s) {
                                            // Controls in the serial settings stay disabled until
                                            // the derived code has been entered.
                                            s.unlockSerialSettings();
                                            s.choose("CBoxBaudRate", "9600");
                                        });
        QTest::newRow("indicator B") << "BitBtn2"
                                     << "Comm2" << Change([](SettingsScreen& s) {
                                            s.unlockSerialSettings();
                                            s.choose("CBoxMsgLB", "17");
                                        });
        QTest::newRow("stamp date")
            << "KaydetDamgaTar"
            << "DamgaTarih" << Change([](SettingsScreen& s) {
                   s.unlockSerialSettings();
                   s.on<DBDatePicker>("JvDBDateTimePicker1")->setDate(QDate(2027, 5, 3));
               });
        QTest::newRow("weighing source") << "KaydetTartim"
                                         << "ManuelTarti" << Change([](SettingsScreen& s) {
                                                s.enterCode(SiteSettings::weighingSourceCode());
                                                s.clickOn("RadioBtnManuel");
                                            });
        QTest::newRow("waybill") << "KaydetIrsaliye"
                                 << "Irsaliye"
                                 << Change([](SettingsScreen& s) { s.clickOn("RadioBtnIrsEvet"); });
        QTest::newRow("printer") << "KaydetYazici"
                                 << "Yazici" << Change([](SettingsScreen& s) {
                                        s.clickOn("RadioBtnPanasonic");
                                    });
        QTest::newRow("entry style")
            << "KaydetKodsuz"
            << "KodTarti" << Change([](SettingsScreen& s) { s.clickOn("RadioBtnKodsuz"); });
        QTest::newRow("field flags")
            << "KaydetEkrAyar"
            << "TartiEkran" << Change([](SettingsScreen& s) { s.clickOn("CheckBoxUcret"); });
        QTest::newRow("labels") << "KaydetEkrAyar2"
                                << "TartiEkran2" << Change([](SettingsScreen& s) {
                                       s.typeAndEnter(s.on("EditLabelSevkY"), "Teslim Yeri:");
                                   });
        QTest::newRow("ticket number") << "BtnFisNo"
                                       << "FisNo" << Change([](SettingsScreen& s) {
                                              // A counter of 57 ensures that a reset makes a
                                              // difference, and the queued Yes answers the
                                              // confirmation that the reset asks for.
                                              s.root.setCounter(57);
                                              Messages::queueAnswer(QMessageBox::Yes);
                                          });
    }
    void eachSaveStoresItsOwnTable() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(Change, change);
        SettingsScreen s;
        // Applying the change before the first snapshot and clearing the dialogs leaves only the
        // click's own effect to compare.
        change(s);
        Messages::clearShown();
        const QMap<QString, QString> before = s.snapshot();
        s.clickOn(button.toLatin1().constData());
        const QMap<QString, QString> after = s.snapshot();
        for (const QString& name : SettingsScreen::settingsTables())
            QVERIFY2((before.value(name) != after.value(name)) == (name == table),
                     qPrintable(name + ": " + before.value(name) + " -> " + after.value(name)));
        QVERIFY(!s.shownTexts().isEmpty());
    }

    void serialSettingsStoreValuesAndPositions() {
        SettingsScreen s;
        s.unlockSerialSettings();
        s.choose("ComboBoxInd", "TA320");
        s.choose("CBoxPortNr", "3");
        // Port 3 is mapped to device A's path so that the restarted indicator can open it after
        // the save.
        SiteSettings::setComPortDevice(3, s.deviceA.path);
        s.clickOn("KaydetParametre");
        QCOMPARE(s.shownTexts(), QStringList{kSaved});
        // Each value followed by its list position; the hidden key last.
        QCOMPARE(s.table("Comm"), QStringLiteral("3|2|9600|3|8|1|1|0|N|2|11|10|4|3|5|4|2|1|1"));
        // After the save the indicator is running again on the new port.
        QVERIFY(s.indicators().a().isRunning());
    }

    void equalPortsAreRefused() {
        SettingsScreen s;
        s.unlockSerialSettings();
        const QString stored = s.table("Comm");
        s.choose("CBoxPortNr", "2"); // B's port
        s.choose("CBoxBaudRate", "2400");
        s.clickOn("KaydetParametre");
        // Port 2 belongs to indicator B, so the save is refused and the changed baud rate is not
        // stored.
        QCOMPARE(s.shownTexts(), QStringList{"BİLGİ|Her iki Port Numarası aynı olamaz!!!"});
        QCOMPARE(s.table("Comm"), stored);
        QVERIFY(s.indicators().a().isRunning());
    }

    void headerLines() {
        SettingsScreen s;
        auto* first = s.on<QLineEdit>("EditBaslik1");
        // 85 lowercase characters are cut to 80 and turned into capitals, and Enter moves the
        // focus to the next header line.
        s.typeAndEnter(first, QString(85, QLatin1Char('x')));
        QCOMPARE(first->text(), QString(80, QLatin1Char('X'))); // capitals, 80 at most
        QCOMPARE(s.focusedName(), QStringLiteral("EditBaslik2"));
        s.typeAndEnter(s.on("EditBaslik3"), "ŞUBE");
        s.clickOn("KaydetBaslik");
        QCOMPARE(s.table("FisBaslik").section('|', 0, 2), QString(80, 'X') + "||ŞUBE");
        QCOMPARE(s.shownTexts(), QStringList{kSaved});
    }

    void anEmptyStampDateIsRefused() {
        // The date is set to NULL before the screen opens, so the picker loads an empty text.
        SettingsScreen s(
            [](WeighingRoot& r) { r.exec("UPDATE \"DamgaTarih\" SET \"DamgaTarihi\" = NULL"); });
        Messages::clearShown();
        s.unlockSerialSettings();
        QCOMPARE(s.on<DBDatePicker>("JvDBDateTimePicker1")->text().trimmed(), QString());
        s.clickOn("KaydetDamgaTar");
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Damga Tarihini Giriniz!!!"});
        // After the refusal the single row is still NULL.
        QCOMPARE(s.root.scalar("SELECT COUNT(*) FROM \"DamgaTarih\" WHERE \"DamgaTarihi\" IS NULL")
                     .toInt(),
                 1);
    }

    void ticketNumberReset() {
        SettingsScreen s([](WeighingRoot& r) { r.setCounter(41); });
        // No leaves the counter at 41; the confirmation is still asked and recorded, which is why
        // it appears twice below.
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnFisNo");
        QCOMPARE(s.table("FisNo").section('|', 0, 0), QStringLiteral("41"));
        Messages::queueAnswer(QMessageBox::Yes);
        s.clickOn("BtnFisNo");
        QCOMPARE(s.shownTexts(), (QStringList{"Dikkat|Fiş Numarasını Sıfırlamak İstiyormusunuz?",
                                              "Dikkat|Fiş Numarasını Sıfırlamak İstiyormusunuz?",
                                              "BİLGİ|Sıfırlama İşlemi Başarıyla Tamamlandı!!!"}));
        s.screen->close();
        s.settle();
        // Once the settings screen is closed, a new plate on the main screen takes ticket number
        // 1.
        s.enterPlate("34XY1");
        QCOMPARE(s.find<QLineEdit>("DBEditFisNo")->text(), QStringLiteral("1"));
    }

    void refusedEntryStylePutsTheButtonsBack() {
        // With both the Firma and Mamul fields switched off, the switch to RadioBtnKodsuz is
        // refused with no dialog, and the buttons are set back.
        SettingsScreen s([](WeighingRoot& r) {
            r.setSetting("TartiEkran", "Firma", 0);
            r.setSetting("TartiEkran", "Mamul", 0);
        });
        QVERIFY(s.on<QRadioButton>("RadioBtnKodlu")->isChecked());
        s.clickOn("RadioBtnKodsuz");
        s.clickOn("KaydetKodsuz");
        QVERIFY(s.on<QRadioButton>("RadioBtnKodlu")->isChecked());
        QCOMPARE(s.table("KodTarti").section('|', 0, 0), QStringLiteral("1"));
        QVERIFY(s.shownTexts().isEmpty());
    }

    void aFieldSwitchedOffLeavesEveryWeighingScreenAtOnce() {
        SettingsScreen s;
        QWidget* second = ScreenRegistry::find<TFormTartim2>();
        QCOMPARE(shownOn(s.form, "DBEditSofor"), QStringLiteral("shown"));
        // Switching off CheckBoxSofor and saving hides both the edit and its label on both
        // weighing screens and disables the two caption edits for that field.
        s.clickOn("CheckBoxSofor");
        s.clickOn("KaydetEkrAyar");
        QCOMPARE(s.shownTexts(), QStringList{kSaved});
        for (QWidget* screen : {static_cast<QWidget*>(s.form), second})
            for (const char* name : {"DBEditSofor", "LabelSofor"})
                QCOMPARE(shownOn(screen, name), QStringLiteral("hidden"));
        QVERIFY(!s.on("EditLabelSofor")->isEnabled());
        QVERIFY(!s.on("EditLabelSoforB")->isEnabled());
        s.clickOn("CheckBoxSofor");
        s.clickOn("KaydetEkrAyar");
        QCOMPARE(shownOn(s.form, "DBEditSofor"), QStringLiteral("shown"));
        QCOMPARE(shownOn(second, "DBEditSofor"), QStringLiteral("shown"));
        QVERIFY(s.on("EditLabelSofor")->isEnabled());
        // CheckBoxOpr stays disabled whether the driver field is on or off.
        QVERIFY(!s.on<QCheckBox>("CheckBoxOpr")->isEnabled());
    }

    void typedLabelsReachEveryScreenAtOnce() {
        SettingsScreen s;
        QWidget* second = ScreenRegistry::find<TFormTartim2>();
        auto caption = [](QWidget* screen, const char* name) {
            return screen->findChild<QLabel*>(QLatin1String(name))->text();
        };
        const QString driver = caption(s.form, "LabelSofor");
        s.typeAndEnter(s.on("EditLabelSevkY"), "Teslim Yeri........:");
        s.typeAndEnter(s.on("EditLabelSevkYB"), "Teslim Yeri");
        // Blanks only leave the stored caption, so LabelSofor below still shows its text from
        // before.
        s.typeAndEnter(s.on("EditLabelSofor"), "   "); // blanks only: left as stored
        s.clickOn("KaydetEkrAyar2");
        QCOMPARE(s.shownTexts(), QStringList{kSaved});
        for (QWidget* screen : {static_cast<QWidget*>(s.form), second}) {
            QCOMPARE(caption(screen, "LabelSevkY"), QStringLiteral("Teslim Yeri........:"));
            QCOMPARE(caption(screen, "LabelSofor"), driver);
        }
        // The B caption edit lands on the check box's text and not on the weighing screens'
        // labels.
        QCOMPARE(s.on<QCheckBox>("CheckBoxSevkY")->text(), QStringLiteral("Teslim Yeri"));
        // The first six columns hold the three long captions and then the three short ones.
        QCOMPARE(s.table("TartiEkran2").section('|', 0, 5),
                 QStringLiteral("Şoför..................:|Teslim Yeri........:|Araç "
                                "Tipi............:|Şoför|Teslim Yeri|Araç Tipi"));
    }

    void controlsAreLoadedEachTimeTheScreenBecomesActive() {
        // No = 2 is loaded as RadioBtnIndicator checked, the same radio button as for the
        // indicator source.
        SettingsScreen s([](WeighingRoot& r) { r.setSetting("ManuelTarti", "No", 2); });
        QVERIFY(s.on<QRadioButton>("RadioBtnIndicator")->isChecked()); // the correction mode
        QVERIFY(s.on<QRadioButton>("RadioBtnIrsHayir")->isChecked());
        s.root.setSetting("Irsaliye", "No", 1);
        s.root.exec("UPDATE \"Comm2\" SET \"ItemIndx2\" = 1");
        // Changes made after opening appear only once another window takes activation and the
        // screen becomes active again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        s.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.screen));
        s.settle();
        QVERIFY(s.on<QRadioButton>("RadioBtnIrsEvet")->isChecked());
        // ItemIndx2 = 1 is the position of "2400" in B's baud list.
        QCOMPARE(s.on<QComboBox>("CBoxBaudRateB")->currentText(), QStringLiteral("2400"));
    }

    // Two digits are too few, while three are enough to be checked against the code; any
    // non-digit, a blank included, is refused before that.
    void refusedCodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("two digits") << "12"
                                    << "Eksik Rakam Giriniz!!!";
        QTest::newRow("a letter") << "5730641a"
                                  << "Sadece Rakam Giriniz!!!";
        QTest::newRow("a blank") << "573 6419"
                                 << "Sadece Rakam Giriniz!!!";
        QTest::newRow("three digits, wrong") << "123"
                                             << "Hatalı Kod Girdiniz!!!";
    }
    void refusedCodes() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        SettingsScreen s;
        s.enterCode(typed);
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|" + message});
        // After any refusal the focus goes back to the code field and neither group nor button
        // opens.
        QCOMPARE(s.focusedName(), QStringLiteral("EditKod1"));
        QVERIFY(!s.serialSettingsOpen());
        QVERIFY(s.on("GroupBoxTartim")->isHidden());
        QVERIFY(s.on("BtnAktar")->isHidden());
    }

    void theDerivedCodeOpensTheSerialSettingsForOneChallengeAndHour() {
        SettingsScreen s;
        QVERIFY(!s.serialSettingsOpen());
        const QString challenge = s.challenge();
        // The challenge is six digits, and the code derived from it also depends on the site's
        // service key and the current time.
        QVERIFY(QRegularExpression("^[0-9]{6}$").match(challenge).hasMatch());
        const QString code = s.derivedCode();
        s.enterCode(code);
        QVERIFY(s.serialSettingsOpen());
        QVERIFY(s.shownTexts().isEmpty());
        // An accepted code stays in the edit; reopening clears it.
        QCOMPARE(s.on<QLineEdit>("EditKod1")->text(), code);

        // Closing locks again; shown again, the screen has a new challenge.
        s.reopen();
        QVERIFY(!s.serialSettingsOpen());
        QVERIFY(s.on<QLineEdit>("EditKod1")->text().isEmpty());
        if (s.challenge() != challenge) { // one draw in a million repeats it
            s.enterCode(code);
            QCOMPARE(s.shownTexts(), QStringList{"UYARI|Hatalı Kod Girdiniz!!!"});
        }
        // The same challenge an hour later.
        Messages::clearShown();
        const QString now = s.derivedCode();
        // 3600 × 1000 moves the clock on by an hour; a code derived before that is refused, and
        // one derived afresh opens the settings again.
        Clock::advance(3600 * 1000);
        s.enterCode(now);
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Hatalı Kod Girdiniz!!!"});
        QVERIFY(!s.serialSettingsOpen());
        s.unlockSerialSettings();
        QVERIFY(s.serialSettingsOpen());
    }

    void fixedCodesAndHowLongTheyHold() {
        SettingsScreen s;
        s.enterCode(SiteSettings::weighingSourceCode());
        QVERIFY(!s.on("GroupBoxTartim")->isHidden());
        s.enterCode(SiteSettings::archiveTransferCode());
        QVERIFY(!s.on("BtnAktar")->isHidden());
        QVERIFY(s.shownTexts().isEmpty());
        s.reopen();
        // The weighing source group closes again with the screen, while the transfer button stays
        // shown until the program ends.
        QVERIFY(s.on("GroupBoxTartim")->isHidden()); // until the screen closes
        QVERIFY(!s.on("BtnAktar")->isHidden());      // until the program ends
        // The main form is disabled while the settings screen is open and enabled once it closes.
        QVERIFY(s.form->isEnabled() == false);
        s.screen->close();
        s.settle();
        QVERIFY(s.form->isEnabled());
    }

    void codesSetForTheSiteReplaceTheDefaults() {
        SettingsScreen s([](WeighingRoot&) {
            // The site value under this key replaces the default weighing source code, after which
            // the default is refused.
            SiteSettings::setValue("service/weighingSourceCode", "24681357");
        });
        s.enterCode("68417520");
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Hatalı Kod Girdiniz!!!"});
        s.enterCode("24681357");
        QVERIFY(!s.on("GroupBoxTartim")->isHidden());
    }

    void handEntryFollowsTheWeighingSourceAtOnce() {
        SettingsScreen s;
        s.enterCode(SiteSettings::weighingSourceCode());
        s.clickOn("RadioBtnManuel");
        s.clickOn("KaydetTartim");
        // The first column stores 3 with hand entry and 1 with the indicator, and the main
        // screen's hand entry controls follow right after each save.
        QCOMPARE(s.table("ManuelTarti"), QStringLiteral("3|1"));
        QCOMPARE(shownOn(s.form, "EditManuel"), QStringLiteral("shown"));
        QCOMPARE(shownOn(s.form, "BtnManuel"), QStringLiteral("shown"));
        s.clickOn("RadioBtnIndicator");
        s.clickOn("KaydetTartim");
        QCOMPARE(s.table("ManuelTarti"), QStringLiteral("1|1"));
        QCOMPARE(shownOn(s.form, "EditManuel"), QStringLiteral("hidden"));
        QCOMPARE(s.shownTexts(), (QStringList{kSaved, kSaved}));
    }

    void manualCorrectionCodeOpensTheWeighingListOnClose() {
        SettingsScreen s;
        // Hand weighing is switched on first, so hiding the hand entry controls is a visible
        // change.
        s.switchManualWeighingOn();
        s.enterCode(SiteSettings::manualCorrectionCode());
        QCOMPARE(s.shownTexts(), QStringList{"BİLGİ|İşlemi Başarıyla Tamamlandı!!!"});
        // The correction code stores 2 without a save button and confirms with its own dialog.
        QCOMPARE(s.table("ManuelTarti"), QStringLiteral("2|1"));
        QCOMPARE(shownOn(s.form, "EditManuel"), QStringLiteral("hidden"));
        QCOMPARE(shownOn(s.form, "BtnManuel"), QStringLiteral("hidden"));
        s.screen->close();
        s.settle();
        QVERIFY(ScreenRegistry::find<TFormTartiList>()->isVisible());
        // Closing the settings screen opens the weighing list, and the main form stays disabled
        // until the list closes as well.
        QVERIFY(!s.form->isEnabled()); // until the list closes
        ScreenRegistry::find<TFormTartiList>()->close();
        s.settle();
        QVERIFY(s.form->isEnabled());
    }
};

QTEST_MAIN(GeneralSettingsTest)
#include "tst_general_settings.moc"
