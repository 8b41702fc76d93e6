// The second weighing screen through its widgets: opened from the main screen on an open
// weighing, the exit weight from an indicator on a pseudo-terminal or typed by hand, and the
// completion with its backup row, ticket and list refresh.
#include "ProgramFixture.h"

#include "platform/ui/ScreenRegistry.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupEdit.h"
#include "weighing/TFormTartim2.h"

#include <QLineEdit>
#include <QTest>

namespace {
// The program with open weighings, the second weighing screen opened on `plate`.
struct SecondScreen : ProgramFixture, ScreenControls {
    using ProgramFixture::on;
    using ScreenControls::on;

    enum Weights { FromIndicator, ByHand };
    explicit SecondScreen(const std::function<void(WeighingRoot&)>& before = {},
                          Weights weights = FromIndicator,
                          const QString& plate = QStringLiteral("34AA1"))
        : ProgramFixture([&](WeighingRoot& r) {
              r.addWeighing(1, 10, "34AA1", "1");
              if (before) before(r);
          }) {
        screen = ScreenRegistry::find<TFormTartim2>();
        if (weights == ByHand) switchManualWeighingOn();
        dm().dataset("SrgTarti1").locate("Plaka", plate);
        click("Btn2Tarti");
        settle();
    }
    QString record(const QString& columns, int recordNo = 1) const {
        return root
            .scalar(QStringLiteral("SELECT %1 FROM tartim WHERE \"KayitNo\" = %2")
                        .arg(columns)
                        .arg(recordNo))
            .toString();
    }
    int backups(int recordNo = 1) const {
        return root.count(QStringLiteral("tartimyedek WHERE \"KayitNo\" = %1").arg(recordNo));
    }
};
} // namespace

class SecondWeighingTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheSelectedRecord() {
        SecondScreen s([](WeighingRoot& r) { r.addWeighing(2, 11, "34BB2", "1"); },
                       SecondScreen::FromIndicator, "34BB2");
        QVERIFY(s.screen->isVisible());
        QCOMPARE(s.screen->windowTitle(), QString("2. TARTI EKRANI"));
        QVERIFY(!s.form->isEnabled());
        QCOMPARE(s.on<QLineEdit>("EditPlaka")->text(), QString("34BB2"));
        QCOMPARE(s.on<DBEdit>("DBEditFisNo")->text(), QString("11"));
        QCOMPARE(s.on<DBEdit>("DBEditBT")->text(), QString("12000"));
        QVERIFY(!s.on<DBEdit>("DBEditSofor")->isReadOnly());
        QCOMPARE(s.focused(), s.on("BtnTartim"));
        QCOMPARE(Mode, WeighingMode::SecondWeighing);
        // Every field is reached by its caption.
        QCOMPARE(s.on<DBEdit>("DBEditSevkY")->accessibleName(), QString("Sevk Yeri"));
    }

    void completesTheWeighing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("exit below entry, indicator A")
            << "BtnTartim" << QByteArray("A 09000 ") << ""
            << "9000|3000|";
        QTest::newRow("exit above entry, indicator B")
            << "BtnTartimB" << QByteArray("A 31500 ") << ""
            << "31500|19500|";
        QTest::newRow("typed by hand") << "" << QByteArray() << "8000"
                                       << "8000|4000|ELLE";
    }
    void completesTheWeighing() {
        QFETCH(QString, button);
        QFETCH(QByteArray, frame);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        SecondScreen s({}, typed.isEmpty() ? SecondScreen::FromIndicator : SecondScreen::ByHand);
        if (typed.isEmpty()) {
            s.weighWhileSending(button == "BtnTartim" ? s.indicatorA : s.indicatorB,
                                s.on(qPrintable(button)), frame);
            QVERIFY(s.shownTexts().isEmpty());
        } else {
            s.on<QLineEdit>("EditManuel")->setText(typed);
            s.clickOn("BtnManuel");
            QCOMPARE(s.focused(), s.on("BtnKaydet"));
        }
        QCOMPARE(s.on<DBEdit>("DBEditCT")->text(), QString("13.12.2026"));
        QCOMPARE(s.on<DBEdit>("DBEditCS")->text(), QString("10:15"));

        Messages::queueAnswer(QMessageBox::No); // no second ticket
        s.clickOn("BtnKaydet");

        QCOMPARE(s.record("\"Cikis Tartisi\" || '|' || \"Net\" || '|' || "
                          "COALESCE(\"ElOtoT2\", '')"),
                 stored);
        // Completed; the ticket keeps its number; the first weighing's mark is kept; no
        // company given is "none given" with "." tax fields.
        QCOMPARE(s.record("\"Con\" || '|' || \"TCont\" || '|' || \"Fis No\" || '|' || "
                          "\"ElOtoT1\" || '|' || \"Firma Kodu\" || '|' || \"Firma Adi\" || '|' "
                          "|| \"Vergi Dairesi\" || \"Vergi No\" || \"Adres\""),
                 QString("2|2|10|ELLE|999999999|.|..."));
        QCOMPARE(s.backups(), 1);
        QCOMPARE(s.root
                     .scalar("SELECT \"Net\" || '|' || \"Fis No\" || '|' || "
                             "COALESCE(\"SD\", 'no SD') FROM tartimyedek")
                     .toString(),
                 stored.section('|', 1, 1) + "|10|no SD");
        QCOMPARE(s.dm().dataset("FisBilgileri").text("Net"), stored.section('|', 1, 1));
        QCOMPARE(s.dm().dataset("FisBilgileri").text("Cikis Tartisi"), stored.section('|', 0, 0));
        QCOMPARE(s.printer->written().size(), 1);
        // Closed: the main screen is back, idle, the weighing among the completed ones.
        QVERIFY(!s.screen->isVisible());
        QVERIFY(s.form->isEnabled());
        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(s.focusedName(), QString("EditPlaka"));
        QVERIFY(s.find<QLineEdit>("EditPlaka")->text().isEmpty());
        QVERIFY(s.dm().dataset("SrgTarti1").isEmpty());
        QCOMPARE(s.dm().dataset("SrgTarti2SonBas").text("Plaka"), QString("34AA1"));
    }

    // A blank inside the cut weight is refused like a letter; nothing is written.
    void weightWithAnInnerBlankIsRefused() {
        SecondScreen s;
        s.weighWhileSending(s.indicatorA, s.on("BtnTartim"), "A 9 000 ");
        QCOMPARE(s.shownTexts(),
                 QStringList{"UYARI|Parametreleri Kontrol Edip TARTIM İşlemini Tekrar Yapınız!!!"});
        QCOMPARE(s.focused(), s.on("BtnTartim"));
        QVERIFY(s.on<DBEdit>("DBEditIT")->text().isEmpty());
        QVERIFY(s.on<DBEdit>("DBEditCT")->text().isEmpty());
    }

    void saveNeedsAnExitWeight_data() {
        QTest::addColumn<bool>("takenBack");
        QTest::newRow("not weighed yet") << false;
        QTest::newRow("second weighing taken back") << true;
    }
    void saveNeedsAnExitWeight() {
        QFETCH(bool, takenBack);
        SecondScreen s([&](WeighingRoot& r) {
            if (takenBack)
                r.exec("UPDATE tartim SET \"Cikis Tarihi\" = '1900-01-01 00:00:00', "
                       "\"Cikis Saati\" = '00:00', \"Cikis Tartisi\" = 0, \"Net\" = 0");
        });
        s.clickOn("BtnKaydet");
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Eksik Bilgi Girdiniz!!!"});
        QCOMPARE(s.focused(), s.on("BtnKaydet"));
        QVERIFY(s.screen->isVisible());
        QCOMPARE(s.record("\"Con\""), QString("1"));
        QCOMPARE(s.backups(), 0);
    }

    void manualWeightNeedsTwoDigits() {
        SecondScreen s({}, SecondScreen::ByHand);
        auto* edit = s.on<QLineEdit>("EditManuel");
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->maxLength(), 5);
        edit->setText("7");
        s.clickOn("BtnManuel");
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Eksik Rakam Giriniz!!!"});
        QCOMPARE(s.focused(), static_cast<QWidget*>(edit));
        QVERIFY(s.on<DBEdit>("DBEditIT")->text().isEmpty());
        // The weigh buttons only send the operator to the manual edit.
        s.clickOn("BtnTartim");
        QCOMPARE(s.focused(), static_cast<QWidget*>(edit));
    }

    void typedCompanyNameIsNotFromTheList() {
        SecondScreen s(
            [](WeighingRoot& r) {
                r.setSetting("KodTarti", "No", 2);
                r.addCompany(5, "ŞAHİN İNŞAAT");
            },
            SecondScreen::ByHand);
        auto* list = s.on<DBLookupEdit>("DBLkpEditF");
        QVERIFY(list->isVisible());
        list->setFocus(Qt::TabFocusReason);
        ProgramFixture::settle();
        list->hidePopup(); // the list opens on entering; a name not in it is typed instead
        ProgramFixture::typeText(list->lineEdit(), "yeni firma");
        QTest::keyClick(list, Qt::Key_Tab);
        ProgramFixture::settle();
        s.on<QLineEdit>("EditManuel")->setText("15000");
        s.clickOn("BtnManuel");
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnKaydet");
        QCOMPARE(s.record("\"Firma Kodu\" || '|' || \"Firma Adi\" || '|' || \"Vergi Dairesi\" || "
                          "\"Vergi No\" || \"Adres\""),
                 QString("999999998|YENİ FİRMA|..."));
    }

    void plateWithoutOpenWeighing_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("go on") << int(QMessageBox::Yes);
        QTest::newRow("close") << int(QMessageBox::No);
    }
    void plateWithoutOpenWeighing() {
        QFETCH(int, answer);
        SecondScreen s;
        Messages::queueAnswer(QMessageBox::StandardButton(answer));
        s.typeAndEnter(s.on("EditPlaka"), "99ZZ999");
        QCOMPARE(s.shownTexts(),
                 QStringList{"BİLGİ|Aranılan kayıt bulunamadı!!!\rDevam etmek istiyormusunuz?"});
        QCOMPARE(Messages::shown().first().kind, Messages::Kind::Question);
        if (answer == QMessageBox::Yes) {
            // Display only: the shown values are gone, the record keeps them.
            QVERIFY(s.on<DBEdit>("DBEditFisNo")->text().isEmpty());
            QVERIFY(s.screen->isVisible());
            QCOMPARE(s.focused(), s.on("EditPlaka"));
            // No record is in hand: saving is missing information, not a platform error.
            s.clickOn("BtnKaydet");
            QCOMPARE(s.shownTexts().last(), QString("UYARI|Eksik Bilgi Girdiniz!!!"));
        } else {
            QVERIFY(!s.screen->isVisible());
            QVERIFY(s.form->isEnabled());
            QCOMPARE(Mode, WeighingMode::Idle);
        }
        QCOMPARE(s.record("\"Con\" || '|' || \"Fis No\" || '|' || COALESCE(\"Cikis Tartisi\", 0)"),
                 QString("1|10|0"));
    }

    // Moving to another open record stores the exit weight on the one left, which stays open
    // and is completed later without weighing again.
    void recordLeftKeepsItsExitWeight() {
        SecondScreen s([](WeighingRoot& r) { r.addWeighing(2, 11, "34BB2", "1"); },
                       SecondScreen::ByHand);
        s.on<QLineEdit>("EditManuel")->setText("9000");
        s.clickOn("BtnManuel");
        s.typeAndEnter(s.on("EditPlaka"), "34bb2");
        QCOMPARE(s.on<DBEdit>("DBEditFisNo")->text(), QString("11"));
        QCOMPARE(s.record("\"Con\" || '|' || \"Cikis Tartisi\" || '|' || \"Net\""),
                 QString("1|9000|3000"));
        QCOMPARE(s.backups(), 0);

        s.typeAndEnter(s.on("EditPlaka"), "34AA1");
        QCOMPARE(s.on<DBEdit>("DBEditIT")->text(), QString("9000"));
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnKaydet");
        QCOMPARE(s.record("\"Con\""), QString("2"));
        QCOMPARE(s.record("\"Con\"", 2), QString("1"));
        QCOMPARE(s.backups(), 1);
    }

    // The record left through the plate field was completed or corrected at another station
    // meanwhile: what this screen typed on it is not written over that work, the operator is
    // told with the plate named, and the search goes on to the plate typed.
    void recordLeftChangedElsewhereIsNotWrittenOver_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("stored"); // Con|Cikis Tartisi|Sofor afterwards
        QTest::newRow("completed") << "\"Con\" = '2', \"Cikis Tartisi\" = 15000"
                                   << "2|15000|";
        QTest::newRow("corrected") << "\"Sofor\" = 'HASAN'"
                                   << "1|none|HASAN";
    }
    void recordLeftChangedElsewhereIsNotWrittenOver() {
        QFETCH(QString, elsewhere);
        SecondScreen s([](WeighingRoot& r) { r.addWeighing(2, 11, "34BB2", "1"); },
                       SecondScreen::ByHand);
        s.on<QLineEdit>("EditManuel")->setText("9000");
        s.clickOn("BtnManuel");
        s.root.exec("UPDATE tartim SET " + elsewhere + " WHERE \"KayitNo\" = 1");
        s.typeAndEnter(s.on("EditPlaka"), "34BB2");

        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::shown().first().text.startsWith("34AA1 plakalı"));
        QTEST(s.record("\"Con\" || '|' || COALESCE(\"Cikis Tartisi\", 'none') || '|' || "
                       "COALESCE(\"Sofor\", '')"),
              "stored");
        QCOMPARE(s.on<DBEdit>("DBEditFisNo")->text(), QString("11"));
    }

    // The record left cannot be stored (the disk is full): it stays in hand with what was
    // typed, and the plate field names it again, so its weight goes to no other plate.
    void recordLeftThatCannotBeStoredStaysInHand() {
        SecondScreen s([](WeighingRoot& r) { r.addWeighing(2, 11, "34BB2", "1"); },
                       SecondScreen::ByHand);
        s.on<QLineEdit>("EditManuel")->setText("9000");
        s.clickOn("BtnManuel");
        s.root.exec("CREATE TRIGGER no_update BEFORE UPDATE ON tartim "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        s.typeAndEnter(s.on("EditPlaka"), "34BB2");

        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::shown().first().text.contains("disk full"));
        QCOMPARE(s.on<QLineEdit>("EditPlaka")->text(), QString("34AA1"));
        QCOMPARE(s.focused(), s.on("EditPlaka"));
        QCOMPARE(s.on<DBEdit>("DBEditIT")->text(), QString("9000"));
        QCOMPARE(s.record("COALESCE(\"Cikis Tartisi\", 'none')"), QString("none"));

        s.root.exec("DROP TRIGGER no_update");
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnKaydet");
        QCOMPARE(s.record("\"Con\" || '|' || \"Cikis Tartisi\""), QString("2|9000"));
        QCOMPARE(s.record("\"Con\" || '|' || COALESCE(\"Cikis Tartisi\", 'none')", 2),
                 QString("1|none"));
    }

    // Another station corrected the open weighing (its `Con` stays "1") while this one was
    // completing it: the completion is refused and the correction stays.
    void openWeighingCorrectedElsewhereIsNotCompleted() {
        SecondScreen s({}, SecondScreen::ByHand);
        s.typeAndEnter(s.on("DBEditSofor"), "ali");
        s.on<QLineEdit>("EditManuel")->setText("9000");
        s.clickOn("BtnManuel");
        s.root.exec("UPDATE tartim SET \"Sofor\" = 'HASAN' WHERE \"KayitNo\" = 1");
        s.clickOn("BtnKaydet");

        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::shown().first().text.startsWith("34AA1 plakalı"));
        QCOMPARE(s.record("\"Con\" || '|' || COALESCE(\"Cikis Tartisi\", 'none') || '|' || "
                          "\"Sofor\""),
                 QString("1|none|HASAN"));
        QCOMPARE(s.backups(), 0);
    }

    // The record and its backup row are one step: a failing backup leaves the record open
    // with what was typed, and no backup row.
    void failedBackupLeavesNeither() {
        SecondScreen s(
            [](WeighingRoot& r) {
                r.exec("CREATE TRIGGER no_backup BEFORE INSERT ON tartimyedek "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
            },
            SecondScreen::ByHand);
        s.typeAndEnter(s.on("DBEditSofor"), "ali");
        s.on<QLineEdit>("EditManuel")->setText("9000");
        s.clickOn("BtnManuel");
        s.clickOn("BtnKaydet");

        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::shown().first().text.contains("disk full"));
        QCOMPARE(s.record("\"Con\" || '|' || COALESCE(\"Cikis Tartisi\", 'none') || '|' || "
                          "COALESCE(\"Sofor\", '')"),
                 QString("1|none|"));
        QCOMPARE(s.backups(), 0);
        QCOMPARE(s.printer->written().size(), 0);
        // The screen keeps what was typed, ready for another try.
        QVERIFY(s.screen->isVisible());
        QCOMPARE(s.on<DBEdit>("DBEditIT")->text(), QString("9000"));
        QCOMPARE(s.on<DBEdit>("DBEditSofor")->text(), QString("ALİ"));
        QCOMPARE(s.dm().dataset("SrgTarti1").text("Con"), QString("1"));

        s.root.exec("DROP TRIGGER no_backup");
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnKaydet");
        QCOMPARE(s.record("\"Con\" || '|' || \"Cikis Tartisi\" || '|' || \"Sofor\""),
                 QString("2|9000|ALİ"));
        QCOMPARE(s.backups(), 1);
    }
};

QTEST_MAIN(SecondWeighingTest)
#include "tst_second_weighing.moc"
