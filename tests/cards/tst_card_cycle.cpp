// One tick of the unattended card weighing, driven directly with readers and indicators on
// pseudo-terminals: what a tick stores, what it refuses, and how it heals after a device went
// away.
#include "CardSite.h"
#include "core/CardCycle.h"
#include "data/Names.h"
#include "platform/SiteSettings.h"
#include "scale/CardReader.h"

using Outcome = CardCycle::Outcome;

namespace {
const QString kFault = QStringLiteral("Seri Portu Kontrol Edin!!!");

struct Lane {
    CardSite& site;
    CardLanes lanes;
    CardCycle cycle;
    CardCycle::Parameters parameters;

    Lane(CardSite& site, CardCycle::Mode mode = CardCycle::Mode::StoredTare,
         CardWeight::StableRule rule = {})
        : site(site), lanes(CardLanes::Setup::load(site.open())),
          cycle(*site.root.dm, lanes, mode, rule) {
        if (mode == CardCycle::Mode::FullEmpty) parameters = {2, 4, 10000, 10000};
        if (lanes.openAll()) qFatal("links do not open");
    }
    CardCycle::Tick tick() { return cycle.tick(parameters); }
    // A card at reader 1 with the weight at indicator A, and the tick that sees them.
    CardCycle::Tick weigh(const QString& id, const QString& weight) {
        CardSite::present(*site.reader1, id, site.indicatorA.get(), weight);
        return tick();
    }
};
} // namespace

class CardCycleTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetTestSeams(); }

    // A defined card stores a whole weighing: the card's tare as entry side, the weight read
    // as exit side (leading zeros and all, below the tare: the net is still positive), the
    // counter, the backup row and the card's log row, and the reader is told.
    void definedCardStoresACompleteWeighing() {
        CardSite site;
        site.root.setCounter(41);
        Lane lane(site);
        QCOMPARE(lane.tick().panel, QStringLiteral("KARTINIZI OKUTUNUZ"));

        const CardCycle::Tick t = lane.weigh(QStringLiteral("12345"), QStringLiteral("02550"));
        QCOMPARE(t.outcome, Outcome::Stored);
        QCOMPARE(t.panel, QStringLiteral("34ABC123\r\nKANTAR - A\r\n02550 Kg"));
        QCOMPARE(t.cardId, QStringLiteral("12345"));
        QCOMPARE(t.nextTickMs, 4000);
        QCOMPARE(site.weighings(), 1);
        const QStringList expected = {"Fis No=42",
                                      "Plaka=34ABC123",
                                      "Con=2",
                                      "TCont=8",
                                      "Giris Tartisi=12000",
                                      "Cikis Tartisi=2550",
                                      "Net=9450",
                                      "Giris Saati=08:15",
                                      "Cikis Saati=10:00",
                                      "Firma Kodu=7",
                                      "Firma Adi=KUM OCAĞI A.Ş.",
                                      "Vergi Dairesi=KOZYATAĞI",
                                      "Adres=ATAŞEHİR",
                                      "Mamul Kodu=3",
                                      "Mamul Adi=KUM",
                                      "Sofor=ALİ",
                                      "Sevk Yeri=İZMİR"};
        for (const QString& pair : expected) {
            const QString column = pair.section('=', 0, 0);
            QCOMPARE(site.stored(column).toString(), pair.section('=', 1));
        }
        QCOMPARE(site.stored("Giris Tarihi").toDate(), QDate(2026, 12, 12));
        QCOMPARE(site.stored("Cikis Tarihi").toDate(), QDate(2026, 12, 13));
        QCOMPARE(site.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 42);
        QCOMPARE(site.root.count("\"tartimyedek\" WHERE \"KayitNo\" = (SELECT \"KayitNo\" FROM "
                                 "\"tartim\") AND \"Net\" = 9450 AND \"Con\" = '2'"),
                 1);
        QCOMPARE(site.root.count("\"KartTartiSuresi\" WHERE \"KartID\" = 12345 AND \"Plaka\" = "
                                 "'34ABC123' AND \"Tarih\" = '13.12.2026' AND \"Saat\" = "
                                 "'10:00:00'"),
                 1);
        QCOMPARE(site.reader1->receive(6), CardReader::command());
    }

    // Every way a tick ends without storing: its text on the panel, nothing in the database,
    // and the next tick after the message time.
    void refusals_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("weight"); // empty: the indicator is silent
        QTest::addColumn<QString>("panel");
        QTest::newRow("undefined card") << "99999"
                                        << "25000"
                                        << "TANIMSIZ KART !!!";
        QTest::newRow("silent indicator") << "12345"
                                          << ""
                                          << "İNDİKATÖRDEN TARTIM DEĞERİ ALINAMIYOR !!!";
        QTest::newRow("letters in the weight") << "12345"
                                               << "25O00"
                                               << "Parametreleri Kontrol Ediniz!!!";
        QTest::newRow("inner blank") << "12345"
                                     << "25 00"
                                     << "Parametreleri Kontrol Ediniz!!!";
        QTest::newRow("blank weight is a fault") << "12345"
                                                 << "     " << kFault;
    }
    void refusals() {
        QFETCH(QString, card);
        QFETCH(QString, weight);
        CardSite site;
        Lane lane(site);
        CardSite::present(*site.reader1, card, weight.isEmpty() ? nullptr : site.indicatorA.get(),
                          weight);
        const CardCycle::Tick t = lane.tick();
        QTEST(t.panel, "panel");
        QCOMPARE(site.weighings(), 0);
        QCOMPARE(site.root.count("\"tartimyedek\""), 0);
        QCOMPARE(site.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 0);
        // The next card is weighed as if nothing had happened (after a fault, once the links
        // are opened afresh).
        lane.tick();
        QCOMPARE(lane.weigh(QStringLiteral("12345"), QStringLiteral("25000")).outcome,
                 Outcome::Stored);
    }

    // A reader message that does not hold a whole id (noise, a message cut short, a tick in
    // the middle of one) is no card: matched as a prefix it weighed card 12345.
    void fragmentOfAnIdIsNoCard_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("noise before the mark") << QByteArray("zzzzzA:1");
        QTest::newRow("message cut short") << QByteArray("A:1234\r\n");
        QTest::newRow("letters in the id") << QByteArray("A:12A45XY\r\n");
        QTest::newRow("lower-case letters") << QByteArray("A:1234aXY\r\n");
    }
    void fragmentOfAnIdIsNoCard() {
        QFETCH(QByteArray, message);
        CardSite site;
        Lane lane(site);
        site.indicatorA->send(CardSite::frames("25000"));
        site.reader1->send(message);
        settle();
        const CardCycle::Tick t = lane.tick();
        QCOMPARE(t.panel, QStringLiteral("TANIMSIZ KART !!!"));
        QCOMPARE(site.weighings(), 0);
        QCOMPARE(site.root.count("\"KartTartiSuresi\""), 0);
    }

    // A plate that begins another vehicle's plate is a vehicle of its own: 34ABC12's card
    // neither completes 34ABC123's open weighing nor is held back by its plate log.
    void platePrefixIsAnotherVehicle() {
        CardSite site;
        site.addCard("44444", "34ABC12", 7, 3, 0);
        site.root.addWeighing(1, 1, QStringLiteral("34ABC123"), QStringLiteral("1"));
        site.root.setCounter(1);
        Lane lane(site, CardCycle::Mode::FullEmpty);
        QCOMPARE(lane.weigh("44444", "25000").panel,
                 QStringLiteral("34ABC12\r\nGİRİŞ\r\n25000 Kg"));
        QCOMPARE(site.weighings("\"Plaka\" = '34ABC123' AND \"Con\" = '1'"), 1);
        QCOMPARE(lane.weigh("12345", "31000").panel,
                 QStringLiteral("34ABC123\r\nÇIKIŞ\r\n31000 Kg"));
        QCOMPARE(site.weighings("\"Plaka\" = '34ABC12' AND \"Con\" = '1'"), 1);
        QCOMPARE(site.root.count("\"PlakaTartiSuresi\""), 2);
    }

    // A blank typed after the card's plate does not make each reading a new vehicle: the
    // second reading completes the first one's weighing.
    void plateWithATrailingBlank() {
        CardSite site;
        site.addCard("55555", "35ZZ5 ", 7, 3, 0);
        Lane lane(site, CardCycle::Mode::FullEmpty);
        QCOMPARE(lane.weigh("55555", "25000").outcome, Outcome::Stored);
        Clock::advance(3 * 60 * 1000);
        QCOMPARE(lane.weigh("55555", "11000").panel, QStringLiteral("35ZZ5\r\nÇIKIŞ\r\n11000 Kg"));
        QCOMPARE(site.weighings("\"Plaka\" = '35ZZ5' AND \"Con\" = '2'"), 1);
        QCOMPARE(site.root.count("\"PlakaTartiSuresi\""), 1);
    }

    // Line noise counts towards the waiting bytes; a frame cut short behind it is no weight
    // (its first digits would have been stored as the weight).
    void frameCutShortIsNoWeight() {
        CardSite site;
        Lane lane(site);
        site.indicatorA->send("\x01##########zz#A:2");
        site.reader1->send(CardSite::cardMessage("12345"));
        settle();
        QCOMPARE(lane.tick().outcome, Outcome::NoWeight);
        QCOMPARE(site.weighings(), 0);
    }

    // A card weighs again only when more than the interval has passed since its last
    // weighing: at exactly five minutes it is still refused.
    void repeatWithinTheInterval() {
        CardSite site;
        Lane lane(site);
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
        Clock::advance(5 * 60 * 1000);
        const CardCycle::Tick t = lane.weigh("12345", "25000");
        QCOMPARE(t.outcome, Outcome::TooSoon);
        QCOMPARE(t.panel, QStringLiteral("34ABC123\r\nPLAKALI ARACIN TARTIM İŞLEMİ YAPILDI\r\n"
                                         "TARTIM SÜRESİ DOLANA KADAR BEKLEMELİSİNİZ"));
        QCOMPARE(site.weighings(), 1);
        // Another card is not held back by this one.
        QCOMPARE(lane.weigh("22222", "21000").outcome, Outcome::Stored);
        Clock::advance(1000);
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
        QCOMPARE(site.weighings("\"Plaka\" = '34ABC123'"), 2);
        QCOMPARE(site.root.count("\"KartTartiSuresi\""), 2);
    }

    // Half a reader message is dropped at the idle tick, so it never joins the next card.
    void partialReaderMessageIsDropped() {
        CardSite site;
        Lane lane(site);
        site.reader1->send("A:123");
        settle();
        QCOMPARE(lane.tick().outcome, Outcome::Idle);
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
    }

    // A card without a company or product row keeps its own code and name; "." stands for
    // the tax fields, as on any weighing without a company.
    void cardCodesWithoutRows() {
        CardSite site;
        site.addCard("55555", "35ZZ55", 999999999, 44, 8000, ".", "ÇAKIL");
        Lane lane(site);
        QCOMPARE(lane.weigh("55555", "18000").outcome, Outcome::Stored);
        for (const auto& [column, value] :
             QList<QPair<QString, QString>>{{"Firma Kodu", "999999999"},
                                            {"Firma Adi", "."},
                                            {"Vergi Dairesi", "."},
                                            {"Vergi No", "."},
                                            {"Adres", "."},
                                            {"Mamul Kodu", "44"},
                                            {"Mamul Adi", "ÇAKIL"}})
            QCOMPARE(site.stored(column).toString(), value);
    }

    // Lane B with one indicator weighs on indicator A and says "KANTAR - B"; with a card at
    // both readers in one tick, reader 2's is weighed.
    void laneBWithOneIndicator() {
        CardSite site(2, 1);
        Lane lane(site);
        CardSite::present(*site.reader2, "22222", site.indicatorA.get(), "21000");
        site.reader1->send(CardSite::cardMessage("12345"));
        settle();
        const CardCycle::Tick t = lane.tick();
        QCOMPARE(t.panel, QStringLiteral("06XY777\r\nKANTAR - B\r\n21000 Kg"));
        QCOMPARE(site.weighings(), 1);
        QCOMPARE(site.reader2->receive(6), CardReader::command());
        QCOMPARE(site.reader1->receive(6), QByteArray());
    }

    // With two indicators lane B weighs on indicator B only.
    void laneBWithTwoIndicators() {
        CardSite site(2, 2);
        Lane lane(site);
        site.indicatorA->send(CardSite::frames("11111"));
        CardSite::present(*site.reader2, "22222", site.indicatorB.get(), "21000");
        QCOMPARE(lane.tick().panel, QStringLiteral("06XY777\r\nKANTAR - B\r\n21000 Kg"));
    }

    // Two devices on one port stop the screen before any link opens; the tests run in the
    // order an installer reads them, the first found names its pair.
    void portConflicts_data() {
        QTest::addColumn<int>("readers");
        QTest::addColumn<int>("indicators");
        QTest::addColumn<QList<int>>("ports"); // reader 1, indicator A, reader 2, indicator B
        QTest::addColumn<QString>("pair");
        QTest::newRow("reader 1 = indicator A")
            << 2 << 2 << QList<int>{1, 1, 1, 1} << "Comport-A  ve  Kart Okuyucu-1";
        QTest::newRow("reader 1 = reader 2")
            << 2 << 1 << QList<int>{3, 1, 3, 2} << "Kart Okuyucu-1  ve  Kart Okuyucu-2";
        QTest::newRow("indicator A = reader 2")
            << 2 << 1 << QList<int>{3, 1, 1, 2} << "Comport-A  ve  Kart Okuyucu-2";
        QTest::newRow("reader 1 = indicator B")
            << 1 << 2 << QList<int>{3, 1, 4, 3} << "Comport-B  ve  Kart Okuyucu-1";
        QTest::newRow("indicator A = indicator B")
            << 1 << 2 << QList<int>{3, 1, 4, 1} << "Comport-A  ve  Comport-B";
        // Reader 2's stored port counts even on a one-reader site.
        QTest::newRow("reader 2 = indicator B")
            << 1 << 2 << QList<int>{3, 1, 2, 2} << "Comport-B  ve  Kart Okuyucu-2";
        QTest::newRow("one reader, reader 2 unused") << 1 << 1 << QList<int>{3, 1, 3, 1} << "";
        QTest::newRow("one indicator, B unused") << 1 << 1 << QList<int>{3, 1, 4, 3} << "";
    }
    void portConflicts() {
        QFETCH(int, readers);
        QFETCH(int, indicators);
        QFETCH(QList<int>, ports);
        QFETCH(QString, pair);
        CardLanes::Setup setup;
        setup.readers = readers;
        setup.indicators = indicators;
        for (int i = 0; i < 4; ++i)
            setup.settings[i].portNr = ports[i];
        const std::optional<QString> conflict = CardLanes(setup).portConflict();
        if (pair.isEmpty()) {
            QVERIFY(!conflict);
            return;
        }
        QCOMPARE(conflict.value_or(QString()), "Comportların İkisi Aynı Porta Ayarlanmış!!!\r\n" +
                                                   pair +
                                                   "\r\n Seri Port Ayarlarını Kontrol Edin!!!");
    }

    // A link that does not open names its port.
    void linkThatDoesNotOpen() {
        CardSite site;
        SiteSettings::setComPortDevice(1, site.root.dir.path() + "/no-such-device");
        CardLanes lanes(CardLanes::Setup::load(site.open()));
        QCOMPARE(lanes.openAll().value_or(QString()),
                 QStringLiteral("COM1 Seri Portu Kontrol Edin!!!"));
    }

    // Two passes: a first reading opens the weighing ("GİRİŞ"), a reading after the interval
    // completes it ("ÇIKIŞ") with its backup row; the weight and net minimums hold back what
    // is too light, and a second pass refused by the net leaves the weighing open.
    void fullAndEmptyPasses() {
        CardSite site;
        Lane lane(site, CardCycle::Mode::FullEmpty);
        CardCycle::Tick t = lane.weigh("12345", "09999");
        QCOMPARE(t.panel, QStringLiteral("09999 Kg\r\nTartı Tonaj Değeri\r\n"
                                         "Kontrol Tonaj Tartı Değerinden Küçük"));
        QCOMPARE(site.weighings(), 0);
        t = lane.weigh("12345", "10000");
        QCOMPARE(t.panel, QStringLiteral("34ABC123\r\nGİRİŞ\r\n10000 Kg"));
        QCOMPARE(site.weighings("\"Con\" = '1' AND \"TCont\" = '8' AND \"Giris Tartisi\" = 10000 "
                                "AND \"Giris Saati\" = '10:00' AND \"Cikis Tartisi\" IS NULL"),
                 1);
        QCOMPARE(site.root.count("\"tartimyedek\" WHERE \"Con\" = '1'"), 1);
        QCOMPARE(site.root.count("\"PlakaTartiSuresi\" WHERE \"Plaka\" = '34ABC123'"), 1);

        Clock::advance(2 * 60 * 1000);
        QCOMPARE(lane.weigh("12345", "30000").outcome, Outcome::TooSoon);
        Clock::advance(1000);
        t = lane.weigh("12345", "19999");
        QCOMPARE(t.panel, QStringLiteral("9999 Kg\r\nNet Tonaj Değeri\r\n"
                                         "Kontrol Tonaj Net Değerinden Küçük"));
        QCOMPARE(site.weighings("\"Con\" = '1'"), 1);
        // Empty then full or full then empty: the net is never negative.
        t = lane.weigh("12345", "30000");
        QCOMPARE(t.panel, QStringLiteral("34ABC123\r\nÇIKIŞ\r\n30000 Kg"));
        QCOMPARE(site.weighings("\"Con\" = '2' AND \"Net\" = 20000 AND \"Cikis Tartisi\" = 30000"),
                 1);
        QCOMPARE(site.root.count("\"tartimyedek\" WHERE \"Con\" = '2' AND \"Net\" = 20000 AND "
                                 "\"Cikis Saati\" = '10:02'"),
                 1);
        QCOMPARE(site.root.count("\"tartimyedek\""), 1);
        QCOMPARE(site.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 1);
    }

    // Another card of the same plate within the interval is held back by the plate's log.
    void plateLogHoldsASecondCard() {
        CardSite site;
        site.addCard("33333", "34abc123", 7, 3, 0);
        Lane lane(site, CardCycle::Mode::FullEmpty);
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
        QCOMPARE(lane.weigh("33333", "12000").outcome, Outcome::TooSoon);
    }

    // A weighing opened on the main screen (no backup row, its own mode) is completed by the
    // card of its plate; it keeps its mode and gets its backup row.
    void completesAWeighingOpenedElsewhere() {
        CardSite site;
        site.root.addWeighing(1, 1, QStringLiteral("34ABC123"), QStringLiteral("1"));
        site.root.setCounter(1);
        Lane lane(site, CardCycle::Mode::FullEmpty);
        QCOMPARE(lane.weigh("12345", "31000").panel,
                 QStringLiteral("34ABC123\r\nÇIKIŞ\r\n31000 Kg"));
        QCOMPARE(site.weighings("\"Con\" = '2' AND \"TCont\" = '1' AND \"Net\" = 19000"), 1);
        QCOMPARE(site.root.count("\"tartimyedek\" WHERE \"KayitNo\" = 1 AND \"Con\" = '2' AND "
                                 "\"Net\" = 19000"),
                 1);
    }

    // With the stable rule on, a truck still moving gets its text and nothing is stored; a
    // weight that holds still for the readings asked is stored.
    void stableWeightRule() {
        CardSite site;
        Lane lane(site, CardCycle::Mode::StoredTare, {3, 300});
        site.indicatorA->send("A:21000\r\nA:21040\r\nA:21100\r\nA:21160\r\n");
        site.reader1->send(CardSite::cardMessage("12345"));
        settle();
        const CardCycle::Tick t = lane.tick();
        QCOMPARE(t.outcome, Outcome::Moving);
        QVERIFY(t.panel.startsWith(QStringLiteral("ARAÇ HAREKET HALİNDE !!!")));
        QCOMPARE(site.weighings(), 0);
        site.indicatorA->send("A:21200\r\nA:21300\r\nA:21300\r\nA:21300\r\n");
        site.reader1->send(CardSite::cardMessage("12345"));
        settle();
        QCOMPARE(lane.tick().panel, QStringLiteral("34ABC123\r\nKANTAR - A\r\n21300 Kg"));
    }

    // A reader unplugged: the tick says so, stores nothing and retries after a few seconds;
    // once the reader is back (under a new device) the cycle weighs again by itself.
    void readerUnpluggedAndBack() {
        CardSite site;
        Lane lane(site);
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
        site.reader1.reset();
        CardCycle::Tick t = lane.tick();
        QCOMPARE(t.panel, kFault);
        QCOMPARE(t.nextTickMs, CardCycle::kRetryMs);
        QCOMPARE(lane.tick().outcome, Outcome::Error); // still gone: still retrying
        site.reader1 = std::make_unique<DeviceOnPort>(3);
        QCOMPARE(lane.tick().outcome, Outcome::Idle);
        QCOMPARE(lane.weigh("22222", "21000").outcome, Outcome::Stored);
        QCOMPARE(site.weighings(), 2);
    }

    // A reader that comes back under another device name is read there, even while the old
    // name still answers (it may by now belong to some other device).
    void readerMappedToAnotherDevice() {
        CardSite site;
        Lane lane(site);
        auto old = std::move(site.reader1);
        site.reader1 = std::make_unique<DeviceOnPort>(3);
        QCOMPARE(lane.tick().outcome, Outcome::Idle);
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
    }

    // An indicator unplugged: nothing is stored from it, and it is read again once back.
    void indicatorUnpluggedAndBack() {
        CardSite site;
        Lane lane(site);
        site.indicatorA.reset();
        site.reader1->send(CardSite::cardMessage("12345"));
        settle();
        QCOMPARE(lane.tick().outcome, Outcome::Error);
        QCOMPARE(site.weighings(), 0);
        site.indicatorA = std::make_unique<DeviceOnPort>(1);
        QCOMPARE(lane.tick().outcome, Outcome::Idle);
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
    }

    // A fault in the last step of a weighing (the repeat log) leaves nothing behind: no
    // record, no counter, no backup row; the panel says so.
    void faultInsideTheSaveLeavesNothing() {
        CardSite site;
        site.root.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"KartTartiSuresi\" BEGIN "
                       "SELECT RAISE(ABORT, 'disk gone'); END");
        Lane lane(site);
        QCOMPARE(lane.weigh("12345", "25000").panel, kFault);
        QCOMPARE(site.weighings(), 0);
        QCOMPARE(site.root.count("\"tartimyedek\""), 0);
        QCOMPARE(site.root.scalar("SELECT \"FisNo\" FROM \"FisNo\"").toInt(), 0);
        site.root.exec("DROP TRIGGER refuse");
        QCOMPARE(lane.tick().outcome, Outcome::Idle); // the links are opened afresh
        QCOMPARE(lane.weigh("12345", "25000").outcome, Outcome::Stored);
        QCOMPARE(site.stored("Fis No").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(CardCycleTest)
#include "tst_card_cycle.moc"
