#include "WeightReading.h"

#include "WeightFrame.h"
#include "platform/serial/SerialLink.h"

#include <QThread>
#include <QTime>

namespace {
// How long one wait for characters may sleep before the time limit is looked at again.
constexpr int kWaitStepMs = 20;
// The reading gives up when the seconds have changed more often than this.
constexpr int kSecondChangesAllowed = 3;

int threshold(const SerialLinkSettings& s) {
    return 2 * s.msgLen;
}
} // namespace

int wallClockSecond() {
    return QTime::currentTime().second();
}

WeightReading readWeightBlocking(SerialLink& link, const SerialLinkSettings& settings,
                                 const SecondsSource& seconds) {
    openSerialLink(link, settings, LinkOpening::AtFirstRead);
    int referenceSecond = seconds();
    int changes = 0;
    link.setPortOpen(true);

    WeightReading result;
    int seen = 0;
    for (;;) {
        const int waiting = int(result.received.size()) + link.inBufferCount();
        int wanted = threshold(settings);
        if (waiting >= wanted) {
            result.received += link.input();
            const QString cut =
                WeightFrame::cut(result.received, settings.find, settings.startFrom, settings.take);
            // A frame that began just before the text ended would give the first digits of the
            // weight as the weight (1425 for 14250): its last characters are on their way, so
            // the reading goes on until they are in, or the time limit ends it.
            const bool cutShort = !cut.isEmpty() && cut.size() < settings.take;
            if (!cutShort) {
                closeSerialLink(link);
                result.cut = cut;
                if (cut.isEmpty()) {
                    result.outcome = WeightReading::Outcome::EmptyCut;
                } else if (!WeightFrame::passesBlockingCheck(cut)) {
                    result.outcome = WeightReading::Outcome::BadCharacter;
                } else {
                    result.outcome = WeightReading::Outcome::Weight;
                    result.weight = WeightFrame::trimBlanks(cut);
                }
                break;
            }
            wanted = waiting + int(settings.take - cut.size());
        }
        const int second = seconds();
        if (second != referenceSecond) {
            referenceSecond = second;
            if (++changes > kSecondChangesAllowed) {
                result.outcome = WeightReading::Outcome::NoData;
                break;
            }
        }
        if (waiting > seen) {
            // Characters are coming in: the missing ones need this long on the wire, so sleep
            // that long instead of waking for each one.
            const qint64 micros = qint64(wanted - waiting) * settings.characterMicros();
            QThread::usleep(static_cast<unsigned long>(qMin<qint64>(micros, kWaitStepMs * 1000)));
        } else {
            link.waitForInput(kWaitStepMs);
        }
        seen = waiting;
    }
    closeSerialLink(link);
    return result;
}

LivePoll pollLive(SerialLink& link, const SerialLinkSettings& settings) {
    if (!link.portOpen()) link.setPortOpen(true);
    LivePoll poll;
    for (int i = 0; i < 4; ++i) {
        if (link.inBufferCount() >= threshold(settings)) {
            poll.taken = true;
            poll.received = link.input();
            poll.cut =
                WeightFrame::cut(poll.received, settings.find, settings.startFrom, settings.take);
            break;
        }
    }
    return poll;
}
