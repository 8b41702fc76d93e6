// The indicator links on the settings screen: presets fill the lists and store nothing, the
// test reads with the stored settings while the main screen's live display pauses, and the
// finder proposes the indicator it hears. Indicators are the simulator on pseudo-terminals.
#include "SettingsFixture.h"

#include "IndicatorModels.h"
#include "PacedSender.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {
// tarti-sim sending as `model` on its own pseudo-terminal, reached as COM `port`.
struct SimProcess {
    // Drives the indicator parts of the settings screen through the SettingsScreen fixture:
    // choosing a preset, the test buttons and the finder buttons for indicators A and B (the B
    // widgets carry a B suffix). SimProcess runs the simulator as a child process that prints its
    // device path, then waits until the site settings map the COM port to that device before the
    // test goes on; its destructor asks it to quit and kills it if it lingers. The other tests
    // feed the screen's own indicator line with a PacedSender instead. Most tests compare
    // snapshots from before and after to show that lists may change but nothing is stored.
    QProcess process;
    SimProcess(const QString& model, int weight, const QString& root, int port) {
        process.start(TARTI_SIM,
                      {"indicator", "--model", model, "--weight", QString::number(weight), "--root",
                       root, "--com", QString::number(port)});
        // Each wait allows 5 s; if the process does not start or print anything, the whole run
        // stops.
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000))
            qFatal("tarti-sim did not start");
        // The simulator's first output line is the pseudo-terminal's device path.
        const QString device = QString::fromLocal8Bit(process.readLine()).trimmed();
        // The mapping is written into tarti.ini once the line is up.
        QElapsedTimer waited;
        waited.start();
        // Polls every 20 ms for up to 5 s; if the mapping never appears the loop ends quietly and
        // the test's later comparisons fail.
        while (SiteSettings::comPortDevice(port) != device && waited.elapsed() < 5000)
            QTest::qWait(20);
    }
    ~SimProcess() {
        process.write("q\n");
        // "q" asks for a clean exit; after 2 s the process is killed, and the second wait reaps
        // the killed process.
        if (!process.waitForFinished(2000)) process.kill();
        process.waitForFinished(2000);
    }
};
} // namespace

class IndicatorLinksTest : public QObject {
    Q_OBJECT
private slots:
    void aPresetFillsOnlyItsOwnLists() {
        SettingsScreen s;
        s.unlockSerialSettings();
        // An empty suffix selects indicator A's lists, captured before B's preset is chosen.
        const QStringList a = s.shownInLists("");
        const QMap<QString, QString> stored = s.snapshot();
        s.choose("ComboBoxIndB", "Leon");
        // The nine list values the chosen preset put into B's lists.
        QCOMPARE(s.shownInLists("B"),
                 (QStringList{"2", "2400", "7", "1", "N", "8", "2", "5", "43"}));
        QCOMPARE(s.shownInLists(""), a);
        // The stored settings are unchanged, and the next line shows that no message was raised.
        QCOMPARE(s.snapshot(), stored);
        QVERIFY(s.shownTexts().isEmpty());
    }

    void theTestShowsTheWeightWithTheStoredSettings() {
        SettingsScreen s;
        // The simulator sends 12340 on COM 1 under this screen's data root.
        SimProcess sim("VARSAYILAN", 12340, s.root.dir.path(), 1);
        // Lists changed and not saved do not count.
        s.unlockSerialSettings();
        // An unsaved choice of another preset for A; the read below still gives 12340 because the
        // test uses the stored settings.
        s.choose("ComboBoxInd", "CAS2001");
        s.clickOn("BitIndTest");
        QCOMPARE(s.on<QLineEdit>("EditIndTest")->text(), QStringLiteral("12340"));
        QVERIFY(s.shownTexts().isEmpty());
        QCOMPARE(s.focusedName(), QStringLiteral("BitIndTest"));
        // The live display for A is running again after the test read.
        QVERIFY(s.indicators().a().isRunning());
        // The live display reads the indicator again.
        QTRY_COMPARE_WITH_TIMEOUT(s.indicators().a().caption(), QStringLiteral("12340"), 5000);
    }

    void aSilentIndicatorTimesOutAndTheDisplayRunsAgain() {
        SettingsScreen s;
        // No sender is attached to B, so its test read must time out.
        auto* result = s.on<QLineEdit>("EditIndTest");
        QElapsedTimer waited;
        waited.start();
        s.clickOn("BitIndTestB");
        qInfo("the silent indicator was given up after %lld ms", waited.elapsed());
        // A single warning carrying the no-data message, with the result field set to "0" and
        // focus back on the button.
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|" + WeightMessages::noData});
        QCOMPARE(result->text(), QStringLiteral("0"));
        QCOMPARE(s.focusedName(), QStringLiteral("BitIndTestB"));
        QVERIFY(s.indicators().b().isRunning());
        // Both live displays run again after the failed read.
        QVERIFY(s.indicators().a().isRunning());
    }

    void aRejectedCutIsShownWithItsMessage() {
        SettingsScreen s;
        const IndicatorModel& model = *findIndicatorModel("VARSAYILAN");
        // An overloaded state with zero weight; the frame it produces is shown as "OL" and
        // rejected with the bad-character message.
        const IndicatorState overloaded{0, false, true};
        // The sender writes straight onto the screen's indicator A line, without a separate
        // process.
        PacedSender sender(s.indicatorA, model.line, [&] { return model.frame(overloaded); });
        sender.start();
        s.clickOn("BitIndTest");
        QCOMPARE(s.on<QLineEdit>("EditIndTest")->text(), QStringLiteral("OL"));
        QCOMPARE(s.shownTexts(), QStringList{"UYARI|" + WeightMessages::badCharacter});
        QCOMPARE(s.focusedName(), QStringLiteral("BitIndTest"));
    }

    void theFinderProposesWhatItHearsAndStoresNothing() {
        SettingsScreen s;
        const IndicatorModel& model = *findIndicatorModel("TA320");
        const IndicatorState state{8250, false, false};
        PacedSender sender(s.indicatorA, model.line, [&] { return model.frame(state); });
        sender.start();
        s.unlockSerialSettings();
        const QMap<QString, QString> stored = s.snapshot();
        // The answer is queued before the click so the finder's question is answered Yes without a
        // user.
        Messages::queueAnswer(QMessageBox::Yes);
        s.clickOn("BtnIndBul");
        QCOMPARE(Messages::shown().size(), 1);
        const QString question = Messages::shown().first().text;
        QVERIFY2(question.contains("Bulunan indikatör: TA320"), qPrintable(question));
        QVERIFY2(question.contains("<STX>"), qPrintable(question));
        // The weight 8250 appears in the question as the five characters 08250, as read from the
        // frame.
        QVERIFY2(question.contains("Okunan değer: 08250"), qPrintable(question));
        // After the Yes answer A's lists hold the found settings, yet the snapshot check below
        // shows nothing was stored.
        QCOMPARE(s.shownInLists(""),
                 (QStringList{"1", "9600", "8", "1", "N", "11", "4", "5", "2"}));
        QCOMPARE(s.on<QComboBox>("ComboBoxInd")->currentText(), QStringLiteral("TA320"));
        QCOMPARE(s.snapshot(), stored);
        QVERIFY(s.indicators().a().isRunning());
        QVERIFY(s.indicators().b().isRunning());
    }

    void theFinderOnASilentLineSaysSo() {
        SettingsScreen s;
        s.unlockSerialSettings();
        const QStringList lists = s.shownInLists("B");
        // Nothing is sent on B: one warning names the silence and B's lists stay as they were.
        s.clickOn("BtnIndBulB");
        QCOMPARE(s.shownTexts().size(), 1);
        QVERIFY(s.shownTexts().first().startsWith("UYARI|İndikatörden hiçbir karakter gelmedi"));
        QCOMPARE(s.shownInLists("B"), lists);
    }
};

QTEST_MAIN(IndicatorLinksTest)
#include "tst_indicator_links.moc"
