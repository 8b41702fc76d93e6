#include "BoardFrame.h"
#include "BoardLink.h"
#include "PacedWriter.h"
#include "PortMapping.h"
#include "PseudoTerminal.h"

#include <QBuffer>
#include <QSerialPort>
#include <QTest>

using namespace std::chrono;

namespace {

BoardFrame::Framed threePages() {
    BoardFrame::Request request;
    // 16 header + 3 x (80 + 11 + 1) page characters: pauses after the 96th, 192nd, 288th.
    for (int i = 0; i < 3; ++i)
        request.pages[i].text = QString(80, QChar('a' + i));
    request.at = QDateTime(QDate(2026, 12, 31), QTime(9, 5, 7));
    return BoardFrame::frame(request);
}

} // namespace

class PacedWriterTest : public QObject {
    Q_OBJECT
private slots:
    void pausesAndProgressFollowTheFrame();
    void bytesReachThePseudoTerminalInOrderWithTheirGaps();
    void failedWriteStopsWithTheReason();
};

void PacedWriterTest::pausesAndProgressFollowTheFrame() {
    const BoardFrame::Framed framed = threePages();
    QList<int> pauses;
    QList<int> pageEnds;
    PacedWriter writer([&](int ms) { pauses << ms; });
    int lastDone = 0;
    writer.onProgress([&](int page, int done, int total) {
        QCOMPARE(total, framed.pages.at(page).size());
        if (done == 1) lastDone = 0;
        QCOMPARE(done, lastDone + 1);
        lastDone = done;
        if (done == total) pageEnds << page;
    });

    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(writer.write(framed, device));
    QCOMPARE(device.data(), framed.stream());
    QCOMPARE(pauses, (QList<int>{20, 20, 300, 300, 300}));
    QCOMPARE(pageEnds, (QList<int>{0, 1, 2}));
}

void PacedWriterTest::bytesReachThePseudoTerminalInOrderWithTheirGaps() {
    PseudoTerminal board;
    QVERIFY(board.isValid());
    qputenv("KORALIN_PORT_PATTERN", board.slavePath().toLocal8Bit());
    QSerialPort port;
    QString reason;
    QVERIFY2(BoardLink::open(
                 port, PortMapping::devicePath(qEnvironmentVariable("KORALIN_PORT_PATTERN"), 1),
                 &reason),
             qPrintable(reason));

    const BoardFrame::Framed framed = threePages();
    const QByteArray expected = framed.stream();
    QVERIFY(PacedWriter().write(framed, port, &reason));
    QVERIFY(board.waitForBytes(expected.size(), 5000));
    QCOMPARE(board.bytes(), expected);

    // Gaps between arrivals, in milliseconds, with generous bounds: the pauses are sleeps,
    // so they are never shorter than asked, but a busy machine may read late.
    const QList<PseudoTerminal::Arrival> arrivals = board.arrivals();
    auto gapAfter = [&](qsizetype index) {
        return duration_cast<milliseconds>(arrivals[index + 1].at - arrivals[index].at).count();
    };
    QVERIFY2(gapAfter(0) >= 10, "pause after \">\"");
    QVERIFY2(gapAfter(1) >= 10, "pause after \"<\"");
    QList<qsizetype> longGaps;
    for (qsizetype i = 0; i + 1 < arrivals.size(); ++i)
        if (gapAfter(i) >= 200) longGaps << i;
    // ">" and "<" come first, so the 96th page character is byte 97 of the stream.
    QCOMPARE(longGaps, (QList<qsizetype>{2 + 95, 2 + 191, 2 + 287}));
    qunsetenv("KORALIN_PORT_PATTERN");
}

void PacedWriterTest::failedWriteStopsWithTheReason() {
    QSerialPort closed;
    QList<int> pauses;
    PacedWriter writer([&](int ms) { pauses << ms; });
    QString reason;
    QVERIFY(!writer.write(threePages(), closed, &reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY(pauses.isEmpty());
}

QTEST_GUILESS_MAIN(PacedWriterTest)
#include "tst_pacedwriter.moc"
