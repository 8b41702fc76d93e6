// Finding the indicator on a link: the stream rule on small fixtures, then every simulated
// model on a pseudo-terminal, each sending at its own line speed.
#include "IndicatorModels.h"
#include "PacedSender.h"
#include "platform/serial/SerialLink.h"
#include "scale/IndicatorDetection.h"
#include "scale/IndicatorPresets.h"

#include <QTest>

using namespace IndicatorDetection;

namespace {
// Checks how the indicator is found on a serial link at three levels: wholeNumberStream on short
// fixed texts read against one preset's layout, propose over samples heard on several line
// settings, and find on a live pseudo-terminal fed by a paced simulated model for every preset.
// layoutOf turns a preset name into the link settings the stream rule reads, and times builds a
// received stream by repeating one message. The data slots hand their rows to the test slots
// through QFETCH, and a null weight column means no stream of that layout may be found.
SerialLinkSettings layoutOf(const QString& preset) {
    return indicatorPreset(preset)->appliedTo({});
}

// Latin-1 maps each byte to one character, so three copies of a 13-byte message give a
// 39-character stream with the start character every 13 characters.
QString times(const QByteArray& message, int n) {
    return QString::fromLatin1(message.repeated(n));
}
} // namespace

class IndicatorDetectionTest : public QObject {
    Q_OBJECT
private slots:
    void streamRule_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("weight"); // null: no stream of that layout
        // "A12": 'g' starts a 13-character message, the weight at offset 8.
        const QByteArray a12 = "gS,GR,  12340";
        // Tracing the message "gS,GR,  12340": 'g' is at offset 0, the two blanks at 6 and 7, so
        // the five digits run from offset 8 and read 12340.
        QTest::newRow("whole messages") << "A12" << times(a12, 3) << "12340";
        // "R,  12340" is the tail of a message from its offset 4, so the stream opens mid-message
        // and the rule must still lock onto the later start characters.
        QTest::newRow("starting inside a message") << "A12"
                                                   << "R,  12340" + times(a12, 3) << "12340";
        // Only two start characters are present and no weight is expected, so two messages are not
        // enough for the rule.
        QTest::newRow("two start characters only") << "A12" << times(a12, 2) << QString();
        // This message is 12 characters and carries a minus sign, so the row expects no
        // whole-number stream.
        QTest::newRow("a minus sign") << "A12" << times("gS,GR, -1234", 3) << QString();
        // Here the message is 14 characters, so the start character recurs every 14 characters,
        // not the layout's 13, and nothing is found.
        QTest::newRow("start character at another distance")
            << "A12" << times("gS,GR,  123400", 3) << QString();
        // A CR every eight characters suits two layouts alike.
        QTest::newRow("Leon's stream, ERTE's layout")
            << "ERTE B2" << times("+ 01234\r", 4) << "01234";
        // The same text read against its own preset gives 01234 too, so the stream alone cannot
        // tell these two presets apart; the line speed settles it in the next test.
        QTest::newRow("Leon's stream, its own layout")
            << "Leon" << times("+ 01234\r", 4) << "01234";
    }
    void streamRule() {
        QFETCH(QString, preset);
        QFETCH(QString, received);
        QFETCH(QString, weight);
        const auto found = wholeNumberStream(layoutOf(preset), received);
        // Presence of a result must match the row's expectation; the value is compared only when
        // one was found.
        QCOMPARE(found.has_value(), !weight.isNull());
        if (found) QCOMPARE(*found, weight);
    }

    void theLineDecidesBetweenLookalikes() {
        // Leon's messages at 2400 baud, 7 data bits: as fast as that line carries them.
        const QString leon = times("+ 01234\r", 20);
        QList<Sample> samples;
        for (const SerialLinkSettings& line : listeningLines())
            samples.append({line, leon, 266.0});
        // The port number 3 is passed in and must come back in the proposed settings.
        const auto proposal = propose(samples, 3);
        QVERIFY(proposal);
        QCOMPARE(proposal->presetName, QStringLiteral("Leon"));
        QVERIFY(proposal->presetLine);
        QCOMPARE(proposal->settings.settingsText(), QStringLiteral("2400,N,7,1"));
        QCOMPARE(proposal->settings.portNr, 3);

        // The same messages heard only at 4800 baud: the model's layout at that speed.
        const auto other = propose({{SerialLinkSettings{1, 4800}, leon, 480.0}}, 3);
        QVERIFY(other);
        QVERIFY(!other->presetLine);
        QCOMPARE(other->settings.baudRate, 4800);
    }

    void everySimulatedModelIsFound_data() {
        QTest::addColumn<QString>("model");
        // One row per preset name, so each preset needs a simulated model of the same name, which
        // the test slot looks up and dereferences.
        for (const IndicatorPreset& preset : indicatorPresets())
            QTest::newRow(preset.name.toUtf8()) << preset.name;
    }
    void everySimulatedModelIsFound() {
        QFETCH(QString, model);
        const IndicatorModel& m = *findIndicatorModel(model);
        SimLine line = SimLine::createPseudoTerminal();
        const IndicatorState state{12340, false, false};
        // The frame callback captures m and state by reference; both are declared before the
        // sender and so outlive it.
        PacedSender sender(line, m.line, [&] { return m.frame(state); });
        sender.start();
        SerialLink link;
        link.setDevice(line.peerPath());

        // Port 4 is passed in and must come back in the proposal's settings.
        const Outcome found = find(link, 4, 400);
        // On failure the most-received text is printed in visible form to show what the link
        // heard.
        QVERIFY2(found.proposal, qPrintable(visible(found.mostReceived())));
        QCOMPARE(found.proposal->presetName, model);
        QVERIFY(found.proposal->presetLine);
        QCOMPARE(found.proposal->weight.toInt(), 12340);
        QCOMPARE(found.proposal->settings.portNr, 4);
        // find must leave the link closed once it is done.
        QVERIFY(!link.portOpen());
    }

    void aSilentLineProposesNothing() {
        SimLine line = SimLine::createPseudoTerminal();
        SerialLink link;
        link.setDevice(line.peerPath());
        const Outcome found = find(link, 1, 100);
        QVERIFY(!found.proposal);
        QVERIFY(found.mostReceived().isEmpty());
        // Even a silent line yields one sample per listening line.
        QCOMPARE(found.samples.size(), listeningLines().size());
    }

    void rawCharactersAreReadable() {
        QCOMPARE(visible(QString::fromLatin1("\x02SG0 \xff\r\n")),
                 QStringLiteral("<STX>SG0 <xFF><CR><LF>"));
        // With a limit of 4, only four characters are kept and an ellipsis marks the cut.
        QCOMPARE(visible(QStringLiteral("0123456789"), 4), QStringLiteral("0123…"));
    }
};

QTEST_GUILESS_MAIN(IndicatorDetectionTest)
#include "tst_indicator_detection.moc"
