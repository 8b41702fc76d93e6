/*
 * Checks the BoardFrame functions on their own, without an application object: how many pages are
 * sent, how one page is padded and marked, the packed BCD clock bytes, and the whole frame. Each
 * test builds a Request through requestWith, which fixes the send time and the width. The result
 * of frame() is a list of chunks, each with its bytes, its page, its offset within that page and a
 * pause to wait after it. stream() joins the chunks, and the expected byte strings here are
 * compared against it.
 */
#include "BoardFrame.h"

#include <QTest>

using namespace BoardFrame;

namespace {

QByteArray spaces(int count) {
    return QByteArray(count, ' ');
}

// Texts fill the pages from index 0 and the other pages keep their defaults. The fixed time makes
// the date bytes predictable.
Request requestWith(const QStringList& texts, int width = 10) {
    Request request;
    for (int i = 0; i < texts.size(); ++i)
        request.pages[i].text = texts[i];
    request.width = width;
    request.at = QDateTime(QDate(2026, 12, 31), QTime(9, 5, 7));
    return request;
}

} // namespace

class BoardFrameTest : public QObject {
    Q_OBJECT
private slots:
    void pageCountStopsAtFirstEmptyPage_data();
    void pageCountStopsAtFirstEmptyPage();
    void framePage_data();
    void framePage();
    void packedBcd_data();
    void packedBcd();
    void dateAndTimeBytes();
    void wholeStreamWithMarksAndPauses();
    void tenPagesSendA();
    void pagesAfterFirstEmptyOneAreNotSent();
    void emptyFirstPageSendsNothing();
    void longPagePausesEvery96CharactersAcrossPages();
};

void BoardFrameTest::pageCountStopsAtFirstEmptyPage_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("count");
    QTest::newRow("page 1 only") << QStringList{"A"} << 1;
    QTest::newRow("gap after page 3") << QStringList{"A", "B", "C", "", "E"} << 3;
    QTest::newRow("all ten") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                             << 10;
    // An empty first page means zero pages, whatever follows it.
    QTest::newRow("page 1 empty") << QStringList{"", "B"} << 0;
    // Only an empty string ends the count; a single space counts as text.
    QTest::newRow("blank is not empty") << QStringList{" ", "B"} << 2;
}

void BoardFrameTest::pageCountStopsAtFirstEmptyPage() {
    QFETCH(QStringList, texts);
    QFETCH(int, count);
    QCOMPARE(pageCount(requestWith(texts).pages), count);
}

void BoardFrameTest::framePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("framed");

    // Seven spaces to share: end, front, end, front, end, front, end.
    QTest::newRow("three letters in 10")
        << "ABC" << false << false << 10 << spaces(3) + "ABC" + spaces(4) + " ]" + spaces(11) + "}";
    // 20 - 2 = 18 spare places, split as 9 at the front and 9 at the end.
    QTest::newRow("two letters in 20")
        << "AB" << false << false << 20 << spaces(9) + "AB" + spaces(9) + " ]" + spaces(21) + "}";
    // At the exact width there is no padding but " ]" is kept; one character more also drops the "
    // ]".
    QTest::newRow("exactly the width")
        << "ABCDEFGHIJ" << false << false << 10 << "ABCDEFGHIJ ]" + spaces(11) + "}";
    QTest::newRow("longer than the width")
        << "ABCDEFGHIJK" << false << false << 10 << "ABCDEFGHIJK" + spaces(11) + "}";
    QTest::newRow("Turkish letters are one byte each")
        << QString::fromUtf8("ŞİĞ") << false << false << 10
        << spaces(3) + "\xDE\xDD\xD0" + spaces(4) + " ]" + spaces(11) + "}";
    // "[ABC" takes 2 x 3 = 6 of 10 places: one space at the end, one at the front.
    QTest::newRow("bold centred in 10")
        << "ABC" << true << false << 10 << " [ABC " + QByteArray("      ]") + spaces(5) + "}";
    // "[ABCDEF" takes 2 x 6 = 12 of 20 places. The 8 left make 4 spaces at two places each: two at
    // the front and two at the end.
    QTest::newRow("bold centred in 20") << "ABCDEF" << true << false << 20
                                        << "  [ABCDEF  " + QByteArray("      ]") + spaces(10) + "}";
    // 2 x 5 = 10 fills the width, so there is no centring, but the bold tail "      ]" plus five
    // spaces is still written.
    QTest::newRow("bold filling the width")
        << "ABCDE" << true << false << 10 << "[ABCDE      ]" + spaces(5) + "}";
    // Past the width a bold page loses the "      ]" tail and ends like an overlong plain page,
    // with eleven spaces and "}".
    QTest::newRow("bold longer than the width")
        << "ABCDEFGHIJ" << true << false << 10 << "[ABCDEFGHIJ" + spaces(11) + "}";
    // The first page's bold mark brings ten spaces, so it never fits to be centred.
    QTest::newRow("bold first page")
        << "AB" << true << true << 20 << spaces(10) + "[AB" + spaces(21) + "}";
}

void BoardFrameTest::framePage() {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, first);
    QFETCH(int, width);
    QFETCH(QByteArray, framed);
    QCOMPARE(BoardFrame::framePage({text, bold}, first, width), framed);
}

void BoardFrameTest::packedBcd_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("byte");
    // Tens go in the high nibble and units in the low one, so 25 becomes 0x25. The tested range is
    // 0 to 99.
    QTest::newRow("0") << 0 << 0x00;
    QTest::newRow("9") << 9 << 0x09;
    QTest::newRow("10") << 10 << 0x10;
    QTest::newRow("25") << 25 << 0x25;
    QTest::newRow("59") << 59 << 0x59;
    QTest::newRow("99") << 99 << 0x99;
}

void BoardFrameTest::packedBcd() {
    QFETCH(int, value);
    QFETCH(int, byte);
    // Going through uchar keeps 0x99 as 153 instead of a negative char.
    QCOMPARE(int(uchar(BoardFrame::packedBcd(value))), byte);
}

void BoardFrameTest::dateAndTimeBytes() {
    Request request = requestWith({"A"});
    // The six bytes are request.at's day, month, year within the century, hour, minute and second,
    // each in packed BCD. For example, day 31 gives 0x31.
    QCOMPARE(dateTimeBytes(request.at), QByteArray("\x31\x12\x26\x09\x05\x07"));
    // They follow the three header characters.
    QCOMPARE(frame(request).stream().mid(2 + 3, 6), QByteArray("\x31\x12\x26\x09\x05\x07"));
}

void BoardFrameTest::wholeStreamWithMarksAndPauses() {
    Request request = requestWith({"ABC", "DE"});
    request.pages[1].bold = true;
    request.speed = "2";
    request.clockMode = 2;
    const Framed framed = frame(request);

    const QByteArray page1 = spaces(3) + "ABC" + spaces(4) + " ]" + spaces(11) + "}";
    const QByteArray page2 = " [DE  " + QByteArray("      ]") + spaces(5) + "}";
    // The page count is the header's second character (see tenPagesSendA). Here speed, page count
    // and clock mode are all 2. Then come the six clock bytes and seven spaces.
    const QByteArray header = QByteArray("222") + "\x31\x12\x26\x09\x05\x07" + spaces(7);
    QCOMPARE(framed.pageCount, 2);
    QCOMPARE(framed.stream(), "><" + header + page1 + page2 + "\xE9");

    // The two opening marks go as separate chunks, each followed by a 20 ms pause.
    QCOMPARE(framed.chunks.first().bytes, QByteArray(">"));
    QCOMPARE(framed.chunks.first().waitAfterMs, 20);
    QCOMPARE(framed.chunks.at(1).bytes, QByteArray("<"));
    QCOMPARE(framed.chunks.at(1).waitAfterMs, 20);
    QCOMPARE(framed.chunks.last().bytes, QByteArray("\xE9"));
    // Fewer than 96 page characters: no long pause.
    for (const Chunk& chunk : framed.chunks.mid(2))
        QCOMPARE(chunk.waitAfterMs, 0);
}

void BoardFrameTest::tenPagesSendA() {
    QStringList texts;
    for (int i = 1; i <= 10; ++i)
        texts << QString("P%1").arg(i);
    // Ten pages are sent as 'A', so the count stays one character; nine pages are sent as '9'.
    QCOMPARE(frame(requestWith(texts)).stream().at(3), 'A');
    QCOMPARE(frame(requestWith(texts.mid(0, 9))).stream().at(3), '9');
}

void BoardFrameTest::pagesAfterFirstEmptyOneAreNotSent() {
    // Counting stops at the empty third page, so "FOUR" is framed nowhere.
    const Framed framed = frame(requestWith({"ONE", "TWO", "", "FOUR"}));
    QCOMPARE(framed.pageCount, 2);
    QCOMPARE(framed.stream().at(3), '2');
    QVERIFY(framed.stream().contains("TWO"));
    QVERIFY(!framed.stream().contains("FOUR"));
}

void BoardFrameTest::emptyFirstPageSendsNothing() {
    const Framed framed = frame(requestWith({"", "TWO"}));
    QVERIFY(framed.isEmpty());
    QVERIFY(framed.chunks.isEmpty());
    QVERIFY(framed.stream().isEmpty());
}

void BoardFrameTest::longPagePausesEvery96CharactersAcrossPages() {
    // A second page of 618 characters frames to 618 + 11 spaces + "}" = 630 characters.
    const Framed framed = frame(requestWith({"ABC", QString(618, 'X')}));
    QCOMPARE(framed.pages.at(1).size(), 630);
    QCOMPARE(framed.pages.at(1), QByteArray(618, 'X') + spaces(11) + "}");

    int pageCharacters = 0;
    int pauses = 0;
    QByteArray page2;
    for (const Chunk& chunk : framed.chunks) {
        if (chunk.page < 0) continue;
        QVERIFY(chunk.bytes.size() <= BlockSize);
        if (chunk.page == 1) {
            // Each chunk's pageOffset equals what has been gathered of page 2 so far, which shows
            // its chunks come in order with no gap.
            QCOMPARE(chunk.pageOffset, page2.size());
            page2 += chunk.bytes;
        }
        pageCharacters += chunk.bytes.size();
        QCOMPARE(chunk.waitAfterMs, pageCharacters % BlockSize == 0 ? BlockPauseMs : 0);
        pauses += chunk.waitAfterMs == BlockPauseMs;
    }
    QCOMPARE(page2, framed.pages.at(1));
    QCOMPARE(pageCharacters, framed.pages.at(0).size() + 630);
    QCOMPARE(pauses, pageCharacters / BlockSize);
}

QTEST_APPLESS_MAIN(BoardFrameTest)
#include "tst_boardframe.moc"
