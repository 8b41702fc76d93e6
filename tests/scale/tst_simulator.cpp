// The simulated indicators against the program's own reading: every model's messages are
// cut by its preset, and a minus sign or an overload never passes as a weight. Then the
// tarti-sim program itself: indicator and probe, and the card reader.
#include "IndicatorModels.h"
#include "PacedSender.h"
#include "platform/DataRoot.h"
#include "platform/serial/SerialLink.h"
#include "scale/IndicatorPresets.h"
#include "scale/WeightReading.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Checks each simulated indicator model against the program's own weight reading, then runs the
// tarti-sim executable as a child process. The data-driven case builds one frame from an
// IndicatorState, has a PacedSender repeat it on a pseudo-terminal, and reads it through
// readWeightBlocking with the settings the model's preset gives. The process cases read the device
// path tarti-sim prints as its first line, talk to it through that path and its standard input,
// and end it with stop. DataRoot points at a temporary directory before any case runs, and the
// Outcome metatype lets QFETCH take that column.
Q_DECLARE_METATYPE(WeightReading::Outcome)

namespace {
// The preset is looked up by the model's name and applied to default-constructed settings, so only
// the fields the preset sets differ from the defaults.
SerialLinkSettings settingsOf(const IndicatorModel& model) {
    if (const auto preset = indicatorPreset(model.name)) return preset->appliedTo({});
    return SerialLinkSettings{}; // a new database's row, which VARSAYILAN matches
}

// Starts a tarti-sim command whose first line is the device path.
QString startSim(QProcess& sim, const QStringList& args) {
    sim.start(QStringLiteral(TARTI_SIM), args);
    // Empty when the process does not start or prints nothing within 5 s for each wait; callers
    // check for emptiness or for the pseudo-terminal prefix.
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) return {};
    // Only the first line is read; anything printed later stays in the process buffer, which the
    // card reader case reads as its log.
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

struct ProbeResult {
    int exitCode = -1;
    QString output;
};
// Runs the probe command to completion, waiting up to 10 s, and keeps only standard output and the
// exit code; standard error is not captured.
ProbeResult probe(const QString& device, const QString& preset) {
    QProcess p;
    p.start(QStringLiteral(TARTI_SIM), {QStringLiteral("probe"), QStringLiteral("--port"), device,
                                        QStringLiteral("--preset"), preset});
    p.waitForFinished(10000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// A "q" line on standard input asks the simulator to quit; after 2 s it is killed, and the second
// wait lets the process end before QProcess is destroyed.
void stop(QProcess& sim) {
    sim.write("q\n");
    if (!sim.waitForFinished(2000)) sim.kill();
    sim.waitForFinished(2000);
}
} // namespace

class SimulatorTest : public QObject {
    Q_OBJECT
    QTemporaryDir root;

private slots:
    // The temporary directory is a member, so the data root lasts as long as the test object.
    void initTestCase() { DataRoot::setPath(root.path()); }

    // Five rows per model, four for the model whose only start character is its plus sign; motion
    // still gives a weight, while an overload and a negative value must be refused as bad
    // characters.
    void everyModelIsCutByItsPreset_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<long>("weight");
        QTest::addColumn<bool>("motion");
        QTest::addColumn<bool>("overload");
        QTest::addColumn<WeightReading::Outcome>("outcome");
        QTest::addColumn<int>("kg");
        using O = WeightReading::Outcome;
        for (const IndicatorModel& m : indicatorModels()) {
            const QByteArray name = m.name.toUtf8();
            QTest::newRow(name + " stable")
                << m.name << 1234L << false << false << O::Weight << 1234;
            QTest::newRow(name + " moving")
                << m.name << 56780L << true << false << O::Weight << 56780;
            QTest::newRow(name + " empty scale")
                << m.name << 0L << false << false << O::Weight << 0;
            QTest::newRow(name + " overload")
                << m.name << 0L << false << true << O::BadCharacter << 0;
            // Leon's only start character is its plus sign: a negative stream has none.
            if (m.name != QLatin1String("Leon"))
                QTest::newRow(name + " negative")
                    << m.name << -120L << false << false << O::BadCharacter << 0;
        }
    }
    void everyModelIsCutByItsPreset() {
        QFETCH(QString, model);
        QFETCH(long, weight);
        QFETCH(bool, motion);
        QFETCH(bool, overload);
        QFETCH(WeightReading::Outcome, outcome);
        QFETCH(int, kg);

        // The name comes from a row built from indicatorModels(), so the lookup is expected to
        // succeed and is dereferenced unchecked.
        const IndicatorModel& m = *findIndicatorModel(model);
        SimLine line = SimLine::createPseudoTerminal();
        const IndicatorState state{weight, motion, overload};
        // A frame of a length other than the model's msgLen would not match what its preset is set
        // up to cut.
        QCOMPARE(m.frame(state).size(), m.msgLen);
        // The lambda rebuilds the same frame for each send; it captures state by reference, and
        // both live until the end of this scope.
        PacedSender sender(line, m.line, [&] { return m.frame(state); });
        sender.start();

        SerialLink link;
        link.setDevice(line.peerPath());
        const WeightReading r = readWeightBlocking(link, settingsOf(m));
        QCOMPARE(r.outcome, outcome);
        // The weight is compared only for the Weight outcome; the refused rows have no number to
        // check.
        if (outcome == WeightReading::Outcome::Weight) QCOMPARE(r.weight.toInt(), kg);
    }

    void indicatorAndProbe() {
        QProcess sim;
        const QString device =
            startSim(sim, {QStringLiteral("indicator"), QStringLiteral("--model"),
                           QStringLiteral("BAYKON BX1"), QStringLiteral("--weight"),
                           QStringLiteral("2500")});
        // The path must lie under /dev/pts, so the case depends on pseudo-terminals of that form.
        QVERIFY(device.startsWith(QLatin1String("/dev/pts/")));

        ProbeResult r = probe(device, QStringLiteral("BAYKON BX1"));
        QCOMPARE(r.exitCode, 0);
        // A weight of 2500 is sent as the five characters "02500", and the verdict line gives both
        // the cut text and the number in kg.
        QVERIFY2(r.output.contains(QStringLiteral("cut: \"02500\"")), qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("verdict: weight \"02500\" (2500 kg)")),
                 qPrintable(r.output));

        sim.write("-40\n"); // a new weight typed while it runs
        // The 200 ms wait lets the simulator pick up the new weight before the next probe
        // connects.
        QTest::qWait(200);
        r = probe(device, QStringLiteral("BAYKON BX1"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(QStringLiteral("cut: \"-0040\"")), qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral(
                     "Parametreleri Kontrol Edip TARTIM İşlemini Tekrar Yapınız!!!")),
                 qPrintable(r.output));
        stop(sim);

        // Nothing on the line: the time limit.
        SimLine silent = SimLine::createPseudoTerminal();
        // Nobody writes to this pseudo-terminal, so the probe can only end by its own time limit,
        // with exit code 1.
        r = probe(silent.peerPath(), QStringLiteral("TA320"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(QStringLiteral("İNDİKATÖRDEN TARTIM DEĞERİ ALINAMIYOR !!!")),
                 qPrintable(r.output));
    }

    // The ID passed on the command line is not what arrives; the typed line is sent as "A:", eight
    // digits and CR LF, 2 + 8 + 2 = 12 characters.
    void cardReaderSendsOnRequestAndLogsTheCommand() {
        QProcess sim;
        const QString device = startSim(sim, {QStringLiteral("cardreader"), QStringLiteral("--id"),
                                              QStringLiteral("00001234")});
        QVERIFY(!device.isEmpty());
        SerialLink link;
        link.setDevice(device);
        // The port is opened before the card line is typed so that the reply lands in the link's
        // input buffer.
        link.setPortOpen(true);

        sim.write("12345678\n"); // a card held up to the reader
        QTRY_COMPARE_WITH_TIMEOUT(link.inBufferCount(), 12, 3000);
        QCOMPARE(link.input(), QStringLiteral("A:12345678\r\n"));

        // The length is passed explicitly because the bytes contain a zero, at which a plain C
        // string would end.
        link.output(QByteArray("\x3C\x05\x00\x0D\x59\x86", 6));
        QByteArray log;
        // readAllStandardOutput drains what it returns, so the output is added up over the retries
        // until the logged command appears as spaced hex.
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += sim.readAllStandardOutput()).contains("reader command 3C 05 00 0D 59 86"),
            3000);
        stop(sim);
    }
};

QTEST_GUILESS_MAIN(SimulatorTest)
#include "tst_simulator.moc"
