// The serial control over pseudo-terminals: COM port mapping, settings text, open and close,
// waiting count, reading all, writing, and the one way a link is opened from its settings.
#include "SerialFixture.h"
#include "platform/Errors.h"
#include "platform/serial/SerialLink.h"
#include "scale/SerialLinkSettings.h"

#include <QTest>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

class SerialLinkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempRoot> root;

private slots:
    void init() { root = std::make_unique<TempRoot>(); }
    void cleanup() { root.reset(); }

    void settingsText_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<QChar>("parity");
        QTest::addColumn<int>("dataBit");
        QTest::addColumn<int>("stopBit");
        QTest::addColumn<QString>("text");
        QTest::newRow("common") << 9600 << QChar('N') << 8 << 1 << "9600,N,8,1";
        QTest::newRow("even, 7 bits, 2 stop") << 57600 << QChar('E') << 7 << 2 << "57600,E,7,2";
        QTest::newRow("slow odd") << 1200 << QChar('O') << 8 << 1 << "1200,O,8,1";
    }
    void settingsText() {
        QFETCH(int, baud);
        QFETCH(QChar, parity);
        QFETCH(int, dataBit);
        QFETCH(int, stopBit);
        QFETCH(QString, text);
        SerialLinkSettings s;
        s.baudRate = baud;
        s.parity = parity;
        s.dataBit = dataBit;
        s.stopBit = stopBit;
        QCOMPARE(s.settingsText(), text);
        SerialLink link;
        link.setSettings(s.settingsText());
        QCOMPARE(link.settings(), text);
    }

    void malformedSettingsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "9600, N, 8, 1";
        QTest::newRow("unknown parity") << "9600,X,8,1";
        QTest::newRow("missing stop bits") << "9600,N,8";
        QTest::newRow("speed not a number") << ",N,8,1";
    }
    void malformedSettingsAreRefused() {
        QFETCH(QString, text);
        SerialLink link;
        QVERIFY_THROWS_EXCEPTION(PlatformError, link.setSettings(text));
        QCOMPARE(link.settings(), QStringLiteral("9600,N,8,1"));
    }

    void comPortReadsAndWritesThroughTheMappedDevice() {
        DeviceOnPort device(3);
        SerialLink link;
        link.setCommPort(3);
        QCOMPARE(link.deviceName(), device.path);
        link.setSettings(QStringLiteral("9600,N,8,1"));
        link.setPortOpen(true);
        QVERIFY(link.portOpen());

        device.send("\x02 12");
        settle();
        QCOMPARE(link.inBufferCount(), 4);
        device.send("34\r");
        settle();
        QCOMPARE(link.inBufferCount(), 7);
        QCOMPARE(link.input(), QString::fromLatin1("\x02 1234\r"));
        QCOMPARE(link.inBufferCount(), 0);

        const QByteArray command("\x3C\x05\x00\x0D\x59\x86", 6);
        link.output(command);
        QCOMPARE(device.receive(6), command);

        link.setPortOpen(false);
        QVERIFY(!link.portOpen());
        link.setPortOpen(false); // closing a closed link does nothing
    }

    void bytesAboveAsciiKeepTheirCodes() {
        DeviceOnPort device(1);
        SerialLink link;
        link.setCommPort(1);
        link.setPortOpen(true);
        device.send("\xFF\x80g");
        settle();
        const QString text = link.input();
        QCOMPARE(text.size(), 3);
        QCOMPARE(text.at(0).unicode(), 255);
        QCOMPARE(text.at(1).unicode(), 128);
        QCOMPARE(text.at(2).unicode(), 103);
    }

    // A device talking to a closed port is not heard: the line loses it, so the next
    // opening does not read old messages.
    void whatIsSentWhileClosedIsLost() {
        DeviceOnPort device(1);
        SerialLink link;
        link.setCommPort(1);
        link.setPortOpen(true);
        link.setPortOpen(false);
        device.send("A 99999A 99999", 0);
        settle();
        link.setPortOpen(true);
        QCOMPARE(link.inBufferCount(), 0);
    }

    // Unread characters go with the closing; the next holder starts on fresh ones.
    void closingDiscardsWhatWasNotRead() {
        DeviceOnPort device(1);
        SerialLink first;
        first.setCommPort(1);
        first.setPortOpen(true);
        device.send("A   7"); // half a message when the screen lets go
        settle();
        first.setPortOpen(false);
        SerialLink second;
        second.setCommPort(1);
        second.setPortOpen(true);
        device.send("A   820\r");
        settle();
        QCOMPARE(second.input(), QStringLiteral("A   820\r"));
    }

    // Characters the driver already holds when the port opens are read like later ones.
    void charactersWaitingAtOpeningAreRead() {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
        termios raw{};
        tcgetattr(master, &raw);
        cfmakeraw(&raw);
        tcsetattr(master, TCSANOW, &raw);
        QCOMPARE(::write(master, "\x02 1234\r", 7), 7);
        SerialLink link;
        link.setDevice(QString::fromLocal8Bit(ptsname(master)));
        link.setPortOpen(true);
        settle();
        QCOMPARE(link.input(), QStringLiteral("\x02 1234\r"));
        link.setPortOpen(false);
        ::close(master);
    }

    void aMissingDeviceCannotBeOpened() {
        SiteSettings::setComPortDevice(7, root->dir.filePath(QStringLiteral("no-such-tty")));
        SerialLink link;
        link.setCommPort(7);
        QVERIFY_THROWS_EXCEPTION(PlatformError, link.setPortOpen(true));
        QVERIFY(!link.portOpen());
        QVERIFY_THROWS_EXCEPTION(PlatformError, link.inBufferCount());
    }

    void aPortOpenInAnotherLinkIsBusy() {
        DeviceOnPort device(2);
        SerialLink first;
        SerialLink second;
        first.setCommPort(2);
        second.setCommPort(2);
        first.setPortOpen(true);
        QVERIFY_THROWS_EXCEPTION(PlatformError, second.setPortOpen(true));
        first.setPortOpen(false);
        second.setPortOpen(true); // free again once the first has let go
        QVERIFY(second.portOpen());
    }

    // Opening a link that is already open closes it first, so the new settings and port
    // take effect.
    void openingFromSettingsClosesFirst() {
        DeviceOnPort portOne(1);
        DeviceOnPort portTwo(2);
        SerialLink link;
        SerialLinkSettings settings;
        settings.portNr = 1;
        settings.baudRate = 9600;
        openSerialLink(link, settings, LinkOpening::Now);
        QVERIFY(link.portOpen());

        settings.portNr = 2;
        settings.baudRate = 2400;
        openSerialLink(link, settings, LinkOpening::Now);
        QCOMPARE(link.settings(), QStringLiteral("2400,N,8,1"));
        portOne.send("from one", 0); // nobody listens there any more
        portTwo.send("from two");
        settle();
        QCOMPARE(link.input(), QStringLiteral("from two"));

        // The first port was let go: another link may open it now.
        SerialLink other;
        other.setCommPort(1);
        other.setPortOpen(true);
    }

    void openingAtFirstReadLeavesTheLinkClosed() {
        DeviceOnPort device(1);
        SerialLink link;
        SerialLinkSettings settings;
        settings.portNr = 1;
        openSerialLink(link, settings, LinkOpening::AtFirstRead);
        QVERIFY(!link.portOpen());
        QCOMPARE(link.commPort(), 1);
        QCOMPARE(link.settings(), QStringLiteral("57600,N,8,1"));
    }
};

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "tst_serial_link.moc"
