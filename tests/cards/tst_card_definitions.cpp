// The card definitions screen driven through its controls: cards created with a tare weighed
// on indicator A (a pseudo-terminal), changed, found, deleted; refused saves that keep what
// was typed, a card id that another card holds among them; the card list report.
#include "CardScreens.h"

#include "cards/TFormKartTan.h"
#include "platform/widgets/DBGrid.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {
// Each expected message is written as its caption, a bar, then its text, which is the form in
// which shownTexts reports what the screen showed.
const QString kSaved = "BİLGİ|Kayıt İşlemi Başarıyla Tamamlandı!!!";
const QString kMissing = "UYARI|Eksik Bilgi Girdiniz!!!";
const QString kNotFound = "BİLGİ|Aranılan kayıt bulunamadı!!!";
// The refusal names the card that already holds the id together with its plate, here the second
// seeded card; the two lines of the message are split by a lone carriage return.
const QString kTaken = "UYARI|Bu kart numarası başka bir araçta kayıtlı: 10000002 - 06XYZ2\r"
                       "Başka bir kart numarası giriniz!!!";

// Fixture for the card definitions screen: two companies, two products and two cards are put in
// the database from the hook that CardScreens passes on, and then the screen is opened through its
// menu entry as an operator would open it.
struct Cards : CardScreens {
    TFormKartTan* screen = nullptr;

    Cards()
        : CardScreens([](WeighingRoot& r) {
              r.addCompany(123, "ACME İNŞAAT");
              r.addCompany(12, "BETA GIDA");
              r.addProduct(7, "KUM");
              r.addProduct(8, "ÇAKIL");
              // Card 10000001 is the one current when the screen opens, with tare 11000. The find,
              // delete and browsing tests rely on it, and on 10000002 with tare 12500.
              addCard(r, "10000001", "34ABC1", 12, "BETA GIDA", 7, "KUM", 11000);
              addCard(r, "10000002", "06XYZ2", 123, "ACME İNŞAAT", 8, "ÇAKIL", 12500);
          }) {
        screen = open<TFormKartTan>("KartTanmla");
    }
    // Unlike the card site's helper, this one takes the company and product names as given and
    // fixes the driver, destination and entry date and time. Ids and plates are quoted as text,
    // while codes and the tare go in as numbers.
    static void addCard(WeighingRoot& r, const QString& id, const QString& plate, int company,
                        const QString& companyName, int product, const QString& productName,
                        int tare) {
        r.exec(QStringLiteral(
                   "INSERT INTO \"KartTanim\" (\"KartID\", \"Plaka\", \"Firma Kodu\", "
                   "\"Firma adi\", \"Mamul Kodu\", \"Mamul Adi\", \"Sofor\", \"Sevk Yeri\", "
                   "\"Giris Tarihi\", \"Giris Saati\", \"Giris Tartisi\") VALUES ('%1', '%2', %3, "
                   "'%4', %5, '%6', 'VELİ', 'ANKARA', '2026-12-01 00:00:00', '07:45', %7)")
                   .arg(id, plate)
                   .arg(company)
                   .arg(companyName)
                   .arg(product)
                   .arg(productName)
                   .arg(tare));
    }

    // These wrappers bind every step to the definitions screen, so the tests pass only control
    // names.
    void press(const char* button) { CardScreens::press(screen, button); }
    void type(const char* edit, const QString& text) { CardScreens::type(screen, edit, text); }
    // Leaving with Enter is what runs a field's exit step. That step fills the names from the
    // codes and upper-cases the plate, driver and destination; a plain type skips it.
    void leave(const char* edit, const QString& text) { typeAndLeave(screen, edit, text); }
    QString shown(const char* edit) const { return text(screen, edit); }
    // This is the dataset behind the screen, used to check whether it is inserting or browsing and
    // to move its cursor.
    Dataset& cards() const { return dm().dataset("SrgKartTanimla"); }
    // A stored card as "id|plate|company|name|product|name|driver|destination|date|time|tare".
    QString stored(const QString& id) const {
        // MAX over the joined columns turns zero rows into NULL, so COALESCE gives "-" for a
        // missing card. SUBSTR keeps the date part "2026-12-13" of the stored timestamp. Driver
        // and destination become empty when NULL, so a card without them reads "||" between the
        // product name and the date.
        return root
            .scalar(QStringLiteral(
                        "SELECT COALESCE(MAX(\"KartID\" || '|' || \"Plaka\" || '|' || "
                        "\"Firma Kodu\" || '|' || \"Firma adi\" || '|' || \"Mamul Kodu\" || '|' "
                        "|| \"Mamul Adi\" || '|' || COALESCE(\"Sofor\", '') || '|' || "
                        "COALESCE(\"Sevk Yeri\", '') || '|' || SUBSTR(\"Giris Tarihi\", 1, 10) "
                        "|| '|' || \"Giris Saati\" || '|' || \"Giris Tartisi\"), '-') FROM "
                        "\"KartTanim\" WHERE \"KartID\" = '%1'")
                        .arg(id))
            .toString();
    }
    // Counts every card row; there are two right after seeding.
    int count() const { return root.count("\"KartTanim\""); }
    // Presses the weigh button while indicator A sends the frame. For example, "A 09500 " is shown
    // as 9500, with the leading zero dropped.
    void weighTare(const QByteArray& frame) {
        weighWhileSending(indicatorA, on(screen, "BtnTartim"), frame);
    }
    // The browse state: every navigation and action button is enabled, the six typed fields are
    // read-only, and save is off.
    bool browsing() const {
        for (const char* b : {"BtnYeniKayit", "BtnDegistir", "BtnSil", "BtnIptal", "BtnBulKartID",
                              "DBGridKartTan", "DBNavigatorKartTan", "BtnTartim", "BtnKartTanList"})
            if (!on(screen, b)->isEnabled()) return false;
        for (const char* e : {"DBEditKartID", "DBEditPlaka", "DBEditFKodu", "DBEditMKodu",
                              "DBEditSofor", "DBEditSevkYer"})
            if (!on<QLineEdit>(screen, e)->isReadOnly()) return false;
        return !on(screen, "BtnKaydet")->isEnabled();
    }
    // The entry state: navigation is off and the six typed fields are writable. The five filled
    // fields (the two names, the date, the time and the tare) stay read-only, since only lookups
    // and the indicator set them. The weigh and list buttons stay on in both states.
    bool entering() const {
        for (const char* b : {"BtnYeniKayit", "BtnDegistir", "BtnSil", "BtnBulKartID",
                              "DBGridKartTan", "DBNavigatorKartTan"})
            if (on(screen, b)->isEnabled()) return false;
        for (const char* e : {"DBEditKartID", "DBEditPlaka", "DBEditFKodu", "DBEditMKodu",
                              "DBEditSofor", "DBEditSevkYer"})
            if (on<QLineEdit>(screen, e)->isReadOnly()) return false;
        for (const char* e : {"DBEditFAdi", "DBEditMAdi", "DBEditGT", "DBEditGS", "DBEditBT"})
            if (!on<QLineEdit>(screen, e)->isReadOnly()) return false;
        return on(screen, "BtnKaydet")->isEnabled() && on(screen, "BtnIptal")->isEnabled() &&
               on(screen, "BtnTartim")->isEnabled() && on(screen, "BtnKartTanList")->isEnabled();
    }
    // A new card with everything but the tare.
    void typeNewCard(const QString& id) {
        // The lower-case plate, driver and destination check the upper-casing done on leaving:
        // "ali" and "izmir" come back as ALİ and İZMİR. Company 123 and product 8 bring in ACME
        // İNŞAAT and ÇAKIL. An empty id still goes through the Enter step.
        press("BtnYeniKayit");
        leave("DBEditKartID", id);
        leave("DBEditPlaka", "35def3");
        leave("DBEditFKodu", "123");
        leave("DBEditMKodu", "8");
        leave("DBEditSofor", "ali");
        leave("DBEditSevkYer", "izmir");
    }
};
} // namespace

class CardDefinitionsTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with the message boxes scripted, so what a screen says is collected for
    // shownTexts and its questions take the answers queued with queueAnswer.
    void init() { Messages::script(); }

    void menuFollowsTheSiteSetting() {
        {
            ProgramFixture delivered;
            QVERIFY(!delivered.form->cardSystemMenu()->menuAction()->isVisible());
        }
        Cards c;
        QVERIFY(c.form->cardSystemMenu()->menuAction()->isVisible());
        QVERIFY(!c.form->isEnabled()); // the main screen waits while the cards are open
        QVERIFY(c.browsing());
        QCOMPARE(c.focusedName(), QString("BtnYeniKayit"));
        QCOMPARE(c.shown("DBEditKartID"), QString("10000001"));
        // The captions the site gave the driver and destination fields.
        QCOMPARE(c.on<QLabel>(c.screen, "LabelSofor")->text(), QString("Şoför..................:"));
        // The caption is tied to the driver field as its buddy, not only placed beside it.
        QCOMPARE(c.on<QLabel>(c.screen, "LabelSofor")->buddy(), c.on(c.screen, "DBEditSofor"));
    }

    // A new card: the names come from the lists on leaving the codes, the tare from indicator
    // A with today's date and time; stored without a question.
    void newCardIsStored() {
        Cards c;
        c.typeNewCard("20000003");
        QVERIFY(c.entering());
        QCOMPARE(c.shown("DBEditPlaka"), QString("35DEF3"));
        QCOMPARE(c.shown("DBEditFAdi"), QString("ACME İNŞAAT"));
        QCOMPARE(c.shown("DBEditMAdi"), QString("ÇAKIL"));
        c.weighTare("A 09500 ");
        QCOMPARE(c.shown("DBEditBT"), QString("9500"));
        QCOMPARE(c.shown("DBEditGT"), QString("13.12.2026"));
        QCOMPARE(c.shown("DBEditGS"), QString("10:15"));
        // Weighing the tare shows no message; the only one expected comes from the save.
        QVERIFY(c.shownTexts().isEmpty());
        c.press("BtnKaydet");
        QCOMPARE(c.shownTexts(), QStringList{kSaved});
        QCOMPARE(
            c.stored("20000003"),
            QString("20000003|35DEF3|123|ACME İNŞAAT|8|ÇAKIL|ALİ|İZMİR|2026-12-13|10:15|9500"));
        QVERIFY(c.browsing());
        QCOMPARE(c.focusedName(), QString("BtnYeniKayit"));
        QCOMPARE(c.shown("DBEditKartID"), QString("20000003")); // it stays current
        QVERIFY(c.indicators().a().isRunning());                // the live display goes on
    }

    void cardWithoutCompanyIsStored() {
        Cards c;
        c.press("BtnYeniKayit");
        c.leave("DBEditKartID", "20000004");
        c.leave("DBEditPlaka", "16KL4");
        c.leave("DBEditMKodu", "7");
        c.weighTare("A 08000 ");
        c.press("BtnKaydet");
        QCOMPARE(c.shownTexts(), QStringList{kSaved});
        // With no company code left in its field, the card stores 999999999 and "." as its
        // company, and driver and destination stay empty.
        QCOMPARE(c.stored("20000004"), QString("20000004|16KL4|999999999|.|7|KUM|||2026-12-13|"
                                               "10:15|8000"));
    }

    // Refused saves: the message, the focus on the card id, nothing stored, and the card still
    // in entry with what was typed; corrected, it is stored without a question.
    void refusedSaveKeepsWhatWasTyped_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("tare");
        QTest::addColumn<QString>("message");
        // The tare is weighed in every row except the first, so the first refusal comes from the
        // missing tare alone. In the second row only the id clashes with the second seeded card.
        QTest::newRow("no tare weighed") << "20000005" << false << kMissing;
        QTest::newRow("card id of another card") << "10000002" << true << kTaken;
        QTest::newRow("no card id") << "" << true << kMissing;
    }
    void refusedSaveKeepsWhatWasTyped() {
        QFETCH(QString, id);
        QFETCH(bool, tare);
        Cards c;
        c.typeNewCard(id);
        if (tare) c.weighTare("A 09500 ");
        c.press("BtnKaydet");
        QTEST(c.shownTexts().join('\n'), "message");
        QCOMPARE(c.focusedName(), QString("DBEditKartID"));
        QVERIFY(c.entering());
        // The mode is back to 0 while the dataset is still inserting, so the corrected save below
        // stores the same new card.
        QCOMPARE(c.screen->editMode(), 0);
        QCOMPARE(c.cards().state(), Dataset::State::Insert);
        QCOMPARE(c.shown("DBEditKartID"), id);
        QCOMPARE(c.shown("DBEditPlaka"), QString("35DEF3"));
        QCOMPARE(c.count(), 2);

        // Clearing the collected messages lets the next check see only the outcome of the second
        // save.
        Messages::clearShown();
        c.leave("DBEditKartID", "20000009");
        if (!tare) c.weighTare("A 09500 ");
        c.press("BtnKaydet");
        QCOMPARE(c.shownTexts(), QStringList{kSaved});
        QVERIFY(c.stored("20000009").startsWith("20000009|35DEF3|123|"));
        // Only one row is added even though the save was tried twice.
        QCOMPARE(c.count(), 3);
    }

    // Changing asks first; No leaves the stored card as it was. A card cannot be changed to
    // the id of another.
    void changeIsConfirmed_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("plate");
        // The plate was typed in lower case, so Yes stores it upper-cased. No keeps the stored
        // plate, and the edit shows it again.
        QTest::newRow("yes") << QMessageBox::Yes << "34NEW1";
        QTest::newRow("no") << QMessageBox::No << "34ABC1";
    }
    void changeIsConfirmed() {
        QFETCH(QMessageBox::StandardButton, answer);
        Cards c;
        c.press("BtnDegistir");
        QVERIFY(c.entering());
        // Mode 2 marks a change in progress, which is what makes the save ask first.
        QCOMPARE(c.screen->editMode(), 2);
        c.leave("DBEditPlaka", "34new1");
        Messages::queueAnswer(answer);
        c.press("BtnKaydet");
        // Only the first message is checked, since what follows depends on the answer given.
        QCOMPARE(c.shownTexts().value(0), QString("Dikkat|Değiştirmek İstedinize Eminmisiniz"));
        QTEST(c.stored("10000001").section('|', 1, 1), "plate");
        QTEST(c.shown("DBEditPlaka"), "plate");
        QVERIFY(c.browsing());
        QCOMPARE(c.screen->editMode(), 0);
    }

    void changeToAnotherCardsIdIsRefused() {
        Cards c;
        c.press("BtnDegistir");
        c.leave("DBEditKartID", "10000002");
        c.press("BtnKaydet");
        QCOMPARE(c.shownTexts(), QStringList{kTaken});
        QVERIFY(c.entering());
        QCOMPARE(c.screen->editMode(), 0);
        // The refused change did not remove or rename card 10000001.
        QVERIFY(c.stored("10000001") != "-");
        // Back to its own id: stored, and no longer asked for (the refusal cleared the mode).
        Messages::clearShown();
        c.leave("DBEditKartID", "10000001");
        c.press("BtnKaydet");
        QCOMPARE(c.shownTexts(), QStringList{kSaved});
    }

    void findByCardId_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The found card's plate shows the search worked, and the focus stays on the find button.
        // A search that fails or is blank leaves the card opened at start (34ABC1) and sends the
        // focus to the search field.
        QTest::newRow("whole id") << "10000002"
                                  << "06XYZ2"
                                  << ""
                                  << "BtnBulKartID";
        // Seven digits are the beginning of both ids, and the first card, 10000001, is the one
        // found.
        QTest::newRow("beginning of an id") << "1000000"
                                            << "34ABC1"
                                            << ""
                                            << "BtnBulKartID";
        QTest::newRow("no such card") << "99"
                                      << "34ABC1" << kNotFound << "EditKartID";
        QTest::newRow("blanks only") << "   "
                                     << "34ABC1"
                                     << "UYARI|Lütfen Bir Değer Giriniz!!!"
                                     << "EditKartID";
    }
    void findByCardId() {
        QFETCH(QString, search);
        Cards c;
        // Typed without Enter, so the search runs only from the button press.
        c.type("EditKartID", search);
        c.press("BtnBulKartID");
        QTEST(c.shownTexts().join('\n'), "message");
        QTEST(c.shown("DBEditPlaka"), "plate");
        QTEST(c.focusedName(), "focus");
    }

    void deleteIsAskedFor_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << QMessageBox::Yes << 1;
        QTest::newRow("no") << QMessageBox::No << 2;
    }
    void deleteIsAskedFor() {
        QFETCH(QMessageBox::StandardButton, answer);
        Cards c;
        // Moving the dataset to the second card makes it the target of the delete.
        QVERIFY(c.cards().locate("KartID", "10000002"));
        Messages::queueAnswer(answer);
        c.press("BtnSil");
        QCOMPARE(c.shownTexts(), QStringList{"Dikkat|Silmek İstedinize Eminmisiniz"});
        QTEST(c.count(), "left");
        QCOMPARE(c.stored("10000002") == "-", answer == QMessageBox::Yes);
        QVERIFY(c.browsing());
    }

    // Leaving a code: 0 sends the focus back silently, an unknown code with a message.
    void codeLookups_data() {
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // Code 0 shows nothing, yet the focus still returns to the code field, as it does for the
        // unknown codes.
        QTest::newRow("company 0") << QByteArray("DBEditFKodu") << "0"
                                   << "";
        QTest::newRow("unknown company") << QByteArray("DBEditFKodu") << "55" << kNotFound;
        QTest::newRow("unknown product") << QByteArray("DBEditMKodu") << "9" << kNotFound;
    }
    void codeLookups() {
        QFETCH(QByteArray, edit);
        Cards c;
        c.press("BtnYeniKayit");
        QFETCH(QString, code);
        c.leave(edit.constData(), code);
        QTEST(c.shownTexts().join('\n'), "message");
        QCOMPARE(c.focusedName(), QString::fromLatin1(edit));
    }

    // An unknown code typed and saved without leaving its field is not stored either.
    void unknownCodeIsNotStored() {
        Cards c;
        c.typeNewCard("20000006");
        c.weighTare("A 09500 ");
        // The product code is changed without leaving its field, so its lookup never ran before
        // the save.
        c.type("DBEditMKodu", "9");
        c.on<QPushButton>(c.screen, "BtnKaydet")->click();
        c.settle();
        // The check uses contains because the save may show other texts besides the lookup's.
        QVERIFY(c.shownTexts().contains(kNotFound));
        QCOMPARE(c.stored("20000006"), QString("-"));
        QVERIFY(c.entering());
    }

    void closingDropsANewCard() {
        Cards c;
        c.typeNewCard("20000007");
        // Closing during entry drops the unsaved card and enables the main screen again. Reopening
        // from the menu handler starts in browse on the first card.
        c.screen->close();
        c.settle();
        QCOMPARE(c.count(), 2);
        QVERIFY(c.form->isEnabled());
        c.form->KartTanmlaClick();
        c.settle();
        QVERIFY(c.browsing());
        QCOMPARE(c.shown("DBEditKartID"), QString("10000001"));
    }

    // Weighed while browsing, the tare is shown and not stored.
    void tareWhileBrowsingIsOnlyShown() {
        Cards c;
        c.weighTare("A 07777 ");
        QCOMPARE(c.shown("DBEditBT"), QString("7777"));
        QVERIFY(c.stored("10000001").endsWith("|07:45|11000"));
        QCOMPARE(c.cards().state(), Dataset::State::Browse);
        // Moving away and back reloads the record, so the edit shows the stored tare instead of
        // the weighed 7777.
        c.cards().next();
        c.cards().prior();
        QCOMPARE(c.shown("DBEditBT"), QString("11000"));
    }

    void listReport() {
        Cards c;
        const report::PreparedReport shown = c.previewOf([&] { c.press("BtnKartTanList"); });
        QCOMPARE(shown.pages.size(), 1);
        QCOMPARE(shown.page.width, 210.0);
        QCOMPARE(shown.page.marginLeft, 10.0);
        // The texts run in this order: the title, the printing time, four headers, then id, plate,
        // product name and tare for each card in id order, and the page footer.
        QCOMPARE(shown.pages[0].texts(),
                 (QStringList{"KART LİSTESİ", "13.12.2026 10:15:30", "Kart ID", "Plaka",
                              "Mamül Adı", "Dara", "10000001", "34ABC1", "KUM", "11000", "10000002",
                              "06XYZ2", "ÇAKIL", "12500", "Sayfa 1"}));
        QVERIFY(c.browsing());
    }
};

// Unlike the cycle test, this one shows widgets and so needs a full QApplication, which QTEST_MAIN
// creates.
QTEST_MAIN(CardDefinitionsTest)
#include "tst_card_definitions.moc"
