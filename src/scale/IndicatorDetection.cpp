/*
 * Works out which indicator model and line settings sit on a serial port. find listens at each
 * line from listeningLines in turn; listen opens and closes the link every time and collects a
 * Sample of the raw characters with their arrival rate. propose then tries every preset's message
 * layout on every sample through wholeNumberStream and streamFrom, and ranks the fits. visible
 * turns the raw characters into readable text for the installer.
 */
#include "IndicatorDetection.h"

#include "WeightFrame.h"
#include "platform/serial/SerialLink.h"

#include <QElapsedTimer>
#include <tuple>

namespace IndicatorDetection {
namespace {
// How long one wait for characters may sleep while listening.
constexpr int kStepMs = 10;
// Start characters one message length apart that make a stream: two whole messages.
constexpr int kStartsNeeded = 3;
// Characters timed before a rate is trusted, and the slack allowed for timing a rate.
constexpr int kCharsToTime = 8;
// A measured rate may exceed the line's capacity by 20% before the sample is dropped. At 9600 baud
// with 8N1 framing, characterMicros gives 1041 µs, about 960.6 characters per second, so the limit
// is about 1153.
constexpr double kRateSlack = 1.2;

// Only the speed and framing are compared; the port and the message layout are ignored.
bool sameLine(const SerialLinkSettings& a, const SerialLinkSettings& b) {
    return a.baudRate == b.baudRate && a.dataBit == b.dataBit && a.stopBit == b.stopBit &&
           a.parity == b.parity;
}

// The preset applied over default settings, used for its line fields only.
SerialLinkSettings lineOf(const IndicatorPreset& preset) {
    return preset.appliedTo({});
}

// Returns 0 for a zero baud rate. Untimed samples (rate 0) are therefore never rejected for speed.
double charactersPerSecond(const SerialLinkSettings& line) {
    const int micros = line.characterMicros();
    return micros > 0 ? 1e6 / micros : 0;
}

// The stream from one start character on: every message length the start character again,
// every whole message cut to digits.
std::optional<QString> streamFrom(qsizetype anchor, const SerialLinkSettings& layout,
                                  const QString& received) {
    // Starting at `anchor`, a start character must appear every msgLen characters. Each whole
    // message must cut to digits, and the returned weight is the first message's caption. A final
    // message that is cut short still counts as a start. With msgLen 8 and anchor 2, positions 2,
    // 10 and 18 must hold the start character.
    const QChar start(layout.find);
    int starts = 0;
    QString weight;
    for (qsizetype at = anchor; at < received.size(); at += layout.msgLen) {
        if (received.at(at) != start) return std::nullopt;
        ++starts;
        if (at + layout.startFrom + layout.take > received.size()) break; // cut short
        const auto caption =
            WeightFrame::liveCaption(received.mid(at + layout.startFrom, layout.take));
        if (!caption) return std::nullopt;
        if (weight.isNull()) weight = *caption;
    }
    if (starts < kStartsNeeded) return std::nullopt;
    return weight;
}
} // namespace

// Lines are deduplicated on their framing, and the presets come first. The five 9600 8N1 presets
// collapse into one line and Leon adds 2400 7N1. The common speeds then add 1200, 2400, 4800 and
// 57600 at 8N1, while 9600 8N1 is skipped as a duplicate, giving six lines.
QList<SerialLinkSettings> listeningLines() {
    QList<SerialLinkSettings> lines;
    auto add = [&lines](const SerialLinkSettings& line) {
        for (const SerialLinkSettings& known : lines)
            if (sameLine(known, line)) return;
        lines.append(line);
    };
    for (const IndicatorPreset& preset : indicatorPresets())
        add(lineOf(preset));
    for (int baud : {1200, 2400, 4800, 9600, 57600}) {
        SerialLinkSettings line;
        line.baudRate = baud;
        line.dataBit = 8;
        line.stopBit = 1;
        line.parity = QLatin1Char('N');
        add(line);
    }
    return lines;
}

std::optional<QString> wholeNumberStream(const SerialLinkSettings& layout,
                                         const QString& received) {
    // A zero message length would stop the stepping loop from advancing, and a zero take would cut
    // nothing.
    if (layout.msgLen <= 0 || layout.take <= 0) return std::nullopt;
    const QChar start(layout.find);
    const qsizetype first = received.indexOf(start);
    // A start character may also stand inside a message; the stream begins at one of those
    // within the first message length.
    for (qsizetype anchor = first; anchor >= 0 && anchor < first + layout.msgLen;
         anchor = received.indexOf(start, anchor + 1))
        if (auto weight = streamFrom(anchor, layout, received)) return weight;
    return std::nullopt;
}

// Ranks are compared as tuples, and the smaller one wins: `!own` is false for a preset heard at
// its own line, so own lines sort first, then the lower capacity. The strict `<` keeps the earlier
// sample and preset on a tie.
std::optional<Proposal> propose(const QList<Sample>& samples, int portNr) {
    std::optional<Proposal> best;
    std::tuple<bool, double> bestRank;
    for (const Sample& sample : samples) {
        const double capacity = charactersPerSecond(sample.line);
        // Characters that came faster than this line can carry were sent at another speed.
        if (sample.charsPerSecond > capacity * kRateSlack) continue;
        for (const IndicatorPreset& preset : indicatorPresets()) {
            SerialLinkSettings settings = sample.line;
            settings.portNr = portNr;
            settings.msgLen = preset.msgLen;
            settings.startFrom = preset.startFrom;
            settings.take = preset.take;
            settings.find = preset.find;
            const auto weight = wholeNumberStream(settings, sample.received);
            if (!weight) continue;
            const bool own = sameLine(lineOf(preset), sample.line);
            // Own line first, then the slowest line; ties keep the earlier preset.
            const std::tuple<bool, double> rank{!own, capacity};
            if (best && !(rank < bestRank)) continue;
            best = Proposal{preset.name, settings, own, sample.received, *weight};
            bestRank = rank;
        }
    }
    return best;
}

// The first chunk is not timed because its characters may have queued before listening began. The
// rate comes from the later chunks over the time from the first to the last: 16 characters over
// 100 ms give 160 per second.
Sample listen(SerialLink& link, int portNr, const SerialLinkSettings& line, int msecs) {
    SerialLinkSettings settings = line;
    settings.portNr = portNr;
    openSerialLink(link, settings, LinkOpening::Now);
    Sample sample{line, {}, 0};
    QElapsedTimer clock;
    clock.start();
    qint64 firstAt = -1;
    qint64 lastAt = -1;
    qsizetype timed = 0; // characters that came after the first ones
    while (clock.elapsed() < msecs) {
        link.waitForInput(kStepMs);
        if (link.inBufferCount() == 0) continue;
        const QString got = link.input();
        const qint64 now = clock.elapsed();
        if (firstAt < 0) {
            firstAt = now;
        } else {
            timed += got.size();
            lastAt = now;
        }
        sample.received += got;
    }
    closeSerialLink(link);
    // With fewer than eight timed characters, the rate stays 0.
    if (timed >= kCharsToTime && lastAt > firstAt)
        sample.charsPerSecond = double(timed) * 1000.0 / double(lastAt - firstAt);
    return sample;
}

// The longest sample wins, and the strict comparison keeps the first one among samples of equal
// length.
QString Outcome::mostReceived() const {
    QString most;
    for (const Sample& sample : samples)
        if (sample.received.size() > most.size()) most = sample.received;
    return most;
}

Outcome find(SerialLink& link, int portNr, int msecsPerLine) {
    Outcome outcome;
    for (const SerialLinkSettings& line : listeningLines())
        outcome.samples.append(listen(link, portNr, line, msecsPerLine));
    outcome.proposal = propose(outcome.samples, portNr);
    return outcome;
}

// Codes below 32 are shown by their control-character name. Codes from 127 up are shown in
// upper-case hex of at least two digits, so 0xB0 becomes "<xB0>". An ellipsis marks text cut at
// `limit`.
QString visible(const QString& raw, int limit) {
    static const char* const names[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                        "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                        "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString shown;
    for (const QChar c : raw.left(limit)) {
        const ushort code = c.unicode();
        if (code < 32)
            shown += QStringLiteral("<%1>").arg(QLatin1String(names[code]));
        else if (code >= 127)
            shown += QStringLiteral("<x%1>").arg(
                QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        else
            shown += c;
    }
    if (raw.size() > limit) shown += QStringLiteral("…");
    return shown;
}

} // namespace IndicatorDetection
