// The card id cut out of a reader's message, and one look at a reader over a pseudo-terminal:
// a message is taken once MsgLen characters wait, and the reader command leaves as six bytes.
#include "SerialFixture.h"
#include "platform/serial/SerialLink.h"
#include "scale/CardReader.h"

namespace {
// A reader's settings; only the message length and the cut matter here.
SerialLinkSettings readerSettings(int msgLen, int find, int startFrom, int take) {
    return {.msgLen = msgLen, .startFrom = startFrom, .take = take, .find = find};
}
} // namespace

class CardReaderTest : public QObject {
    Q_OBJECT
private slots:
    void cutId_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("find");
        QTest::addColumn<int>("startFrom");
        QTest::addColumn<int>("take");
        QTest::addColumn<QString>("id");
        QTest::newRow("after the mark") << "A:12345678\r\n" << 65 << 2 << 8 << "12345678";
        QTest::newRow("mark later in the message") << "\x02xxA:0042" << 65 << 2 << 4 << "0042";
        QTest::newRow("first of two marks") << "A:11A:22" << 65 << 2 << 2 << "11";
        // No mark: the count starts before the message.
        QTest::newRow("no mark") << "12345678\r\n" << 2 << 1 << 8 << "12345678";
        // Neither checked nor trimmed, unlike a weight.
        QTest::newRow("blanks and letters stay") << "A: 12AB " << 65 << 1 << 6 << ": 12AB";
        QTest::newRow("shorter than asked") << "A:123" << 65 << 2 << 8 << "123";
        QTest::newRow("beyond the end") << "A:" << 65 << 2 << 8 << "";
    }
    void cutId() {
        QFETCH(QString, message);
        QFETCH(int, find);
        QFETCH(int, startFrom);
        QFETCH(int, take);
        QTEST(CardReader::cutId(message, readerSettings(12, find, startFrom, take)), "id");
    }

    // A message is taken only when it is whole; what came before stays waiting.
    void pollTakesAWholeMessageAndAnswers() {
        TempRoot root;
        DeviceOnPort reader(3);
        SerialLink link;
        link.setCommPort(3);
        const SerialLinkSettings settings = readerSettings(12, 65, 2, 8);

        CardReader::Reading r = CardReader::poll(link, settings); // opens the link
        QVERIFY(link.portOpen());
        QVERIFY(!r.taken);
        reader.send("A:1234");
        QTRY_COMPARE_WITH_TIMEOUT(link.inBufferCount(), 6, 2000);
        QVERIFY(!CardReader::poll(link, settings).taken);
        reader.send("5678\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(link.inBufferCount(), 12, 2000);
        r = CardReader::poll(link, settings);
        QVERIFY(r.taken);
        QCOMPARE(r.message, QStringLiteral("A:12345678\r\n"));
        QCOMPARE(r.id, QStringLiteral("12345678"));
        QCOMPARE(link.inBufferCount(), 0);

        CardReader::sendCommand(link);
        QCOMPARE(reader.receive(6), QByteArray("\x3C\x05\x00\x0D\x59\x86", 6));
    }

    // A reader whose message length is 0 gives whatever waits at each look; an idle line is
    // no card, so the reader is not answered every second.
    void zeroLengthTakesWhatWaits() {
        TempRoot root;
        DeviceOnPort reader(4);
        SerialLink link;
        link.setCommPort(4);
        const SerialLinkSettings settings = readerSettings(0, 65, 2, 8);
        QVERIFY(!CardReader::poll(link, settings).taken);
        reader.send("A:42");
        QTRY_COMPARE_WITH_TIMEOUT(link.inBufferCount(), 4, 2000);
        const CardReader::Reading r = CardReader::poll(link, settings);
        QVERIFY(r.taken);
        QCOMPARE(r.id, QStringLiteral("42"));
    }
};

QTEST_GUILESS_MAIN(CardReaderTest)
#include "tst_card_reader.moc"
