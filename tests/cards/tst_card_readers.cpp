// The card reader settings screen through its controls: the stored choices, the reader and
// indicator counts kept consistent, a reader's settings stored with their list positions, and
// the reader test against the simulator (tarti-sim cardreader) on a pseudo-terminal: the raw
// message, the cut card id and the reader command arriving as its six bytes.
#include "CardScreens.h"

#include "cards/TFormKartNo.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>

namespace {
struct Readers : CardScreens {
    TFormKartNo* screen = nullptr;

    Readers(int readers, int indicators)
        : CardScreens([&](WeighingRoot& r) {
              r.setSetting("KartSayi", "KartSayi", readers);
              r.setSetting("IndicatorSayi", "IndicatorSayi", indicators);
          }) {
        screen = open<TFormKartNo>("KartNoOku1");
    }
    void choose(const char* list, const QString& entry) const {
        auto* box = on<QComboBox>(screen, list);
        const int at = box->findText(entry);
        if (at < 0) qFatal("%s has no entry %s", list, qPrintable(entry));
        box->setCurrentIndex(at);
    }
    QString chosen(const char* list) const { return on<QComboBox>(screen, list)->currentText(); }
    void press(const char* button) const { CardScreens::press(screen, button); }
    bool enabled(const char* name) const { return on(screen, name)->isEnabled(); }
    int stored(const QString& table) const {
        return root.scalar(QStringLiteral("SELECT \"%1\" FROM \"%1\"").arg(table)).toInt();
    }
    QString row(const QString& table) const {
        return root
            .scalar(QStringLiteral(
                        "SELECT \"Port Nr\" || '/' || \"ItemIndx1\" || ' ' || \"Baud Rate\" || "
                        "'/' || \"ItemIndx2\" || ' ' || \"Data Bit\" || '/' || \"ItemIndx3\" || "
                        "' ' || \"Stop Bit\" || '/' || \"ItemIndx4\" || ' ' || \"Parity\" || '/' "
                        "|| \"ItemIndx5\" || ' ' || \"MsgLen\" || '/' || \"ItemIndx6\" || ' ' || "
                        "\"Start From\" || '/' || \"ItemIndx7\" || ' ' || \"Take\" || '/' || "
                        "\"ItemIndx8\" || ' ' || \"Find\" || '/' || \"ItemIndx9\" FROM \"%1\"")
                        .arg(table))
            .toString();
    }
    QTimer* timer(const char* name) const { return on<QTimer>(screen, name); }
};

const QString kSaved = "BİLGİ|Kayıt İşlemi Başarıyla Tamamlandı!!!";

// tarti-sim cardreader on a pseudo-terminal of its own, reached as COM `port` of `root`.
struct SimulatedReader {
    QProcess sim;
    QByteArray log;

    SimulatedReader(const QString& id, int port, const QString& root) {
        sim.start(QStringLiteral(TARTI_SIM),
                  {"cardreader", "--id", id, "--com", QString::number(port), "--root", root});
        if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) qFatal("no simulator");
        sim.readLine(); // the device path
    }
    ~SimulatedReader() {
        sim.write("q\n");
        if (!sim.waitForFinished(2000)) sim.kill();
        sim.waitForFinished(2000);
    }
    void holdUpCard() { sim.write("\n"); }
    // Every byte the program sent, as the simulator logged it.
    QString received() {
        log += sim.readAllStandardOutput();
        QStringList bytes;
        for (const QByteArray& line : log.split('\n'))
            if (const qsizetype at = line.indexOf(" received "); at >= 0)
                bytes << QString::fromLatin1(line.mid(at + 10)).trimmed();
        return bytes.join(' ');
    }
};
} // namespace

class CardReadersTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::script(); }

    void showingTheScreen() {
        Readers r(0, 1);
        QVERIFY(!r.form->isEnabled());
        // The port of indicator A is free for a reader test.
        QVERIFY(!r.indicators().a().isRunning());
        QVERIFY(!r.indicators().a().link().portOpen());
        // No readers: neither group can be edited.
        QVERIFY(!r.enabled("GroupBoxKart1"));
        QVERIFY(!r.enabled("GroupBoxKart2"));
        QCOMPARE(r.chosen("CBoxKartSayi"), QString("0"));
        QCOMPARE(r.chosen("CBoxIndicatorSayi"), QString("1"));
        // The stored choices of the new database's rows.
        QCOMPARE(r.chosen("CBoxPortNr"), QString("3"));
        QCOMPARE(r.chosen("CBoxPortNr2"), QString("4"));
        QCOMPARE(r.chosen("CBoxBaudRate"), QString("9600"));
        QCOMPARE(r.chosen("CBoxMsgL2"), QString("8"));
        QCOMPARE(r.chosen("CBoxFind"), QString("65"));

        const QStringList table =
            r.on<QPlainTextEdit>(r.screen, "Memo1")->toPlainText().split('\n');
        QCOMPARE(table.size(), 255);
        QCOMPARE(table[64], QString("65 = A"));
        QCOMPARE(r.on<QPlainTextEdit>(r.screen, "Memo2")->toPlainText().split('\n').size(), 14);
        // The byte a device sends: a Turkish letter by the Turkish code page, not its Unicode
        // number (Ş is 350 there).
        for (const auto& [typed, code] : QList<std::pair<QString, QString>>{
                 {"A", "65"}, {"é", "233"}, {"Ş", "222"}, {"ı", "253"}, {"Ж", ""}}) {
            r.type(r.screen, "Edit3", typed);
            QCOMPARE(r.on<QLabel>(r.screen, "Label12")->text(), code);
        }

        // Shown again, the code table is not doubled.
        r.screen->close();
        r.settle();
        r.form->KartNoOku1Click();
        r.settle();
        QCOMPARE(r.on<QPlainTextEdit>(r.screen, "Memo1")->toPlainText().split('\n').size(), 255);
    }

    // One reader works with one indicator; two indicators need two readers.
    void countsStayConsistent_data() {
        QTest::addColumn<int>("readers");
        QTest::addColumn<int>("indicators");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("storedReaders");
        QTest::addColumn<int>("storedIndicators");
        QTest::addColumn<bool>("group1");
        QTest::addColumn<bool>("group2");
        QTest::newRow("one reader") << 2 << 2 << "CBoxKartSayi"
                                    << "1"
                                    << "KaydetKart" << 1 << 1 << true << false;
        QTest::newRow("two readers") << 0 << 1 << "CBoxKartSayi"
                                     << "2"
                                     << "KaydetKart" << 2 << 1 << true << true;
        QTest::newRow("no reader") << 2 << 2 << "CBoxKartSayi"
                                   << "0"
                                   << "KaydetKart" << 0 << 2 << false << false;
        QTest::newRow("two indicators") << 1 << 1 << "CBoxIndicatorSayi"
                                        << "2"
                                        << "KaydetIndicator" << 2 << 2 << true << true;
        QTest::newRow("one indicator") << 2 << 2 << "CBoxIndicatorSayi"
                                       << "1"
                                       << "KaydetIndicator" << 2 << 1 << true << true;
    }
    void countsStayConsistent() {
        QFETCH(int, readers);
        QFETCH(int, indicators);
        QFETCH(QString, list);
        QFETCH(QString, choice);
        QFETCH(QString, button);
        Readers r(readers, indicators);
        r.choose(qPrintable(list), choice);
        r.press(qPrintable(button));
        QCOMPARE(r.shownTexts(), QStringList{kSaved});
        QTEST(r.stored("KartSayi"), "storedReaders");
        QTEST(r.stored("IndicatorSayi"), "storedIndicators");
        QFETCH(int, storedReaders);
        QFETCH(int, storedIndicators);
        QCOMPARE(r.chosen("CBoxKartSayi"), QString::number(storedReaders));
        QCOMPARE(r.chosen("CBoxIndicatorSayi"), QString::number(storedIndicators));
        QTEST(r.enabled("GroupBoxKart1"), "group1");
        QTEST(r.enabled("GroupBoxKart2"), "group2");
    }

    // Every value with its list position; shown again from the positions.
    void readerSettingsAreStored() {
        Readers r(2, 2);
        r.choose("CBoxPortNr2", "5");
        r.choose("CBoxBaudRate2", "4800");
        r.choose("CBoxDataBit2", "7");
        r.choose("CBoxStopBit2", "2");
        r.choose("CBoxParity2", "E");
        r.choose("CBoxMsgL2", "12");
        r.choose("CBoxStartFrom2", "3");
        r.choose("CBoxTake2", "8");
        r.choose("CBoxFind2", "2");
        r.press("KaydetParametre2");
        QCOMPARE(r.shownTexts(), QStringList{kSaved});
        QCOMPARE(r.row("CommKart2"), QString("5/4 4800/2 7/0 2/1 E/0 12/12 3/2 8/7 2/1"));
        QVERIFY(r.timer("Timer2")->isActive());
        QVERIFY(!r.timer("Timer1")->isActive());

        r.screen->close();
        r.settle();
        r.choose("CBoxPortNr2", "1");
        r.form->KartNoOku1Click();
        r.settle();
        QCOMPARE(r.chosen("CBoxPortNr2"), QString("5"));
        QCOMPARE(r.chosen("CBoxParity2"), QString("E"));
        QCOMPARE(r.chosen("CBoxFind2"), QString("2"));
    }

    // The empty last speed is no number: refused before anything is stored.
    void emptySpeedIsRefused() {
        Readers r(1, 1);
        const QString before = r.row("CommKart");
        r.choose("CBoxPortNr", "9");
        r.choose("CBoxBaudRate", "");
        r.press("KaydetParametre");
        QCOMPARE(r.shownTexts().size(), 1);
        QVERIFY(r.shownTexts()[0].startsWith("UYARI|''"));
        QCOMPARE(r.row("CommKart"), before);
        QCOMPARE(r.dm().dataset("CommKart").state(), Dataset::State::Browse);
        QVERIFY(!r.timer("Timer1")->isActive());
    }

    // The reader test: a card held up to the simulated reader on COM3 shows its message and
    // the id cut by the stored settings; the reader gets the command as its six bytes.
    void readerTestWithTheSimulator() {
        Readers r(1, 1);
        SimulatedReader reader("12345678", 3, r.root.dir.path());
        r.choose("CBoxPortNr", "3");
        r.choose("CBoxMsgL", "12");
        r.choose("CBoxTake", "8");
        r.press("KaydetParametre");
        QCOMPARE(r.shownTexts(), QStringList{kSaved});
        QTRY_VERIFY_WITH_TIMEOUT(r.on<QTimer>(r.screen, "Timer1")->isActive(), 1000);
        QTest::qWait(1500); // the first tick opens the link
        QVERIFY(r.text(r.screen, "Edit1").isEmpty());

        reader.holdUpCard();
        QTRY_COMPARE_WITH_TIMEOUT(r.text(r.screen, "Edit2"), QString("12345678"), 4000);
        QCOMPARE(r.text(r.screen, "Edit1"), QString("A:12345678\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(reader.received(), QString("3C 05 00 0D 59 86"), 3000);
        QVERIFY(reader.log.contains("reader command 3C 05 00 0D 59 86"));
        QVERIFY(r.shownTexts().size() == 1);

        // Closing stops the test and gives indicator A back to the live display.
        r.screen->close();
        r.settle();
        QVERIFY(!r.timer("Timer1")->isActive());
        QVERIFY(r.form->isEnabled());
        QVERIFY(r.indicators().a().isRunning());
    }

    // A reader that cannot be opened stops its test with the port warning.
    void missingReaderStopsTheTest() {
        Readers r(1, 1);
        SiteSettings::setComPortDevice(9, r.root.dir.filePath("no-such-device"));
        r.choose("CBoxPortNr", "9");
        r.press("KaydetParametre");
        QTRY_VERIFY_WITH_TIMEOUT(!r.timer("Timer1")->isActive(), 3000);
        QCOMPARE(r.shownTexts(), (QStringList{kSaved, "UYARI|Seri Portu Kontrol Edin !!!"}));
        QVERIFY(r.row("CommKart").startsWith("9/8 "));
    }
};

QTEST_MAIN(CardReadersTest)
#include "tst_card_readers.moc"
