// The two unattended card weighing screens driven through their controls, with a reader on a
// pseudo-terminal (COM3) and indicator A on the program's own (COM1): showing with its port
// checks, the parameter checks of the start button, start, a stored weighing on the panel and
// in the grid, stop; and the main screen's live display handed back on closing.
#include "SerialFixture.h"
#include "CardScreens.h"

#include "cards/TFormKartTartiEkr.h"
#include "cards/TFormKartTartiEkr2.h"
#include "platform/widgets/DBGrid.h"
#include "scale/CardReader.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The reader is made while the program's root is set up, so it lives in a base made first.
struct ReaderOnCom3 {
    std::unique_ptr<DeviceOnPort> reader;
};

struct Site : ReaderOnCom3, CardScreens {
    explicit Site(const std::function<void(WeighingRoot&)>& setUp = {})
        : CardScreens([&](WeighingRoot& r) {
              r.setSetting("KartSayi", "KartSayi", 1);
              r.addCompany(7, "KUM OCAĞI");
              r.addProduct(3, "KUM");
              r.exec("INSERT INTO \"KartTanim\" (\"KartID\", \"Plaka\", \"Firma Kodu\", "
                     "\"Firma adi\", \"Mamul Kodu\", \"Mamul Adi\", \"Giris Tarihi\", "
                     "\"Giris Saati\", \"Giris Tartisi\") VALUES ('12345', '34ABC123', 7, "
                     "'KUM OCAĞI', 3, 'KUM', '2026-12-12 00:00:00', '08:15', 12000)");
              reader = std::make_unique<DeviceOnPort>(3);
              if (setUp) setUp(r);
          }) {}

    template <typename Screen> Screen* show(const char* entry) {
        find<QAction>(entry)->setVisible(true); // a site that shows the card entries
        find<QAction>(entry)->setEnabled(true);
        return open<Screen>(entry);
    }
    static QString panel(QWidget* screen) { return on<QLabel>(screen, "LabelBilgi")->text(); }
    static QPushButton* startStop(QWidget* screen) {
        return on<QPushButton>(screen, "BtnStartStop");
    }
    void presentCard(const QByteArray& weightFrames) {
        QCOMPARE(indicatorA.writeSome(weightFrames.data(), int(weightFrames.size())),
                 int(weightFrames.size()));
        reader->send("A:12345XY\r\n");
        settle();
    }
};
} // namespace

class CardWeighingScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Start, a card, the weighing on the panel and at the top of the grid, stop; closing
    // gives indicator A back to the main screen's live display.
    void storedTareScreenWeighs() {
        Site site;
        auto* screen = site.show<TFormKartTartiEkr>("KartliTBasla");
        QCOMPARE(screen->windowTitle(), QStringLiteral("Kartlı Tartım Ekranı ( DARALI )"));
        QVERIFY(!site.indicators().a().isRunning());
        QCOMPARE(site.text(screen, "EditKartSure"), QStringLiteral("5"));
        QCOMPARE(site.text(screen, "EditMesajSure"), QStringLiteral("4"));
        QCOMPARE(Site::startStop(screen)->text(), QStringLiteral("BAŞLA"));

        Site::press(screen, "BtnStartStop");
        QCOMPARE(Site::startStop(screen)->text(), QStringLiteral("DUR"));
        QCOMPARE(site.reader->receive(6), CardReader::command());
        site.presentCard("A:25000\r\nA:25000\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(Site::panel(screen),
                                  QStringLiteral("34ABC123\r\nKANTAR - A\r\n25000 Kg"), 3000);
        QCOMPARE(site.text(screen, "EditKartID"), QStringLiteral("12345"));
        auto* grid = Site::on<DBGrid>(screen, "DBGridTarti2");
        QCOMPARE(grid->gridModel().index(0, 1).data().toString(), QStringLiteral("34ABC123"));
        QCOMPARE(grid->gridModel().headerData(9, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Şoför"));

        Site::press(screen, "BtnStartStop");
        QCOMPARE(Site::startStop(screen)->text(), QStringLiteral("BAŞLA"));
        QCOMPARE(Site::panel(screen), QString());
        screen->close();
        QVERIFY(site.indicators().a().isRunning());
        QVERIFY(site.form->isEnabled());
    }

    // The parameters are checked in order before starting (and stopping); each refusal names
    // its box and puts the focus there.
    void parameterChecks_data() {
        QTest::addColumn<bool>("twoPasses");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("interval empty") << false << "EditKartSure"
                                        << " "
                                        << "Kart Okuma Süresi Kısmına Bir Değer Giriniz!!!";
        QTest::newRow("interval letters") << false << "EditKartSure"
                                          << "5a"
                                          << "Sadece rakam giriniz!!!";
        QTest::newRow("interval blank inside") << false << "EditKartSure"
                                               << "5 "
                                               << "Sadece rakam giriniz!!!";
        QTest::newRow("message empty") << false << "EditMesajSure"
                                       << ""
                                       << "Mesaj Süresi Kısmına Bir Değer Giriniz!!!";
        QTest::newRow("message zero") << false << "EditMesajSure"
                                      << "0"
                                      << "Mesaj Süresi Sıfır Olamaz!!!";
        QTest::newRow("2: interval letters") << true << "EditKartSure"
                                             << "x"
                                             << "Kart Okuma Süresi Kısmına Sadece rakam giriniz!!!";
        QTest::newRow("2: net empty") << true << "EditTonajKontrolNet"
                                      << ""
                                      << "Tonaj Kontrol Kısmına Bir Değer Giriniz!!!";
        QTest::newRow("2: weight letters") << true << "EditTonajKontrolTarti"
                                           << "10O00"
                                           << "Tonaj Kontrol Kısmına Sadece rakam giriniz!!!";
        QTest::newRow("2: message letters") << true << "EditMesajSure"
                                            << "a"
                                            << "Mesaj Süresi Kısmına Sadece rakam giriniz!!!";
        QTest::newRow("2: message zero") << true << "EditMesajSure"
                                         << "0"
                                         << "Mesaj Süresi Sıfır Olamaz!!!";
    }
    void parameterChecks() {
        QFETCH(bool, twoPasses);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        Site site;
        QWidget* screen =
            twoPasses ? static_cast<QWidget*>(site.show<TFormKartTartiEkr2>("KartliTBasla2"))
                      : site.show<TFormKartTartiEkr>("KartliTBasla");
        Site::on<QLineEdit>(screen, qPrintable(box))->setText(typed);
        Site::press(screen, "BtnStartStop");
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().title, QStringLiteral("UYARI"));
        QTEST(Messages::shown().first().text, "message");
        QCOMPARE(QApplication::focusWidget()->objectName(), box);
        QCOMPARE(Site::startStop(screen)->text(), QStringLiteral("BAŞLA"));
    }

    // Two devices set to one port: the screen says which and cannot be started.
    void portConflictStopsTheScreen() {
        Site site([](WeighingRoot& r) { r.setSetting("CommKart", "Port Nr", 1); });
        auto* screen = site.show<TFormKartTartiEkr>("KartliTBasla");
        QCOMPARE(Site::panel(screen), QStringLiteral("Comportların İkisi Aynı Porta Ayarlanmış!!!"
                                                     "\r\nComport-A  ve  Kart Okuyucu-1\r\n Seri "
                                                     "Port Ayarlarını Kontrol Edin!!!"));
        QVERIFY(!Site::startStop(screen)->isEnabled());
    }

    // The two-pass screen: its own defaults, its plate log button, and a first pass on the
    // panel.
    void fullEmptyScreenOpensAWeighing() {
        Site site;
        auto* screen = site.show<TFormKartTartiEkr2>("KartliTBasla2");
        QCOMPARE(site.text(screen, "EditKartSure"), QStringLiteral("2"));
        QCOMPARE(site.text(screen, "EditTonajKontrolNet"), QStringLiteral("10000"));
        QCOMPARE(site.text(screen, "EditTonajKontrolTarti"), QStringLiteral("10000"));
        QCOMPARE(Site::on<QPushButton>(screen, "BitBtnSurePlakaList")->text(),
                 QStringLiteral("Süre Listesi Plaka"));
        Site::press(screen, "BtnStartStop");
        site.presentCard("A:31000\r\nA:31000\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(Site::panel(screen),
                                  QStringLiteral("34ABC123\r\nGİRİŞ\r\n31000 Kg"), 3000);
        QCOMPARE(site.root.count("\"tartim\" WHERE \"Con\" = '1' AND \"TCont\" = '8'"), 1);
    }

    // The interval box hides and shows again.
    void intervalBoxHides() {
        Site site;
        auto* screen = site.show<TFormKartTartiEkr>("KartliTBasla");
        auto* toggle = Site::on<QPushButton>(screen, "BitBtnSure");
        QCOMPARE(toggle->text(), QStringLiteral("GİZLE"));
        Site::press(screen, "BitBtnSure");
        QVERIFY(!Site::on<QLineEdit>(screen, "EditKartSure")->isVisible());
        QCOMPARE(toggle->text(), QStringLiteral("GÖSTER"));
        Site::press(screen, "BitBtnSure");
        QVERIFY(Site::on<QLineEdit>(screen, "EditKartSure")->isVisible());
    }
};

QTEST_MAIN(CardWeighingScreensTest)
#include "tst_card_weighing_screens.moc"
