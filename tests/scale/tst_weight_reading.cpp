// The blocking reading of the weigh buttons and the live reading of the displays, over a
// pseudo-terminal. The device's characters are written at a chosen moment: when the reading
// asks for the seconds the second time, its port is open and its buffer empty.
#include "SerialFixture.h"
#include "platform/Errors.h"
#include "platform/serial/SerialLink.h"
#include "platform/ui/Messages.h"
#include "scale/WeightReading.h"
#include "scale/ui/WeightReadingUi.h"

#include <QTest>

// Drives readWeightWithMessages, readWeightBlocking and pollLive against a DeviceOnPort on port 1.
// In place of the clock, the blocking reading gets a ScriptedSeconds functor, which both measures
// its time limit and decides when the device writes. After every blocking outcome the port must be
// closed again and at most one message recorded. Each case gets a fresh TempRoot and
// Messages::script() before it runs and drops the root afterwards.
Q_DECLARE_METATYPE(WeightReading::Outcome)

namespace {
// Seconds for the time limit: still for `stillCalls` calls, then one change every
// `callsPerChange` calls. Sends `bytes` to the device at the second call.
// `rest`, when given, follows at the tenth call.
struct ScriptedSeconds {
    // Without a device no bytes are sent and the functor only supplies seconds.
    DeviceOnPort* device = nullptr;
    QByteArray bytes;
    int stillCalls = 1000;
    int callsPerChange = 1;
    QByteArray rest = {};
    // calls counts every look at the clock, changes holds the latest seconds value before the wrap
    // at 60, and lastChangeCall holds the call at which it last moved.
    int calls = 0;
    int lastChangeCall = 0;
    int changes = 0;

    // With stillCalls 30 and callsPerChange 3, calls 1 to 30 return 0, calls 31 to 33 return 1,
    // and call 34 returns 2; the modulo makes it wrap like a clock second.
    int operator()() {
        ++calls;
        if (calls == 2 && device && !bytes.isEmpty()) device->send(bytes);
        // At call 10 the value is still standing for stillCalls 30, so a completion sent here
        // arrives well before the time limit.
        if (calls == 10 && device && !rest.isEmpty()) device->send(rest);
        if (calls <= stillCalls) return 0;
        // A ceiling division: the first moving call already counts as change 1.
        const int second = (calls - stillCalls + callsPerChange - 1) / callsPerChange;
        if (second != changes) {
            changes = second;
            lastChangeCall = calls;
        }
        return second % 60;
    }
};

// Port 1 matches DeviceOnPort(1); the defaults look for 'A' (65) and take five characters two
// places after it.
SerialLinkSettings settingsFor(int msgLen, int find = 65, int startFrom = 2, int take = 5) {
    SerialLinkSettings s;
    s.portNr = 1;
    s.baudRate = 9600;
    s.msgLen = msgLen;
    s.find = find;
    s.startFrom = startFrom;
    s.take = take;
    return s;
}
} // namespace

class WeightReadingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempRoot> root;

private slots:
    void init() {
        root = std::make_unique<TempRoot>();
        Messages::script();
    }
    void cleanup() { root.reset(); }

    void blocking_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("msgLen");
        QTest::addColumn<WeightReading::Outcome>("outcome");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("rest"); // sent a little later
        using O = WeightReading::Outcome;
        const QString bad = WeightMessages::badCharacter;
        const QString none = WeightMessages::noData;

        QTest::newRow("two messages") << QByteArray("A 01234B 01234") << 7 << O::Weight << "01234"
                                      << "01234"
                                      << "" << QByteArray();
        QTest::newRow("no start character: position 2 of the raw text")
            << QByteArray("x 01234y 01234") << 7 << O::Weight << " 0123"
            << "0123"
            << "" << QByteArray();
        QTest::newRow("blank and digits")
            << QByteArray("A  1234A  1234") << 7 << O::Weight << " 1234"
            << "1234"
            << "" << QByteArray();
        QTest::newRow("inner blank is kept")
            << QByteArray("A 12 34A 12 34") << 7 << O::Weight << "12 34"
            << "12 34"
            << "" << QByteArray();
        QTest::newRow("blanks only give an empty weight")
            << QByteArray("A      A      ") << 7 << O::Weight << "     "
            << ""
            << "" << QByteArray();
        QTest::newRow("minus sign")
            << QByteArray("A -1234A -1234") << 7 << O::BadCharacter << "-1234"
            << "" << bad << QByteArray();
        // 'A' sits at index 10, and 10 + 2 = 12 lies past the eleven characters, so the cut is
        // empty; this outcome shows no message.
        QTest::newRow("start character too late: empty cut, no message")
            << QByteArray("0123456789A") << 5 << O::EmptyCut << ""
            << ""
            << "" << QByteArray();
        // 16 characters are twice MsgLen 8, which is enough to read; the next row sends one fewer
        // and gets no data.
        QTest::newRow("16 characters are enough for MsgLen 8")
            << QByteArray("A  1500\rA  1500\r") << 8 << O::Weight << " 1500"
            << "1500"
            << "" << QByteArray();
        QTest::newRow("15 characters are not")
            << QByteArray("A  1500\rA  1500") << 8 << O::NoData << ""
            << "" << none << QByteArray();
        // 'A' stands at index 12 with only three characters after it, so the reading does not cut
        // at 16 but waits for "250\r" and then cuts "14250" from index 14.
        QTest::newRow("a frame begun at the end is read to its end, not cut short")
            << QByteArray("noise noise A 14") << 8 << O::Weight << "14250"
            << "14250"
            << "" << QByteArray("250\r");
        QTest::newRow("a frame that never ends gives no weight")
            << QByteArray("noise noise A 14") << 8 << O::NoData << ""
            << "" << none << QByteArray();
    }
    void blocking() {
        QFETCH(QByteArray, sent);
        QFETCH(int, msgLen);
        QFETCH(WeightReading::Outcome, outcome);
        QFETCH(QString, cut);
        QFETCH(QString, weight);
        QFETCH(QString, message);
        QFETCH(QByteArray, rest);

        DeviceOnPort device(1);
        // Seconds stand still for 30 calls and then move every 3, so the fourth change, the time
        // limit, falls on call 40. std::ref lets the reading update this very object.
        ScriptedSeconds seconds{&device, sent, 30, 3, rest};
        SerialLink link;
        const WeightReading r =
            readWeightWithMessages(link, settingsFor(msgLen), nullptr, std::ref(seconds));

        QCOMPARE(r.outcome, outcome);
        QCOMPARE(r.cut, cut);
        QCOMPARE(r.weight, weight);
        if (outcome != WeightReading::Outcome::NoData)
            QCOMPARE(r.received, QString::fromLatin1(sent + rest));
        QVERIFY(!link.portOpen());
        if (message.isEmpty()) {
            QVERIFY(Messages::shown().isEmpty());
        } else {
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].title, QStringLiteral("UYARI"));
            QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Error);
            QCOMPARE(Messages::shown()[0].text, message);
        }
    }

    // The reading gives up at the fourth change of the seconds, not at the third.
    void timeLimitIsTheFourthSecondsChange() {
        DeviceOnPort device(1);
        // With stillCalls 1 and callsPerChange 5 the seconds change at calls 2, 7, 12 and 17, so
        // the reading must stop at call 17.
        ScriptedSeconds seconds{&device, {}, 1, 5};
        SerialLink link;
        const WeightReading r = readWeightBlocking(link, settingsFor(8), std::ref(seconds));
        QCOMPARE(r.outcome, WeightReading::Outcome::NoData);
        QCOMPARE(seconds.changes, 4);
        QCOMPARE(seconds.calls, seconds.lastChangeCall); // ended at that very look
        QVERIFY(!link.portOpen());
    }

    void aPortThatCannotBeOpenedIsNotCaught() {
        // Port 1 is mapped to a file that does not exist; the open failure leaves
        // readWeightWithMessages as a PlatformError, and no message is shown for it.
        SiteSettings::setComPortDevice(1, root->dir.filePath(QStringLiteral("gone")));
        SerialLink link;
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 readWeightWithMessages(link, settingsFor(8), nullptr));
        QVERIFY(Messages::shown().isEmpty());
    }

    // Four looks without waiting; short input stays for the next tick and is taken whole
    // once enough has come.
    void liveLeavesShortInputInTheBuffer() {
        DeviceOnPort device(1);
        SerialLink link;
        // The link is only prepared here; opening is left for the first read.
        openSerialLink(link, settingsFor(8), LinkOpening::AtFirstRead);
        LivePoll poll = pollLive(link, settingsFor(8));
        QVERIFY(link.portOpen()); // the live reading opens a closed link
        QVERIFY(!poll.taken);

        // Ten characters are fewer than 2 × 8 = 16, so the poll takes nothing and leaves all ten
        // in the buffer.
        device.send("A    42\rA ");
        settle();
        poll = pollLive(link, settingsFor(8));
        QVERIFY(!poll.taken);
        QCOMPARE(link.inBufferCount(), 10);

        // 10 + 6 = 16 characters meet the limit; the cut comes from the first 'A', index 2 for
        // five, which gives "   42", and the buffer is emptied.
        device.send("   43\r");
        settle();
        poll = pollLive(link, settingsFor(8));
        QVERIFY(poll.taken);
        QCOMPARE(poll.received, QStringLiteral("A    42\rA    43\r"));
        QCOMPARE(poll.cut, QStringLiteral("   42"));
        QCOMPARE(link.inBufferCount(), 0);
        QVERIFY(link.portOpen()); // stays open between ticks
    }
};

QTEST_MAIN(WeightReadingTest)
#include "tst_weight_reading.moc"
