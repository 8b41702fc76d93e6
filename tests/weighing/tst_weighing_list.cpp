// The weighing list through its widgets: finding by plate and ticket number, the next match,
// cancelling, correcting (by code and from the name lists, and the manual correction mode's
// weights, dates and times), the correction log and a failure between record and backup row.
#include "ProgramFixture.h"

#include "platform/ui/ScreenRegistry.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupEdit.h"
#include "weighing/TFormTartiList.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

namespace {
// Open weighings 1 (34AA1) and 2 (34BB2); completed 3, 5 and 7 of 34CC3 and 4 of 34cc3 (lower
// case), 6 of 06DD6; ticket numbers are record number + 10. Every weight came from the
// indicator (no "ELLE"), so a correction that marked one would show.
void weighings(WeighingRoot& r) {
    r.addCompany(5, "ŞAHİN İNŞAAT", "KOZYATAĞI", "1234567890", "ATAŞEHİR");
    r.addCompany(6, "KAYA NAKLİYAT", "ÜSKÜDAR", "9876543210", "ÜMRANİYE");
    r.addProduct(8, "KUM");
    r.addWeighing(1, 11, "34AA1", "1");
    r.addWeighing(2, 12, "34BB2", "1");
    r.addWeighing(3, 13, "34CC3", "2");
    r.addWeighing(4, 14, "34cc3", "2");
    r.addWeighing(5, 15, "34CC3", "2");
    r.addWeighing(6, 16, "06DD6", "2");
    r.addWeighing(7, 17, "34CC3", "2");
    // The same stamp goes on both tables, so each backup row starts equal to its record. Company
    // 5, driver ALİ and product 8 are therefore what any correction replaces. The two marker
    // columns are set to NULL on every row.
    for (const char* table : {"tartim", "tartimyedek"})
        r.exec(QStringLiteral("UPDATE %1 SET \"Firma Kodu\" = 5, \"Firma Adi\" = 'ŞAHİN İNŞAAT', "
                              "\"Mamul Kodu\" = 8, \"Mamul Adi\" = 'KUM', \"Sofor\" = 'ALİ', "
                              "\"ElOtoT1\" = NULL, \"ElOtoT2\" = NULL")
                   .arg(QLatin1String(table)));
}

// Indexed by tab page: 0 open, 1 completed, 2 cancelled. current() and cancels() map a page number
// to its dataset through this table.
const char* const kLists[] = {"SrgTarti1", "SrgTarti2", "TartiIptal"};

// Both bases declare on(). Without the two using-declarations the name would be ambiguous in
// ListScreen, and neither overload set could be called unqualified.
struct ListScreen : ProgramFixture, ScreenControls {
    using ProgramFixture::on;
    using ScreenControls::on;

    // The optional `before` hook runs after weighings(). A test can therefore overwrite the seeded
    // rows or add a trigger before the screen exists.
    explicit ListScreen(const std::function<void(WeighingRoot&)>& before = {})
        : ProgramFixture([&](WeighingRoot& r) {
              weighings(r);
              if (before) before(r);
          }) {
        // The list screen is looked up in the registry once the fixture, and with it the data
        // root, has been built.
        screen = ScreenRegistry::find<TFormTartiList>();
    }
    void openFromMenu() {
        // The list is opened the way the main screen's menu opens it. settle() follows so that the
        // checks after it see the opened screen.
        form->MenuTartiListesiClick();
        settle();
    }
    // Only switches the tab; it does not move any dataset's current row.
    void showPage(int page) { on<QTabWidget>("PageControl1")->setCurrentIndex(page); }
    void typeInto(const char* name, const QString& text) { typeAndEnter(on(name), text); }
    // Reads KayitNo from the current row of the page's dataset. It therefore reflects locate(),
    // the find buttons and the next-match buttons alike.
    qint64 current(int page) const { return dm().dataset(kLists[page]).integer("KayitNo"); }
    // `columns` is spliced in as raw SQL. The first arg() fills %1 and %2 and the second fills %3.
    // For example, record("\"Sofor\" || \"TCont\"", 3) runs SELECT "Sofor" || "TCont" FROM tartim
    // WHERE "KayitNo" = 3 and gives "ALİ2".
    QString record(const QString& columns, int recordNo, const char* table = "tartim") const {
        return root
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE \"KayitNo\" = %3")
                        .arg(columns, table)
                        .arg(recordNo))
            .toString();
    }
    // Every stored field of a weighing and of its backup row, side by side comparable.
    QString allFields(int recordNo, const char* table) const {
        // The same concatenation is built for either table. A test can compare a record and its
        // backup row with one string comparison.
        return record("\"Fis No\" || '|' || \"Plaka\" || '|' || \"Sofor\" || '|' || "
                      "\"Firma Kodu\" || '|' || \"Firma Adi\" || '|' || \"Vergi No\" || '|' || "
                      "\"Giris Tarihi\" || '|' || \"Giris Saati\" || '|' || \"Giris Tartisi\" "
                      "|| '|' || \"Cikis Tarihi\" || '|' || \"Cikis Saati\" || '|' || "
                      "\"Cikis Tartisi\" || '|' || \"Net\" || '|' || \"Con\" || '|' || \"TCont\"",
                      recordNo, table);
    }
    // Reads through a separate connection named "log-reader" opened on the default working
    // connection text. Rows come in insertion order by `_id`.
    QStringList log() const {
        Connection c(QStringLiteral("log-reader"));
        c.open(DataRootSetup::defaultWorkingConnectionText());
        QSqlQuery q = c.query("SELECT \"KayitNo\", \"Operator\", \"Alan\", \"Eski\", \"Yeni\", "
                              "\"Zaman\" FROM \"DuzeltmeKaydi\" ORDER BY \"_id\"");
        // Each row becomes KayitNo|Operator|Alan|Eski|Yeni|Zaman. Zaman is cut to 16 characters,
        // i.e. minute precision. That is why corrects() accepts either a 'T' or a space between
        // date and time, and reads section 5 of the first row as the shared time.
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(),
                                q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString(), q.value(5).toString().left(16)}
                        .join('|');
        return rows;
    }
    // As the settings screen's service lock switches it on.
    void switchManualCorrectionOn() {
        // Sets the single row's No to 2. manualCorrectionOfACompletedWeighing() checks that
        // closing the list puts it back to 1.
        Dataset& source = dm().dataset("ManuelTarti");
        source.editSingleRow().setValue("No", 2);
        source.post();
    }
};
} // namespace

// Each slot builds its own ListScreen, so every test starts from the seeded rows, with nothing
// shown and nothing printed.
class WeighingListTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnThreePages() {
        ListScreen s;
        s.openFromMenu();
        QVERIFY(s.screen->isVisible());
        // While the list is open the main form is disabled; the check after close() shows it is
        // enabled again.
        QVERIFY(!s.form->isEnabled());
        QCOMPARE(s.screen->windowTitle(), QString("TARTIM LİSTESİ"));
        auto* pages = s.on<QTabWidget>("PageControl1");
        QCOMPARE(pages->tabText(0), QString("1. Tartı Listesi"));
        QCOMPARE(pages->tabText(1), QString("2.Tatı Listesi"));
        QCOMPARE(pages->tabText(2), QString("İptal Listesi"));
        QCOMPARE(s.focusedName(), QString("EditBul1"));
        QVERIFY(s.on<DBEdit>("DBEditSofor2")->isReadOnly());
        QVERIFY(s.on<DBEdit>("DBEditPlaka")->isReadOnly());
        QCOMPARE(s.on<DBEdit>("DBEditNT2")->accessibleName(), QString("NET"));
        QVERIFY(s.on("DBLkpEditFIpt") && s.on("DBLkpEditM2"));
        // The manual weight field stays hidden unless switchManualCorrectionOn() ran before
        // opening.
        QVERIFY(!s.on("EditManuel")->isVisibleTo(s.screen));
        s.screen->close();
        QVERIFY(s.form->isEnabled());
    }

    // Rows cover each page with a hit, a miss and an empty entry. Blank-only text counts as empty,
    // as the "   " and " " rows show.
    void findsByPlate_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found"); // 0: not found, -1: refused as empty
        QTest::newRow("open, hit") << 0 << "34BB2" << 2;
        QTest::newRow("open, miss") << 0 << "34ZZ9" << 0;
        QTest::newRow("open, empty") << 0 << "   " << -1;
        // 34cc3 matches rows 3, 4, 5 and 7 when case is ignored. The expected 3 shows the search
        // lands on the first of them.
        QTest::newRow("completed, hit ignoring case") << 1 << "34cc3" << 3;
        // 34AA1 exists only as an open weighing, so the completed page does not find it.
        QTest::newRow("completed, miss") << 1 << "34AA1" << 0;
        QTest::newRow("completed, empty") << 1 << "" << -1;
        QTest::newRow("cancelled, hit") << 2 << "06DD6" << 6;
        QTest::newRow("cancelled, miss") << 2 << "34CC3" << 0;
        QTest::newRow("cancelled, empty") << 2 << " " << -1;
    }
    void findsByPlate() {
        QFETCH(int, page);
        QFETCH(QString, typed);
        QFETCH(int, found);
        // Record 6 is marked cancelled here, so page 2 has a row for the hit case. 34CC3 is then a
        // miss there.
        ListScreen s([](WeighingRoot& r) {
            r.exec("UPDATE tartim SET \"Con\" = 'i' WHERE "
                   "\"KayitNo\" = 6");
        });
        s.openFromMenu();
        s.showPage(page);
        const char* field[] = {"EditBul1", "EditBul2", "EditBul3"};
        const char* button[] = {"BtnBul", "BtnBul2", "BtnBul3"};
        s.on<QLineEdit>(field[page])->setText(typed);
        // Remembered so the miss and empty cases can show that the current row did not move.
        const qint64 before = s.current(page);
        s.clickOn(button[page]);
        if (found > 0) {
            QVERIFY(s.shownTexts().isEmpty());
            QCOMPARE(s.current(page), qint64(found));
            return;
        }
        // found < 0 expects the empty-value warning; 0 expects the not-found message. Either way
        // focus goes back to the search field.
        QCOMPARE(s.shownTexts(), QStringList{found < 0 ? "UYARI|Lütfen Bir Değer Giriniz!!!"
                                                       : "BİLGİ|Aranılan kayıt bulunamadı!!!"});
        QCOMPARE(s.focusedName(), QString(field[page]));
        QCOMPARE(s.current(page), before);
    }

    void findsByTicketNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Ticket 15 is record 5 (record number + 10).
        QTest::newRow("hit") << "15"
                             << "BtnBulF2"
                             << "";
        // Ticket 11 belongs to open record 1, so the completed page misses it.
        QTest::newRow("miss") << "11"
                              << "BtnBulF2"
                              << "BİLGİ|Aranılan kayıt bulunamadı!!!";
        QTest::newRow("not a number") << "1A"
                                      << "BtnBulF2"
                                      << "UYARI|Sadece rakam giriniz!!!";
        QTest::newRow("empty") << ""
                               << "BtnBulF2"
                               << "UYARI|Lütfen Bir Değer Giriniz!!!";
        // The next-match button validates digits the same way as the find button.
        QTest::newRow("next, not a number") << "15-"
                                            << "BtnBulFS2"
                                            << "UYARI|Sadece rakam giriniz!!!";
    }
    void findsByTicketNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, message);
        ListScreen s;
        s.openFromMenu();
        s.showPage(1);
        s.on<QLineEdit>("EditBulF2")->setText(typed);
        s.clickOn(qPrintable(button));
        if (message.isEmpty()) {
            QVERIFY(s.shownTexts().isEmpty());
            QCOMPARE(s.current(1), qint64(5));
            return;
        }
        QCOMPARE(s.shownTexts(), QStringList{message});
        QCOMPARE(s.focusedName(), QString("EditBulF2"));
        // After a refused or failed search the list stays on record 3, its first completed row.
        QCOMPARE(s.current(1), qint64(3));
    }

    // "SONRAKİ" visits the later rows of the plate exactly as typed, then says there are no
    // more and goes back to the last one found.
    void nextMatchOverThreeRows() {
        // Record 4 is skipped by the exact-case next match even though the first search ignores
        // case.
        ListScreen s;
        s.openFromMenu();
        s.showPage(1);
        s.on<QLineEdit>("EditBul2")->setText("34CC3");
        s.clickOn("BtnBul2");
        QCOMPARE(s.current(1), qint64(3));
        s.clickOn("BtnBulD2");
        QCOMPARE(s.current(1), qint64(5)); // 4 is 34cc3: no exact match
        s.clickOn("BtnBulD2");
        QCOMPARE(s.current(1), qint64(7));
        QVERIFY(s.shownTexts().isEmpty());
        s.clickOn("BtnBulD2");
        QCOMPARE(s.shownTexts(), QStringList{"BİLGİ|Başka kayıt bulunamadı!!!"});
        QCOMPARE(s.current(1), qint64(7));
        QCOMPARE(s.focusedName(), QString("EditBul2"));

        // By ticket number: the only row of a number has no next one; the list goes back to
        // the remembered row.
        Messages::clearShown();
        // Ticket 14 is record 4, whose number belongs to no other row.
        s.on<QLineEdit>("EditBulF2")->setText("14");
        s.clickOn("BtnBulF2");
        QCOMPARE(s.current(1), qint64(4));
        s.clickOn("BtnBulFS2");
        QCOMPARE(s.shownTexts(), QStringList{"BİLGİ|Başka kayıt bulunamadı!!!"});
        // The list returns to 7, the row remembered from the plate search, not to 4 where the
        // ticket search stood.
        QCOMPARE(s.current(1), qint64(7));
    }

    // The third row deletes record 5's backup row first. Cancelling must still succeed with
    // nothing to mark in tartimyedek.
    void cancels_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("recordNo");
        QTest::addColumn<bool>("withBackup");
        QTest::newRow("open") << 0 << 2 << false;
        QTest::newRow("completed with its backup row") << 1 << 5 << true;
        QTest::newRow("completed without a backup row") << 1 << 5 << false;
    }
    void cancels() {
        QFETCH(int, page);
        QFETCH(int, recordNo);
        QFETCH(bool, withBackup);
        ListScreen s([&](WeighingRoot& r) {
            if (page == 1 && !withBackup) r.exec("DELETE FROM tartimyedek WHERE \"KayitNo\" = 5");
        });
        s.openFromMenu();
        s.showPage(page);
        // locate() moves the page's current row, and the cancel button acts on that row.
        s.dm().dataset(kLists[page]).locate("KayitNo", recordNo);
        const char* button = page == 0 ? "BtnIptalEt" : "BtnIptalEt2";
        s.clickOn(button);
        const QString plate = page == 0 ? "34BB2" : "34CC3";
        // No answer is queued, and the success message that follows the question shows the
        // question was accepted.
        QCOMPARE(
            s.shownTexts(),
            (QStringList{"Dikkat|" + plate + " Plakalı Kantar Fişini İptal Etmek İstiyormusunuz?",
                         "BİLGİ|İptal İşlemi Başarıyla Tamamlandı!!!"}));
        // Only `Con` changed; the ticket keeps its number.
        QCOMPARE(s.record("\"Con\" || '|' || \"Fis No\" || '|' || \"TCont\"", recordNo),
                 QString("i|%1|%2").arg(recordNo + 10).arg(page == 0 ? 1 : 2));
        // The backup row is marked cancelled only when it exists.
        QCOMPARE(s.root.count("tartimyedek WHERE \"Con\" = 'i'"), withBackup ? 1 : 0);
        // Seeded completed rows 3 to 7 give five backup rows with Con '2'. Cancelling completed
        // record 5 leaves four, with or without its backup row. Cancelling open record 2 leaves
        // all five.
        QCOMPARE(s.root.count("tartimyedek WHERE \"Con\" = '2'"), page == 0 ? 5 : 4);
        // A cancel prints nothing.
        QCOMPARE(s.printer->written().size(), 0);
        // On the cancelled page; gone from its list and from the main screen's grids.
        QVERIFY(s.dm().dataset("TartiIptal").locate("KayitNo", recordNo));
        QVERIFY(!s.dm().dataset(kLists[page]).locate("KayitNo", recordNo));
        QVERIFY(!s.dm().dataset("SrgTarti2SonBas").locate("KayitNo", recordNo));
    }

    // The completed page starts on record 3. With No queued, only the question is shown and
    // neither table gains an 'i'.
    void cancelAnsweredNoChangesNothing() {
        ListScreen s;
        s.openFromMenu();
        s.showPage(1);
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnIptalEt2");
        QCOMPARE(s.shownTexts().size(), 1);
        QCOMPARE(s.root.count("tartim WHERE \"Con\" = 'i'"), 0);
        QCOMPARE(s.root.count("tartimyedek WHERE \"Con\" = 'i'"), 0);
    }

    // Another station completed the open weighing meanwhile: nothing is written, the plate is
    // named and the lists are read again.
    void cancelOfARecordChangedElsewhere() {
        ListScreen s;
        s.openFromMenu();
        // The dataset still holds record 1 as open. The UPDATE below changes it only in the
        // database.
        s.dm().dataset("SrgTarti1").locate("KayitNo", 1);
        s.root.exec("UPDATE tartim SET \"Con\" = '2' WHERE \"KayitNo\" = 1");
        s.clickOn("BtnIptalEt");
        // First the question, then a warning naming the plate instead of the success message.
        QCOMPARE(s.shownTexts().size(), 2);
        QVERIFY(s.shownTexts().last().startsWith("UYARI|34AA1 plakalı"));
        QCOMPARE(s.record("\"Con\"", 1), QString("2"));
        // Record 1 is gone from the open list after the re-read, because it is now completed.
        QVERIFY(!s.dm().dataset("SrgTarti1").locate("KayitNo", 1));
    }

    // A correction on each page and in each entry style: the fields stored with `TCont` "4"
    // and the company's tax fields, `Con` kept, the backup row the same as the record, every
    // replaced value in the log, and the ticket printed again with the new values.
    void corrects_data() {
        // `style` becomes the KodTarti setting: 1 corrects the company by code, 2 from the name
        // list.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("style");
        QTest::newRow("open, by code") << 0 << 1;
        QTest::newRow("open, from the name list") << 0 << 2;
        QTest::newRow("completed, by code") << 1 << 1;
        QTest::newRow("completed, from the name list") << 1 << 2;
    }
    void corrects() {
        QFETCH(int, page);
        QFETCH(int, style);
        // The setting is written before the screen is built, so the correction reads it from the
        // start.
        ListScreen s([&](WeighingRoot& r) { r.setSetting("KodTarti", "No", style); });
        s.openFromMenu();
        s.showPage(page);
        // Record 1 is open and record 5 completed. Widget names on the completed page end in "2".
        const int recordNo = page == 0 ? 1 : 5;
        s.dm().dataset(kLists[page]).locate("KayitNo", recordNo);
        const QString suffix = page == 0 ? "" : "2";
        auto name = [&](const char* base) { return QByteArray(base) + suffix.toLatin1(); };
        s.clickOn(name("BtnDuzelt"));
        QCOMPARE(Mode, WeighingMode::ListCorrection);
        QCOMPARE(s.focusedName(), QString(name("DBEditPlaka")));
        QVERIFY(!s.on(name("BtnIptalEt"))->isEnabled());
        QVERIFY(!s.on(name("BtnBul"))->isEnabled());
        // While correcting, the other data page and the cancelled page cannot be switched to.
        QVERIFY(!s.on<QTabWidget>("PageControl1")->isTabEnabled(page == 0 ? 1 : 0));
        QVERIFY(!s.on<QTabWidget>("PageControl1")->isTabEnabled(2));
        // The export re-reads the open list: it would drop the correction and put its edit on
        // the first row.
        if (page == 0) QVERIFY(!s.on("BitBtnT1Exel")->isEnabled());

        // Typed in lower case but stored as VELİ, upper case with the dotted İ, as the stored
        // comparison below shows.
        s.typeInto(name("DBEditSofor"), "veli");
        if (style == 1) {
            s.typeInto(name("DBEditFKod"), "6");
        } else {
            // Focus opens the list; the popup is closed and the text replaced. Tab then commits
            // the typed name as the choice.
            auto* list = s.on<DBLookupEdit>(name("DBLkpEditF"));
            QVERIFY(list->isVisible());
            list->setFocus(Qt::TabFocusReason);
            ProgramFixture::settle();
            list->hidePopup();
            list->lineEdit()->selectAll();
            ProgramFixture::typeText(list->lineEdit(), "KAYA NAKLİYAT");
            QTest::keyClick(list, Qt::Key_Tab);
            ProgramFixture::settle();
        }
        // The No answer goes to the question that follows saving. The one expected print is the
        // reprint with the new values.
        Messages::queueAnswer(QMessageBox::No); // no second ticket
        s.clickOn(name("BtnKaydet"));

        // Any warning here would mean the save was refused. The message text is printed to aid
        // diagnosis.
        for (const QString& shown : s.shownTexts())
            QVERIFY2(!shown.startsWith("UYARI"), qPrintable(shown));
        const QString con = page == 0 ? "1" : "2";
        // Company 6's tax office, ÜSKÜDAR, comes in along with its code and name. Con stays 1 or
        // 2, and TCont becomes 4.
        QCOMPARE(s.record("\"Sofor\" || '|' || \"Firma Kodu\" || '|' || \"Firma Adi\" || '|' || "
                          "\"Vergi Dairesi\" || '|' || \"Con\" || '|' || \"TCont\"",
                          recordNo),
                 QString("VELİ|6|KAYA NAKLİYAT|ÜSKÜDAR|%1|4").arg(con));
        if (page == 1)
            QCOMPARE(s.allFields(recordNo, "tartimyedek"), s.allFields(recordNo, "tartim"));
        // Only the completed record has its backup row rewritten, so exactly one backup row
        // carries TCont 4 on page 1 and none on page 0.
        QCOMPARE(s.root.count("tartimyedek WHERE \"TCont\" = '4'"), page == 1 ? 1 : 0);
        const QStringList log = s.log();
        // Log rows begin with the record number and the operator the fixture signs in.
        const QString prefix = QString::number(recordNo) + "|AYŞE|";
        QVERIFY2(log.contains(prefix + "Sofor|ALİ|VELİ|2026-12-13T10:15") ||
                     log.contains(prefix + "Sofor|ALİ|VELİ|2026-12-13 10:15"),
                 qPrintable(log.join('\n')));
        // The other entries must carry the same minute as the first log row, so all are written in
        // one step.
        QVERIFY(log.contains(prefix + "Firma Kodu|5|6|" + log.first().section('|', 5)));
        QVERIFY(log.contains(prefix + "Firma Adi|ŞAHİN İNŞAAT|KAYA NAKLİYAT|" +
                             log.first().section('|', 5)));
        QVERIFY(log.contains(prefix + "TCont|" + (page == 0 ? "1" : "2") + "|4|" +
                             log.first().section('|', 5)));
        QCOMPARE(s.printer->written().size(), 1);
        // The ticket data holds the corrected driver, which is what was printed.
        QCOMPARE(s.dm().dataset("FisBilgileri").text("Sofor"), QString("VELİ"));
        // Browsing again, on the corrected record, still in its list.
        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(s.current(page), qint64(recordNo));
        QVERIFY(s.on<DBEdit>(name("DBEditSofor"))->isReadOnly());
        QVERIFY(s.on<QTabWidget>("PageControl1")->isTabEnabled(2));
        if (page == 0) QVERIFY(s.on("BitBtnT1Exel")->isEnabled());
    }

    // The code is emptied three ways: clear(), Backspace and a null field value. Saving then sees
    // no company code however the edit reports its text.
    void correctionNeedsPlateAndCodes() {
        ListScreen s;
        s.openFromMenu();
        s.showPage(1);
        s.clickOn("BtnDuzelt2");
        s.typeInto("DBEditSofor2", "veli");
        s.on<DBEdit>("DBEditFKod2")->setFocus();
        s.on<DBEdit>("DBEditFKod2")->clear();
        QTest::keyClick(s.on("DBEditFKod2"), Qt::Key_Backspace);
        s.dm().dataset("SrgTarti2").setValue("Firma Kodu", QString());
        s.clickOn("BtnKaydet2");
        // The refusal keeps correction mode and the typed driver. It leaves the database and the
        // log untouched.
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Eksik Bilgi Girdiniz!!!"});
        QCOMPARE(s.focusedName(), QString("BtnKaydet2"));
        QCOMPARE(Mode, WeighingMode::ListCorrection);
        QCOMPARE(s.on<DBEdit>("DBEditSofor2")->text(), QString("VELİ"));
        QCOMPARE(s.record("\"Sofor\" || \"Firma Kodu\"", 3), QString("ALİ5"));
        QVERIFY(s.log().isEmpty());
    }

    // Record 3 is current. Saving before "Düzelt" is ignored, and "Vazgeç" then drops the typed
    // driver from the widget as well as the tables.
    void abandonedOrUnstartedCorrectionStoresNothing() {
        ListScreen s;
        s.openFromMenu();
        s.showPage(1);
        s.clickOn("BtnKaydet2"); // without "Düzelt"
        s.clickOn("BtnDuzelt2");
        s.typeInto("DBEditSofor2", "veli");
        s.clickOn("BtnVazgec2");
        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(s.record("\"Sofor\" || \"TCont\"", 3), QString("ALİ2"));
        QCOMPARE(s.record("\"Sofor\" || \"TCont\"", 3, "tartimyedek"), QString("ALİ2"));
        QCOMPARE(s.on<DBEdit>("DBEditSofor2")->text(), QString("ALİ"));
        QCOMPARE(s.printer->written().size(), 0);
        QVERIFY(s.on("BtnBul2")->isEnabled());
        QVERIFY(s.log().isEmpty());
    }

    // The manual correction mode: the pickers show the stored dates and times, the two
    // weighings are typed again, the net follows, and the backup row equals the record.
    void manualCorrectionOfACompletedWeighing() {
        // Entry time 09:05 on record 5 lets the check below prove the picker shows the stored
        // value.
        ListScreen s([](WeighingRoot& r) {
            r.exec("UPDATE tartim SET \"Giris Saati\" = '09:05' WHERE \"KayitNo\" = 5");
        });
        s.switchManualCorrectionOn();
        s.openFromMenu();
        // With manual correction on, the list opens on the completed page with focus on its
        // correction button.
        QCOMPARE(s.on<QTabWidget>("PageControl1")->currentIndex(), 1);
        QCOMPARE(s.focusedName(), QString("BtnDuzelt2"));
        QVERIFY(s.on("EditManuelT2")->isVisible());
        QVERIFY(!s.on("BtnManuelT2")->isEnabled());
        s.dm().dataset("SrgTarti2").locate("KayitNo", 5);
        s.clickOn("BtnDuzelt2");
        QCOMPARE(s.on<QTimeEdit>("DateTimePickerTS1")->time().toString("HH:mm:ss"),
                 QString("09:05:00"));
        QCOMPARE(s.on<QDateEdit>("DateTimePickerT2")->date(), QDate(2026, 12, 12));
        // The stored exit weight 31500 is shown. The log below records the old net as 19500, so
        // the entry weight was 31500 - 19500 = 12000.
        QCOMPARE(s.on<QLineEdit>("EditManuelT2")->text(), QString("31500"));

        // A single digit is refused as too short; 7000 is then taken as the entry weight.
        s.on<QLineEdit>("EditManuelT1")->setText("7");
        s.clickOn("BtnManuelT1");
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Eksik Rakam Giriniz!!!"});
        Messages::clearShown();
        s.on<QLineEdit>("EditManuelT1")->setText("7000");
        s.clickOn("BtnManuelT1");
        // Exit date, time and weight are replaced. The net follows as 18000 - 7000 = 11000.
        s.on<QDateEdit>("DateTimePickerT2")->setDate(QDate(2026, 3, 10));
        s.on<QTimeEdit>("DateTimePickerTS2")->setTime(QTime(14, 25));
        s.on<QLineEdit>("EditManuelT2")->setText("18000");
        s.clickOn("BtnManuelT2");
        QCOMPARE(s.focusedName(), QString("BtnKaydet2"));
        QCOMPARE(s.on<DBEdit>("DBEditNT2")->text(), QString("11000"));
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnKaydet2");

        // COALESCE keeps a NULL marker column from turning the whole concatenation into NULL. The
        // trailing empty field shows neither marker was set by manual entry.
        QCOMPARE(s.record("substr(\"Cikis Tarihi\", 1, 10) || '|' || \"Cikis Saati\" || '|' || "
                          "\"Cikis Tartisi\" || '|' || \"Giris Saati\" || '|' || \"Giris "
                          "Tartisi\" || '|' || \"Net\" || '|' || COALESCE(\"ElOtoT1\", '') || "
                          "COALESCE(\"ElOtoT2\", '')",
                          5),
                 QString("2026-03-10|14:25|18000|09:05|7000|11000|"));
        // The backup row ends identical to the record, weights and dates included.
        QCOMPARE(s.allFields(5, "tartimyedek"), s.allFields(5, "tartim"));
        // The log writes dates in day.month.year form, unlike the column's year-first form read
        // above.
        QVERIFY(s.log().join('\n').contains("5|AYŞE|Cikis Tarihi|12.12.2026|10.03.2026|"));
        QVERIFY(s.log().join('\n').contains("5|AYŞE|Net|19500|11000|"));

        s.screen->close();
        // Closing the list switches manual correction off again and hides the manual field.
        QCOMPARE(s.root.scalar("SELECT \"No\" FROM \"ManuelTarti\"").toInt(), 1);
        QVERIFY(!s.on("EditManuelT2")->isVisibleTo(s.screen));
    }

    // A completed weighing whose stored date or time is missing or unreadable shows a blank
    // picker, not the previous record's value, and "TAMAM" refuses it until one is picked.
    void manualPickersOfAMissingValueShowBlank_data() {
        // `stored` is an SQL assignment spliced into an UPDATE of record 6.
        QTest::addColumn<QString>("stored"); // the change to record 6
        QTest::addColumn<QString>("picker");
        QTest::newRow("no entry time") << "\"Giris Saati\" = NULL"
                                       << "DateTimePickerTS1";
        QTest::newRow("entry time not HH:MM") << "\"Giris Saati\" = '9 05'"
                                              << "DateTimePickerTS1";
        QTest::newRow("no entry date") << "\"Giris Tarihi\" = NULL"
                                       << "DateTimePickerT1";
    }
    void manualPickersOfAMissingValueShowBlank() {
        QFETCH(QString, stored);
        QFETCH(QString, picker);
        ListScreen s([&](WeighingRoot& r) {
            r.exec("UPDATE tartim SET " + stored + " WHERE \"KayitNo\" = 6");
            // Record 7 is stored at midnight so the last check can tell a real 00:00 from a blank.
            r.exec("UPDATE tartim SET \"Giris Saati\" = '00:00' WHERE \"KayitNo\" = 7");
        });
        s.switchManualCorrectionOn();
        s.openFromMenu();
        // Correcting and abandoning record 5 first leaves its values in the pickers. Record 6 must
        // not inherit them.
        s.dm().dataset("SrgTarti2").locate("KayitNo", 5);
        s.clickOn("BtnDuzelt2");
        s.clickOn("BtnVazgec2");
        s.dm().dataset("SrgTarti2").locate("KayitNo", 6);
        s.clickOn("BtnDuzelt2");
        // QDateTimeEdit is the base of both the date and the time pickers, so one cast serves
        // every row.
        auto* blank = s.on<QDateTimeEdit>(picker.toLatin1());
        QVERIFY2(blank->text().trimmed().isEmpty(), qPrintable(blank->text()));

        s.on<QLineEdit>("EditManuelT1")->setText("7000");
        s.clickOn("BtnManuelT1");
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Eksik Bilgi Girdiniz!!!"});
        QCOMPARE(s.focusedName(), picker);
        // The entry weight is not taken while a picker is blank; the stored 12000 remains.
        QCOMPARE(s.dm().dataset("SrgTarti2").text("Giriş Tartısı"), QString("12000"));

        // Once picked, even midnight reached by stepping through it, the value is taken.
        s.on<QTimeEdit>("DateTimePickerTS1")->setTime(QTime(0, 1));
        // QTimeEdit signals only a changed value, so going via 00:01 makes the final 00:00 a
        // change.
        s.on<QTimeEdit>("DateTimePickerTS1")->setTime(QTime(0, 0));
        s.on<QDateEdit>("DateTimePickerT1")->setDate(QDate(2026, 12, 1));
        s.clickOn("BtnManuelT1");
        // Still only the earlier warning: the second "TAMAM" is accepted.
        QCOMPARE(s.shownTexts().size(), 1);
        QCOMPARE(s.dm().dataset("SrgTarti2").text("Giris Saati"), QString("00:00"));
        QCOMPARE(s.dm().dataset("SrgTarti2").dateTime("Giriş Tarihi").date(), QDate(2026, 12, 1));

        // A record weighed at midnight, next after the blank one, shows its time.
        s.clickOn("BtnVazgec2");
        // Record 6 with its blank picker is corrected and abandoned right before 7, so 7 must not
        // show a blank.
        s.dm().dataset("SrgTarti2").locate("KayitNo", 6);
        s.clickOn("BtnDuzelt2");
        s.clickOn("BtnVazgec2");
        s.dm().dataset("SrgTarti2").locate("KayitNo", 7);
        s.clickOn("BtnDuzelt2");
        QCOMPARE(s.on<QTimeEdit>("DateTimePickerTS1")->text(), QString("00:00:00"));
    }

    // An open weighing has only the entry weight. "8A00" is refused for its letter; 8500 is then
    // stored with the fixture's clock as entry date and time, Con 1 and TCont 4.
    void manualEntryWeightOfAnOpenWeighing() {
        ListScreen s;
        s.switchManualCorrectionOn();
        s.openFromMenu();
        s.showPage(0);
        s.dm().dataset("SrgTarti1").locate("KayitNo", 1);
        s.clickOn("BtnDuzelt");
        s.on<QLineEdit>("EditManuel")->setText("8A00");
        s.clickOn("BtnManuel");
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|Sadece Rakam Giriniz!!!"});
        s.on<QLineEdit>("EditManuel")->setText("8500");
        s.clickOn("BtnManuel");
        QCOMPARE(s.focusedName(), QString("BtnKaydet"));
        Messages::queueAnswer(QMessageBox::No);
        s.clickOn("BtnKaydet");
        QCOMPARE(s.record("\"Giris Tartisi\" || '|' || substr(\"Giris Tarihi\", 1, 10) || '|' || "
                          "\"Giris Saati\" || '|' || \"Con\" || '|' || \"TCont\"",
                          1),
                 QString("8500|2026-12-13|10:15|1|4"));
    }

    // The record and its backup row are one step: a failing backup write leaves both as they
    // were, no log, and the correction open with what was typed.
    void failedBackupLeavesBothUnchanged() {
        // The trigger aborts every update of tartimyedek, and its message "disk full" reaches the
        // one shown text.
        ListScreen s([](WeighingRoot& r) {
            r.exec("CREATE TRIGGER no_backup BEFORE UPDATE ON tartimyedek "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        });
        s.openFromMenu();
        s.showPage(1);
        s.clickOn("BtnDuzelt2");
        s.typeInto("DBEditSofor2", "veli");
        s.clickOn("BtnKaydet2");
        QCOMPARE(s.shownTexts().size(), 1);
        QVERIFY(s.shownTexts().first().contains("disk full"));
        // Record 3 keeps ALİ and TCont 2, so its update was undone together with the failed backup
        // write.
        QCOMPARE(s.record("\"Sofor\" || \"TCont\"", 3), QString("ALİ2"));
        QCOMPARE(s.record("\"Sofor\" || \"TCont\"", 3, "tartimyedek"), QString("ALİ2"));
        QVERIFY(s.log().isEmpty());
        QCOMPARE(s.printer->written().size(), 0);
        QCOMPARE(Mode, WeighingMode::ListCorrection);
        QCOMPARE(s.on<DBEdit>("DBEditSofor2")->text(), QString("VELİ"));
    }

    // Another station cancelled the weighing, or corrected it (which leaves `Con` as it was),
    // while this one was correcting it: nothing is written over the other station's work.
    void correctionOfARecordChangedElsewhere_data() {
        // `stored` is the expected Sofor and Con of record 3 after the attempt; `stillCompleted`
        // says whether it stays in the completed list.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("stillCompleted");
        QTest::newRow("cancelled") << "\"Con\" = 'i'"
                                   << "ALİi" << false;
        QTest::newRow("corrected") << "\"Sofor\" = 'HASAN'"
                                   << "HASAN2" << true;
    }
    void correctionOfARecordChangedElsewhere() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, stored);
        QFETCH(bool, stillCompleted);
        ListScreen s;
        s.openFromMenu();
        s.showPage(1);
        s.clickOn("BtnDuzelt2");
        s.typeInto("DBEditSofor2", "veli");
        // The other station's change goes straight to the database after typing and before saving.
        s.root.exec("UPDATE tartim SET " + elsewhere + " WHERE \"KayitNo\" = 3");
        s.clickOn("BtnKaydet2");
        QCOMPARE(s.shownTexts().size(), 1);
        QVERIFY(s.shownTexts().first().startsWith("UYARI|34CC3 plakalı"));
        QCOMPARE(s.record("\"Sofor\" || \"Con\"", 3), stored);
        QVERIFY(s.log().isEmpty());
        QCOMPARE(Mode, WeighingMode::Idle);
        // The cancelled record leaves the completed list when it is read again; the record
        // corrected elsewhere stays.
        QCOMPARE(s.dm().dataset("SrgTarti2").locate("KayitNo", 3), stillCompleted);
    }

    // "Düzelt" in the main screen's open-weighings menu: the list opens on that weighing.
    void openedFromTheMainScreensOpenGrid() {
        ListScreen s;
        // The main screen's open dataset is positioned first; the list then opens on the same
        // record.
        s.dm().dataset("SrgTarti1").locate("KayitNo", 1);
        s.form->Dzelt1Click();
        ProgramFixture::settle();
        QVERIFY(s.screen->isVisible());
        QCOMPARE(s.current(0), qint64(1));
        QCOMPARE(s.focusedName(), QString("BtnDuzelt"));
        s.screen->close();
        QCOMPARE(Mode, WeighingMode::Idle);
    }
};

// QTEST_MAIN supplies main(). The moc include is required because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(WeighingListTest)
#include "tst_weighing_list.moc"
