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

// What is wrong with the gaps between arrivals, or an empty text when they are right. The
// bounds are generous: a pause is a sleep, so it is never shorter than asked, but the reader
// on a busy machine may take a byte late and so shorten the gap it sees.
static QString gapFault(const QList<PseudoTerminal::Arrival>& arrivals) {
    auto gapAfter = [&](qsizetype index) {
        return duration_cast<milliseconds>(arrivals[index + 1].at - arrivals[index].at).count();
    };
    if (gapAfter(0) < 10) return QString("%1 ms after \">\"").arg(gapAfter(0));
    if (gapAfter(1) < 10) return QString("%1 ms after \"<\"").arg(gapAfter(1));
    QList<qsizetype> longGaps;
    for (qsizetype i = 0; i + 1 < arrivals.size(); ++i)
        if (gapAfter(i) >= 200) longGaps << i;
    // ">" and "<" come first, so the 96th page character is byte 97 of the stream.
    const QList<qsizetype> expected{2 + 95, 2 + 191, 2 + 287};
    if (longGaps != expected) {
        QStringList at;
        for (qsizetype i : longGaps)
            at << QString::number(i);
        return "long gaps after bytes " + at.join(", ");
    }
    return {};
}

void PacedWriterTest::bytesReachThePseudoTerminalInOrderWithTheirGaps() {
    PseudoTerminal board;
    QVERIFY(board.isValid());
    const QString device = PortMapping::devicePath(board.slavePath(), 1);
    const BoardFrame::Framed framed = threePages();
    const QByteArray expected = framed.stream();

    // The order must hold every time; the timing is taken from the best of three runs, as
    // other work on a shared machine can stall the reading side for a moment.
    QString fault;
    for (int attempt = 0; attempt < 3; ++attempt) {
        board.clear();
        QSerialPort port;
        QString reason;
        QVERIFY2(BoardLink::open(port, device, &reason), qPrintable(reason));
        QVERIFY2(PacedWriter().write(framed, port, &reason), qPrintable(reason));
        QVERIFY(board.waitForBytes(expected.size(), 5000));
        QCOMPARE(board.bytes(), expected);
        fault = gapFault(board.arrivals());
        if (fault.isEmpty()) break;
        qWarning("attempt %d: %s", attempt + 1, qPrintable(fault));
    }
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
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
