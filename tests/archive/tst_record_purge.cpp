// "Dosya Temizleme" driven through its controls, opened from the main screen's menu: the
// three marking purges, the code of the full purge, the full purge with its backup copy, and
// the log report.
#include "ProgramFixture.h"

#include "core/PurgeCode.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/TFormTemizle.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {
const QString kReminder = "UYARI|Data Klasörünü Yedeklemeyi Unutmayınız. Aksi Halde Bilgilere "
                          "Tekrar Ulaşamazsınız!!!";
const QString kQuestion = "Dikkat|Silmek İstedinize Eminmisiniz";
const QString kDone = "BİLGİ|Silme İşlemi Başarıyla Tamamlandı!!!";

// One open weighing (1), two completed with their backup rows (2, 3), one cancelled (4) and
// one purged before (5); the purge screen open.
struct Opened {
    // The last argument is the weighing's "Con" value: "1" open, "2" completed, "i" cancelled, "t"
    // already purged, which is why 5 is in every purged list. The counter is set to 5, the value
    // the full purge's backup copy must keep.
    ProgramFixture s{[](WeighingRoot& r) {
        r.addWeighing(1, 1, "34 A 1", "1");
        r.addWeighing(2, 2, "34 A 2", "2");
        r.addWeighing(3, 3, "34 A 3", "2");
        r.addWeighing(4, 4, "34 A 4", "i");
        r.addWeighing(5, 5, "34 A 5", "t");
        r.setCounter(5);
    }};
    // Declared after s, so the program fixture exists before the screen is looked up.
    TFormTemizle* screen = ScreenRegistry::find<TFormTemizle>();

    Opened() { open(); }
    // Also called after the screen is closed, to reopen it. Clearing the shown messages at the end
    // leaves each test only the messages of its own steps.
    void open() {
        s.find<QAction>("DoyaTemizleme1")->trigger();
        // A window that never becomes active only gives a warning; the test goes on and fails at
        // its own checks.
        if (!QTest::qWaitForWindowActive(screen)) qWarning("purge screen not active");
        ProgramFixture::settle();
        Messages::clearShown();
    }
    template <typename T = QPushButton> T* control(const char* name) const {
        return ProgramFixture::on<T>(screen, name);
    }
    void click(const char* name) { ProgramFixture::press(screen, name); }
    // Fills the code field and confirms it with "BitBtn1".
    void enterCode(const QString& code) {
        control<QLineEdit>("EditKod1")->setText(code);
        click("BitBtn1");
    }
    // Opens its own connection to the working database and returns the matching KayitNo values in
    // order, joined by commas (for example "2,3"), or an empty string when none match. where is
    // written into the SQL text as it is given.
    QString records(const QString& table, const QString& where) const {
        QStringList numbers;
        Connection c(QStringLiteral("purge-check"));
        c.open(DataRootSetup::defaultWorkingConnectionText());
        QSqlQuery q = c.query(QStringLiteral("SELECT \"KayitNo\" FROM \"%1\" WHERE %2 ORDER BY "
                                             "\"KayitNo\"")
                                  .arg(table, where));
        while (q.next())
            numbers << q.value(0).toString();
        return numbers.join(',');
    }
    // Each log row as "Islem|Tarih|Saat", in the order the rows were added.
    QStringList logRows() const {
        QStringList rows;
        Connection c(QStringLiteral("purge-check"));
        c.open(DataRootSetup::defaultWorkingConnectionText());
        QSqlQuery q =
            c.query("SELECT \"Islem\", \"Tarih\", \"Saat\" FROM \"Temizle\" ORDER BY \"_id\"");
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}
                        .join('|');
        return rows;
    }
};
} // namespace

class RecordPurgeTest : public QObject {
    Q_OBJECT
private slots:
    void markingPurge_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("purged");
        QTest::addColumn<QString>("log");
        // Row data: the button pressed, the data-module dataset behind that button's list, the
        // records marked afterwards, and the operation name written to the log.
        QTest::newRow("open") << "SpeedBtnTarti1"
                              << "SrgTarti1"
                              << "1,5"
                              << "Tamamlanmamış";
        QTest::newRow("completed") << "SpeedBtnTarti2"
                                   << "SrgTarti2"
                                   << "2,3,5"
                                   << "Tamamlanmış";
        QTest::newRow("cancelled") << "SpeedBtnIptal"
                                   << "TartiIptal"
                                   << "4,5"
                                   << "İptal";
    }
    // Exactly the list's rows are marked, the others and every backup row stay; one log row;
    // the lists of every screen show the result.
    void markingPurge() {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, purged);
        QFETCH(QString, log);
        Opened o;
        o.click(qPrintable(button));
        // With no answers queued, the default answers carry the purge through: reminder, question,
        // then the done message.
        QCOMPARE(o.s.shownTexts(), (QStringList{kReminder, kQuestion, kDone}));
        QCOMPARE(o.records("tartim", "\"Con\" = 't'"), purged);
        // The completed weighings' backup rows keep "Con" '2', so the marking purge never touches
        // tartimyedek.
        QCOMPARE(o.records("tartimyedek", "\"Con\" = '2'"), QStringLiteral("2,3"));
        // One row with the operation name and the fixture clock's date and time.
        QCOMPARE(o.logRows(), QStringList{log + "|13.12.2026|10:15:30"});
        // The dataset behind the list is empty afterwards, so the data module was reloaded.
        QCOMPARE(o.s.dm().dataset(list).recordCount(), 0);
    }

    void answeringNoChangesNothing() {
        Opened o;
        // Answers are used in order: Ok for the reminder, then No for the question, so no done
        // message follows and nothing is marked.
        Messages::queueAnswer(QMessageBox::Ok); // the reminder
        Messages::queueAnswer(QMessageBox::No);
        o.click("SpeedBtnTarti2");
        QCOMPARE(o.s.shownTexts(), (QStringList{kReminder, kQuestion}));
        QCOMPARE(o.records("tartim", "\"Con\" = 't'"), QStringLiteral("5"));
        QVERIFY(o.logRows().isEmpty());
    }

    void emptyListStillLogs() {
        Opened o;
        // The first purge marks record 1 and its messages are dropped. The second finds nothing
        // left to mark, yet still shows all three messages and adds a second log row.
        o.click("SpeedBtnTarti1");
        Messages::clearShown();
        o.click("SpeedBtnTarti1");
        QCOMPARE(o.s.shownTexts(), (QStringList{kReminder, kQuestion, kDone}));
        QCOMPARE(o.logRows().size(), 2);
    }

    void codeRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        const QDateTime now(QDate(2026, 12, 13), QTime(10, 15, 30));
        // The current code with its eighth character swapped between '0' and '1': a code of the
        // right form that does not match. This needs a code of at least eight characters.
        QString wrong = PurgeCode::at(now);
        wrong[7] = wrong[7] == '0' ? '1' : '0';
        QTest::newRow("two digits") << "12"
                                    << "UYARI|Eksik Rakam Giriniz!!!";
        QTest::newRow("a letter") << "12a45678"
                                  << "UYARI|Sadece Rakam Giriniz!!!";
        QTest::newRow("a blank") << "123 4567"
                                 << "UYARI|Sadece Rakam Giriniz!!!";
        QTest::newRow("wrong") << wrong << "UYARI|Hatalı Kod Girdiniz!!!";
        // The code of an hour earlier or of the day before is refused, so the code depends on the
        // hour and the day.
        QTest::newRow("last hour's")
            << PurgeCode::at(now.addSecs(-3600)) << "UYARI|Hatalı Kod Girdiniz!!!";
        QTest::newRow("yesterday's")
            << PurgeCode::at(now.addDays(-1)) << "UYARI|Hatalı Kod Girdiniz!!!";
    }
    void codeRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        Opened o;
        // The full purge button starts disabled; after a refusal it is still disabled, there is
        // exactly one message and the focus is back in the code field.
        QVERIFY(!o.control("SpeedBtnGenel")->isEnabled());
        o.enterCode(code);
        QCOMPARE(o.s.shownTexts(), QStringList{shown});
        QVERIFY(!o.control("SpeedBtnGenel")->isEnabled());
        QCOMPARE(o.s.focusedName(), QStringLiteral("EditKod1"));
    }

    // The hour's code unlocks the full purge until the program ends; the purge writes a copy
    // first, then leaves empty tables and a counter of 0, and names the copy.
    void fullPurgeWithBackup() {
        Opened o;
        // The code as service staff get it: the tool, without a challenge, on the site's key
        // (drawn the first time the program needs it).
        SiteSettings::serviceKey();
        QProcess tool;
        // The tool is given the data root and the fixture clock's hour, and prints the code on its
        // standard output.
        tool.start(TARTI_SERVICECODE, {"--root", o.s.root.dir.path(), "--at", "2026-12-13 10:15"});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        o.enterCode(QString::fromLatin1(tool.readAllStandardOutput()).trimmed());
        QCOMPARE(o.s.shownTexts(), QStringList{"BİLGİ|Şifre İşlemi Doğrulandı!!!"});
        // After closing and reopening, the button is still enabled and the code field is empty:
        // the unlock lasts beyond the screen.
        o.screen->close();
        o.open();
        QVERIFY(o.control("SpeedBtnGenel")->isEnabled());
        QVERIFY(o.control<QLineEdit>("EditKod1")->text().isEmpty());

        o.click("SpeedBtnGenel");
        const QStringList shown = o.s.shownTexts();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.mid(0, 2),
                 (QStringList{"UYARI|DİKKAT TÜM VERİLER SİLİNECEK !!!", kQuestion}));
        QVERIFY2(shown[2].startsWith(kDone + "\nYedek: "), qPrintable(shown[2]));
        // The copy's path follows the "\nYedek: " separator in the done message. It lies under the
        // root's "yedek" folder and its name carries the clock's date and time.
        const QString backup = shown[2].section("\nYedek: ", 1);
        QVERIFY2(backup.startsWith(o.s.root.dir.path() + "/yedek/tarti-20261213-101530"),
                 qPrintable(backup));

        // Both tables are empty and the counter is 0; the only log row is "Tümü".
        QCOMPARE(o.s.root.count("\"tartim\""), 0);
        QCOMPARE(o.s.root.count("\"tartimyedek\""), 0);
        QCOMPARE(o.s.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 0);
        QCOMPARE(o.logRows(), QStringList{"Tümü|13.12.2026|10:15:30"});

        Connection copy(QStringLiteral("purge-backup"));
        // Opened as an SQLite database through its own connection. It holds the state from before
        // the purge: 5 weighings, 2 backup rows and counter 5.
        copy.open("Provider=SQLite;Data Source=" + backup);
        QSqlQuery q = copy.query("SELECT (SELECT COUNT(*) FROM \"tartim\"), "
                                 "(SELECT COUNT(*) FROM \"tartimyedek\"), "
                                 "(SELECT \"FisNo\" FROM \"FisNo\")");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 5);
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toInt(), 5);
    }

    void fullPurgeNoChangesNothing() {
        Opened o;
        // Unlocks with the code for the current clock time.
        o.enterCode(PurgeCode::at(Clock::now()));
        Messages::clearShown();
        // Ok for the warning, then No for the question.
        Messages::queueAnswer(QMessageBox::Ok); // the warning
        Messages::queueAnswer(QMessageBox::No);
        o.click("SpeedBtnGenel");
        QCOMPARE(o.s.root.count("\"tartim\""), 5);
        // No copy was written: the backup folder is missing or empty, so the copy is made only
        // after the question is answered.
        QVERIFY(!QDir(o.s.root.dir.filePath("yedek")).exists() ||
                QDir(o.s.root.dir.filePath("yedek")).isEmpty());
    }

    // "Görüntüle": the log in the preview, one line per purge under the column heads.
    void logReport() {
        Opened o;
        o.click("SpeedBtnTarti1");
        // Moves the clock 65 seconds forward, so the second log row and the print time differ from
        // the first.
        Clock::advance(65 * 1000);
        o.click("SpeedBtnIptal");
        report::PreparedReport shown;
        // Queued before the click, because the preview runs modally and the click does not return
        // until it closes. The lambda runs inside that modal loop, keeps the prepared report and
        // closes the preview.
        QTimer::singleShot(0, [&] {
            if (auto* preview =
                    qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget())) {
                shown = preview->report();
                preview->accept();
            }
        });
        o.click("BitBtnDetayli1");
        QCOMPARE(shown.pages.size(), 1);
        QCOMPARE(shown.page.width, 210.0);
        // First comes the print time, which is the clock after the 65 seconds; then the column
        // heads, one line per purge in order, and the page footer.
        QCOMPARE(
            shown.pages[0].texts(),
            (QStringList{"13.12.2026 10:16:35", "Islem", "Tarih", "Saat", "Tamamlanmamış",
                         "13.12.2026", "10:15:30", "İptal", "13.12.2026", "10:16:35", "Sayfa 1"}));
    }
};

QTEST_MAIN(RecordPurgeTest)
#include "tst_record_purge.moc"
