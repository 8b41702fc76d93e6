// The cutting rule and the two character checks, as pure text rules.
#include "scale/WeightFrame.h"

#include <QTest>

// Table-driven checks of WeightFrame's text functions, with no port involved. cut takes `take`
// characters starting `startFrom` places after the first occurrence of the character with code
// `find`, is clipped at the end of the text, and behaves as if that character stood just before
// the text when it is absent. checks runs passesBlockingCheck, trimBlanks and liveCaption over the
// same cut text, so each row shows where the two rules disagree.
class WeightFrameTest : public QObject {
    Q_OBJECT
private slots:
    void cut_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<int>("find");
        QTest::addColumn<int>("startFrom");
        QTest::addColumn<int>("take");
        QTest::addColumn<QString>("cut");

        // 'A' (65) first stands at index 0, so index 0 + 2 = 2, and five characters give "01234";
        // the second 'A' is never looked at.
        QTest::newRow("two messages, the first start character counts")
            << "A 01234B 01234" << 65 << 2 << 5 << "01234";
        // With no 'A' the cut starts one place before startFrom, at index 1, which gives " 0123"
        // rather than "01234".
        QTest::newRow("no start character: from position startFrom of the raw text")
            << "x 01234y 01234" << 65 << 2 << 5 << " 0123";
        // 'A' first stands at index 5, so the cut starts at 7 and its five characters end with the
        // carriage return.
        QTest::newRow("start character late in the text")
            << "1234\rA  567\rA" << 65 << 2 << 5 << " 567\r";
        // 'A' at index 2 plus 2 is index 4, and only "12" is left there.
        QTest::newRow("fewer characters left than taken") << "zzA 12" << 65 << 2 << 5 << "12";
        // 'A' at index 3 plus 1 is index 4, equal to the length, so the result is empty rather
        // than an error.
        QTest::newRow("position just past the end") << "zzzA" << 65 << 1 << 5 << "";
        QTest::newRow("position far beyond the end") << "zzA 1" << 65 << 9 << 5 << "";
        // STX is at index 2, so 2 + 5 = 7 skips "SG0 " and lands on the digits.
        QTest::newRow("control character as start (STX)")
            << "00\x02SG0 01234000000\r\x02" << 2 << 5 << 5 << "01234";
        // The code 255 matches the Latin-1 character 0xFF; the first of the two counts, so the cut
        // starts at index 2.
        QTest::newRow("start character with a code above 127")
            << QString::fromLatin1("\xFF\xFF 42") << 255 << 2 << 5 << " 42";
        QTest::newRow("empty text") << "" << 65 << 2 << 5 << "";
        // With offset 0 the start character itself is the first character of the cut.
        QTest::newRow("offset 0 is the start character itself") << "xA123" << 65 << 0 << 3 << "A12";
    }
    void cut() {
        QFETCH(QString, received);
        QFETCH(int, find);
        QFETCH(int, startFrom);
        QFETCH(int, take);
        QFETCH(QString, cut);
        QCOMPARE(WeightFrame::cut(received, find, startFrom, take), cut);
    }

    // The weigh buttons accept blanks and digits anywhere and trim only the ends; the live
    // display trims first and then wants digits only.
    void checks_data() {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("blockingPasses");
        QTest::addColumn<QString>("blockingWeight");
        QTest::addColumn<bool>("liveShows");
        QTest::addColumn<QString>("liveCaption");

        QTest::newRow("digits with leading zeros") << "01234" << true << "01234" << true << "01234";
        QTest::newRow("leading blank") << " 1234" << true << "1234" << true << "1234";
        QTest::newRow("inner blank") << "12 34" << true << "12 34" << false << "";
        QTest::newRow("blanks only") << "     " << true << "" << true << "";
        QTest::newRow("minus sign") << "-1234" << false << "" << false << "";
        QTest::newRow("blank then minus") << " -120" << false << "" << false << "";
        QTest::newRow("unit letters") << "12kg" << false << "" << false << "";
        QTest::newRow("carriage return") << "1234\r" << false << "" << false << "";
        QTest::newRow("decimal point") << "12.34" << false << "" << false << "";
        QTest::newRow("tab is not a blank") << "\t1234" << false << "" << false << "";
    }
    void checks() {
        QFETCH(QString, cut);
        QFETCH(bool, blockingPasses);
        QFETCH(QString, blockingWeight);
        QFETCH(bool, liveShows);
        QFETCH(QString, liveCaption);

        QCOMPARE(WeightFrame::passesBlockingCheck(cut), blockingPasses);
        // trimBlanks is compared only when the blocking check passes; refused rows carry an empty
        // expected weight that is never checked.
        if (blockingPasses) QCOMPARE(WeightFrame::trimBlanks(cut), blockingWeight);
        const auto caption = WeightFrame::liveCaption(cut);
        QCOMPARE(caption.has_value(), liveShows);
        // A caption is compared only when one is expected; blanks only give an empty caption,
        // which differs from none.
        if (liveShows) QCOMPARE(*caption, liveCaption);
    }

    // A null string gives no caption at all, unlike the five blanks, which give an empty one.
    void emptyCutShowsNothingLive() { QVERIFY(!WeightFrame::liveCaption(QString())); }
};

QTEST_GUILESS_MAIN(WeightFrameTest)
#include "tst_weight_frame.moc"
