#include "PacedWriter.h"

#include <QIODevice>
#include <QThread>

namespace {

// Far longer than one character takes at 9600 baud; only a dead link gets near it.
constexpr int WriteTimeoutMs = 5000;

// One character handed to the driver, as the old serial control did with each write.
bool put(QIODevice& port, char byte, QString* error) {
    bool ok = port.write(&byte, 1) == 1;
    while (ok && port.bytesToWrite() > 0)
        ok = port.waitForBytesWritten(WriteTimeoutMs);
    if (!ok && error) *error = port.errorString();
    return ok;
}

} // namespace

PacedWriter::PacedWriter(Sleep sleep) : sleep_(std::move(sleep)) {}

void PacedWriter::threadSleep(int ms) {
    QThread::msleep(ms);
}

bool PacedWriter::write(const BoardFrame::Framed& framed, QIODevice& port, QString* error) {
    for (const BoardFrame::Chunk& chunk : framed.chunks) {
        for (qsizetype i = 0; i < chunk.bytes.size(); ++i) {
            if (!put(port, chunk.bytes[i], error)) return false;
            if (chunk.page >= 0 && progress_)
                progress_(chunk.page, chunk.pageOffset + int(i) + 1,
                          int(framed.pages[chunk.page].size()));
        }
        if (chunk.waitAfterMs > 0) sleep_(chunk.waitAfterMs);
    }
    return true;
}
