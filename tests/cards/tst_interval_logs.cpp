// The card and plate repeat-interval log screens through their controls: the log listed,
// a row found and deleted, and the whole log cleared after the warning and the question.
#include "CardScreens.h"

#include "cards/TFormSureList.h"
#include "cards/TFormSurePlakaList.h"
#include "platform/widgets/DBGrid.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>

namespace {
// Logs opens one log screen over a database whose two log tables are seeded with the same three
// rows. The seed rows are KartID 10000001 with plate 34ABC1, KartID 42 with 06xyz2, and KartID
// 10000003 with 35DEF3. The screen and table are chosen by `which`, and the screen is shown and
// settled before any test acts on it.
struct Logs : CardScreens {
    QWidget* screen = nullptr;
    QString table;

    explicit Logs(const QString& which)
        : CardScreens([](WeighingRoot& r) {
              // The same rows go into both tables, so any expected value holds for either log. The
              // lower-case "06xyz2" lets a plate search show that case is ignored, and the short
              // id 42 shows that a card search compares numbers.
              for (const char* log : {"KartTartiSuresi", "PlakaTartiSuresi"})
                  r.exec(QStringLiteral(
                             "INSERT INTO \"%1\" (\"KartID\", \"Plaka\", \"TarihSaat\", "
                             "\"Tarih\", \"Saat\") VALUES (10000001, '34ABC1', "
                             "'2026-12-13 10:05:00', '13.12.2026', '10:05:00'), (42, '06xyz2', "
                             "'2026-12-13 10:10:00', '13.12.2026', '10:10:00'), (10000003, "
                             "'35DEF3', '2026-12-13 10:12:00', '13.12.2026', '10:12:00')")
                             .arg(log));
          }),
          table(which == "card" ? "KartTartiSuresi" : "PlakaTartiSuresi") {
        // The card weighing screens open these without blocking anything.
        if (which == "card")
            screen = ScreenRegistry::find<TFormSureList>();
        else
            screen = ScreenRegistry::find<TFormSurePlakaList>();
        screen->show();
        if (!QTest::qWaitForWindowActive(screen)) qWarning("screen not active");
        settle();
        // Messages raised while the screen opens are dropped here, so a test's shownTexts() holds
        // only what its own action caused.
        Messages::clearShown();
    }
    // Counts the stored rows through the root, with the table name quoted; tests compare it with
    // the grid's row count so both the data and the view are checked.
    int rows() const { return root.count('"' + table + '"'); }
    // Reads the dataset's current row, which a successful find moves to; a failed or rejected find
    // leaves it on the first row (34ABC1), as the find rows expect.
    QString current(const QString& field) const { return dm().dataset(table).text(field); }
    QAbstractItemModel* grid() const { return on<DBGrid>(screen, "DBGridSureList")->model(); }
    // Goes through the search box and button, the same path a user takes.
    void find(const QString& text) const {
        type(screen, "EditBul1", text);
        press(screen, "BtnBul");
    }
};

// Shared data for tests that vary only by log kind.
void bothLogs() {
    QTest::addColumn<QString>("log");
    QTest::newRow("cards") << "card";
    QTest::newRow("plates") << "plate";
}
} // namespace

class IntervalLogsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::script(); }

    // The two grids order their first columns differently: the card log shows KartID before Plaka,
    // the plate log the reverse. Both start with the 10:05 row.
    void logIsListed_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("cards") << "card"
                               << QStringList{"10000001", "34ABC1", "13.12.2026", "10:05:00"};
        QTest::newRow("plates") << "plate"
                                << QStringList{"34ABC1", "10000001", "13.12.2026", "10:05:00"};
    }
    void logIsListed() {
        QFETCH(QString, log);
        Logs l(log);
        QVERIFY(l.form->isEnabled()); // nothing waits for these screens
        QCOMPARE(l.grid()->rowCount(), 3);
        QStringList first;
        // Every column of row 0 is read, so the four-item lists also fix the grid's column count.
        for (int column = 0; column < l.grid()->columnCount(); ++column)
            first << l.grid()->index(0, column).data().toString();
        QTEST(first, "firstRow");
    }

    // Each row gives the search text, the plate on the current row afterwards, and the expected
    // message as "title|text", or empty when no message appears.
    void find_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("message");
        QTest::newRow("card id") << "card"
                                 << "10000003"
                                 << "35DEF3"
                                 << "";
        QTest::newRow("card id is a number") << "card"
                                             << "42"
                                             << "06xyz2"
                                             << "";
        // A card id holding a letter is refused before any search, and the cursor stays on the
        // first row.
        QTest::newRow("card id with a letter") << "card"
                                               << "4A2"
                                               << "34ABC1"
                                               << "UYARI|Sadece rakam giriniz!!!";
        QTest::newRow("unknown card") << "card"
                                      << "777"
                                      << "34ABC1"
                                      << "BİLGİ|Aranılan kayıt bulunamadı!!!";
        // A search of spaces alone counts as empty.
        QTest::newRow("empty card search") << "card"
                                           << "  "
                                           << "34ABC1"
                                           << "UYARI|Lütfen Bir Değer Giriniz!!!";
        QTest::newRow("plate in any case") << "plate"
                                           << "06XYZ2"
                                           << "06xyz2"
                                           << "";
        // A plate is matched whole, so a prefix of 06XYZ2 finds nothing.
        QTest::newRow("plate must be whole") << "plate"
                                             << "06XYZ"
                                             << "34ABC1"
                                             << "BİLGİ|Aranılan kayıt bulunamadı!!!";
        QTest::newRow("empty plate search") << "plate"
                                            << " "
                                            << "34ABC1"
                                            << "UYARI|Lütfen Bir Değer Giriniz!!!";
    }
    void find() {
        QFETCH(QString, log);
        QFETCH(QString, search);
        QFETCH(QString, message);
        Logs l(log);
        l.find(search);
        QCOMPARE(l.shownTexts().join('\n'), message);
        QTEST(l.current("Plaka"), "plate");
        // After any message, focus goes back to the search box for another try.
        if (!message.isEmpty()) QCOMPARE(l.focusedName(), QString("EditBul1"));
    }

    // "Sil" on the grid's menu deletes the current row at once: its card or plate may weigh
    // again at its next reading.
    void deleteOneRow_data() { bothLogs(); }
    void deleteOneRow() {
        QFETCH(QString, log);
        Logs l(log);
        l.find(log == "card" ? "42" : "06XYZ2");
        auto* menu = l.on<QMenu>(l.screen, "PopupMenu1");
        // The menu is opened through the grid's custom context menu, so that policy is checked
        // before the action is triggered directly.
        QCOMPARE(l.on<DBGrid>(l.screen, "DBGridSureList")->contextMenuPolicy(),
                 Qt::CustomContextMenu);
        menu->findChild<QAction*>("Sil1")->trigger();
        l.settle();
        // No message means the delete runs without a confirmation.
        QVERIFY(l.shownTexts().isEmpty());
        QCOMPARE(l.rows(), 2);
        QCOMPARE(l.root.count('"' + l.table + "\" WHERE \"KartID\" = 42"), 0);
        QCOMPARE(l.grid()->rowCount(), 2);
    }

    // left is the row count after the answer: Yes empties the log, No keeps all three rows.
    void clearAll_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("cards, yes") << "card" << QMessageBox::Yes << 0;
        QTest::newRow("cards, no") << "card" << QMessageBox::No << 3;
        QTest::newRow("plates, yes") << "plate" << QMessageBox::Yes << 0;
        QTest::newRow("plates, no") << "plate" << QMessageBox::No << 3;
    }
    void clearAll() {
        QFETCH(QString, log);
        QFETCH(QMessageBox::StandardButton, answer);
        Logs l(log);
        // Answers are used in order: the first closes the warning, the second answers the
        // question.
        Messages::queueAnswer(QMessageBox::Ok); // the warning
        Messages::queueAnswer(answer);
        l.press(l.screen, "BitBtn1");
        QStringList expected{"UYARI|DİKKAT TÜM VERİLER SİLİNECEK !!!",
                             "Dikkat|Silmek İstedinize Eminmisiniz"};
        // The success notice appears only after Yes.
        if (answer == QMessageBox::Yes) expected << "BİLGİ|Silme İşlemi Başarıyla Tamamlandı!!!";
        QCOMPARE(l.shownTexts(), expected);
        // The second message must be a question, not a warning with only an Ok button.
        QCOMPARE(Messages::shown()[1].kind, Messages::Kind::Question);
        QTEST(l.rows(), "left");
        QTEST(l.grid()->rowCount(), "left");
    }
};

QTEST_MAIN(IntervalLogsTest)
#include "tst_interval_logs.moc"
