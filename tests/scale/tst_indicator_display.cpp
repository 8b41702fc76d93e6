// The live display of one indicator, fed by a simulated indicator that sends without pause,
// and the order in which another reader borrows its port.
#include "IndicatorModels.h"
#include "PacedSender.h"
#include "SerialFixture.h"
#include "platform/Errors.h"
#include "platform/ui/Messages.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/WeightReadingUi.h"

#include <QLabel>
#include <QTest>
#include <mutex>

namespace {
// An indicator of the model matching a new database's settings rows, on COM `port`.
class LiveIndicator {
public:
    explicit LiveIndicator(int port) : device(port) {
        model = findIndicatorModel(QStringLiteral("VARSAYILAN"));
        sender = std::make_unique<PacedSender>(device.line, model->line, [this] {
            std::lock_guard guard(lock);
            return model->frame(state);
        });
        sender->start();
    }
    void show(long weight, bool overload = false) {
        std::lock_guard guard(lock);
        state.weight = weight;
        state.overload = overload;
    }

    DeviceOnPort device;

private:
    const IndicatorModel* model;
    std::mutex lock;
    IndicatorState state;
    std::unique_ptr<PacedSender> sender;
};

SerialLinkSettings rowForPort(int port) {
    SerialLinkSettings s; // a new database's row: 57600,N,8,1, 8, 2, 5, 65
    s.portNr = port;
    return s;
}

// Ticks until the caption changes or two seconds pass (the line needs a few ms per message).
void tickUntilShown(IndicatorDisplay& display, const QString& caption) {
    for (int i = 0; i < 100 && display.caption() != caption; ++i) {
        QThread::msleep(20);
        display.tick();
    }
    QCOMPARE(display.caption(), caption);
}

void expectPortFault() {
    QCOMPARE(Messages::shown().size(), 1);
    QCOMPARE(Messages::shown()[0].title, QStringLiteral("UYARI"));
    QCOMPARE(Messages::shown()[0].text, QStringLiteral("Seri Portu Kontrol Edin !!!"));
    QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Error);
}
} // namespace

class IndicatorDisplayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempRoot> root;

private slots:
    void init() {
        root = std::make_unique<TempRoot>();
        Messages::script();
    }
    void cleanup() { root.reset(); }

    void showsTheLiveWeightAndKeepsItOnABadFrame() {
        LiveIndicator indicator(1);
        indicator.show(1234);
        QLabel label;
        IndicatorDisplay display([] { return rowForPort(1); }, &label);
        QCOMPARE(label.text(), QStringLiteral("88888"));
        display.start();
        QVERIFY(display.isRunning());
        QVERIFY(display.link().portOpen());
        QCOMPARE(display.timer().interval(), 1000);

        tickUntilShown(display, QStringLiteral("1234"));
        QCOMPARE(label.text(), QStringLiteral("1234"));

        indicator.show(-50); // " -50" fails the check: the display keeps its value
        for (int i = 0; i < 10; ++i) {
            QThread::msleep(20);
            display.tick();
        }
        QCOMPARE(label.text(), QStringLiteral("1234"));
        indicator.show(0, true);
        for (int i = 0; i < 10; ++i) {
            QThread::msleep(20);
            display.tick();
        }
        QCOMPARE(label.text(), QStringLiteral("1234"));
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(display.isRunning());
    }

    // Another screen reads the same indicator: it pauses the display, reads with its own
    // link, and resumes; the display's next tick opens the port again and shows weights.
    void anotherReaderBorrowsThePort() {
        LiveIndicator indicator(1);
        indicator.show(700);
        IndicatorDisplay display([] { return rowForPort(1); });
        display.start();
        tickUntilShown(display, QStringLiteral("700"));

        SerialLink screenLink;
        // Without the pause the port is taken.
        QVERIFY_THROWS_EXCEPTION(PlatformError, readWeightWithMessages(screenLink, rowForPort(1)));

        display.suspend();
        QVERIFY(!display.isRunning());
        QVERIFY(!display.link().portOpen());
        indicator.show(820);
        // The frame under way when the weight changed may come torn; on a loaded machine it
        // can still be arriving after 10 ms (seen once in the full suite).
        QThread::msleep(100);
        const WeightReading r = readWeightWithMessages(screenLink, rowForPort(1));
        QVERIFY2(r.outcome == WeightReading::Outcome::Weight, qPrintable(r.received));
        QCOMPARE(r.weight, QStringLiteral("820"));
        QVERIFY(!screenLink.portOpen());
        display.resume();

        QVERIFY(display.isRunning());
        tickUntilShown(display, QStringLiteral("820"));
        QVERIFY(display.link().portOpen());
        QVERIFY(Messages::shown().isEmpty());
    }

    // The main screen's own weigh button reads on the display's link with the timer paused.
    void takeWeightPausesAndRestartsTheTimer() {
        LiveIndicator indicator(2);
        indicator.show(15060);
        IndicatorDisplay display([] { return rowForPort(2); });
        display.start();
        bool runningDuringRead = true;
        const WeightReading r = display.takeWeight(nullptr, [&] {
            runningDuringRead = display.isRunning();
            return wallClockSecond();
        });
        QVERIFY(!runningDuringRead);
        QCOMPARE(r.weight, QStringLiteral("15060"));
        QVERIFY(display.isRunning());
        QVERIFY(!display.link().portOpen()); // the next tick opens it again
        tickUntilShown(display, QStringLiteral("15060"));
    }

    void aPortFaultAtStartStopsTheTimer() {
        SiteSettings::setComPortDevice(4, root->dir.filePath(QStringLiteral("none")));
        IndicatorDisplay display([] { return rowForPort(4); });
        display.start();
        QVERIFY(!display.isRunning());
        expectPortFault();
    }

    void aPortFaultOnATickStopsTheTimer() {
        auto indicator = std::make_unique<LiveIndicator>(1);
        indicator->show(10);
        IndicatorDisplay display([] { return rowForPort(1); });
        display.start();
        display.suspend(); // closed by someone, and meanwhile the device went away
        indicator.reset();
        display.resume();
        display.tick();
        QVERIFY(!display.isRunning());
        expectPortFault();
        QCOMPARE(display.caption(), QStringLiteral("88888"));
    }

    // The device goes away while the display holds its port (an adapter pulled out).
    void aDeviceLostWhileOpenStopsTheDisplay() {
        auto indicator = std::make_unique<LiveIndicator>(1);
        indicator->show(10);
        IndicatorDisplay display([] { return rowForPort(1); });
        display.start();
        tickUntilShown(display, QStringLiteral("10"));
        indicator.reset();
        QTest::qWait(50); // the port notices the hang-up in the event loop
        QVERIFY(!display.link().portOpen());
        display.tick();
        QVERIFY(!display.isRunning());
        expectPortFault();
    }

    // An empty settings row is handled like a port that cannot be opened.
    void anEmptySettingsRowIsAPortFault() {
        IndicatorDisplay display([]() -> SerialLinkSettings {
            throw PlatformError(QStringLiteral("Seri port ayarları boş"));
        });
        display.resume();
        display.tick();
        QVERIFY(!display.isRunning());
        expectPortFault();
    }

    // With indicator B's port unusable, A keeps working.
    void oneFaultyIndicatorLeavesTheOtherRunning() {
        LiveIndicator indicatorA(1);
        indicatorA.show(333);
        SiteSettings::setComPortDevice(2, root->dir.filePath(QStringLiteral("none")));
        IndicatorDisplay displayA([] { return rowForPort(1); });
        IndicatorDisplay displayB([] { return rowForPort(2); });
        displayA.start();
        displayB.start();
        QVERIFY(!displayB.isRunning());
        QVERIFY(displayA.isRunning());
        tickUntilShown(displayA, QStringLiteral("333"));
    }
};

QTEST_MAIN(IndicatorDisplayTest)
#include "tst_indicator_display.moc"
