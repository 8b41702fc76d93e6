#include "CardWeight.h"

#include "platform/Errors.h"
#include "platform/SiteSettings.h"
#include "platform/serial/SerialLink.h"
#include "scale/SerialLinkSettings.h"
#include "scale/WeightFrame.h"

#include <QElapsedTimer>
#include <QStringList>
#include <optional>

namespace CardWeight {
namespace {
QString weightOf(const QString& cut) {
    const QString weight = WeightFrame::trimBlanks(cut);
    if (weight.isEmpty())
        throw PlatformError(QStringLiteral("İndikatörün gönderdiği değer boş: ayarları uymuyor"));
    return weight;
}

// The weights of the whole frames in `text`: each starts at a start character and is whole
// once another start character follows or it holds a full message. Frames that are not
// digits come back empty, so they break a run of agreeing readings.
QStringList frameWeights(const QString& text, const SerialLinkSettings& s) {
    QStringList weights;
    const QChar mark(s.find);
    int at = text.indexOf(mark);
    while (at >= 0) {
        const int next = text.indexOf(mark, at + 1);
        const QString frame = text.mid(at, next < 0 ? -1 : next - at);
        if (next < 0 && frame.size() < qMax(s.msgLen, s.startFrom + s.take)) break;
        const QString weight =
            WeightFrame::trimBlanks(WeightFrame::cut(frame, s.find, s.startFrom, s.take));
        weights << (onlyDigits(weight) ? weight : QString());
        at = next;
    }
    return weights;
}

// Where the first frame that arrived whole starts: bytes that are no frame (line noise) count
// towards the waiting bytes too, and a frame cut short at the end would give the first digits
// of the weight as the weight. Without any start character the text is cut as it is.
std::optional<qsizetype> firstWholeFrame(const QString& received, const SerialLinkSettings& s) {
    const QChar mark(s.find);
    qsizetype at = received.indexOf(mark);
    if (at < 0) return 0;
    while (at >= 0 && received.size() - at < s.startFrom + s.take)
        at = received.indexOf(mark, at + 1);
    if (at < 0) return std::nullopt;
    return at;
}

Reading readFirstFrame(SerialLink& indicator, const SerialLinkSettings& s) {
    // Four looks in a row, without a pause: a frame the indicator is sending right now is
    // not waited for, the next tick sees it.
    bool enough = false;
    for (int look = 0; look < 4 && !enough; ++look)
        enough = indicator.inBufferCount() >= 2 * s.msgLen;
    if (!enough) return {Reading::NoWeight, {}};
    const QString received = indicator.input();
    const std::optional<qsizetype> from = firstWholeFrame(received, s);
    if (!from) return {Reading::NoWeight, {}};
    const QString weight =
        weightOf(WeightFrame::cut(received.mid(*from), s.find, s.startFrom, s.take));
    return {onlyDigits(weight) ? Reading::Taken : Reading::NotDigits, weight};
}

Reading readStable(SerialLink& indicator, const SerialLinkSettings& s, const StableRule& rule) {
    QElapsedTimer waited;
    waited.start();
    QString received;
    bool sawDigits = false;
    bool sawFrames = false;
    for (;;) {
        received += indicator.input();
        const QStringList weights = frameWeights(received, s);
        int run = 0;
        for (qsizetype i = weights.size() - 1; i >= 0 && !weights[i].isEmpty(); --i) {
            if (weights[i] != weights.last()) break;
            ++run;
        }
        if (run >= rule.readings) return {Reading::Taken, weights.last()};
        sawFrames = sawFrames || !weights.isEmpty();
        for (const QString& w : weights)
            sawDigits = sawDigits || !w.isEmpty();
        const qint64 left = rule.withinMs - waited.elapsed();
        if (left <= 0) break;
        indicator.waitForInput(int(qMin<qint64>(left, 200)));
    }
    if (sawDigits) return {Reading::Moving, {}};
    return {sawFrames ? Reading::NotDigits : Reading::NoWeight, {}};
}
} // namespace

bool onlyDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

StableRule StableRule::fromSiteSettings() {
    StableRule rule;
    rule.readings =
        SiteSettings::value(QStringLiteral("cards/stableReadings"), QStringLiteral("0")).toInt();
    rule.withinMs =
        SiteSettings::value(QStringLiteral("cards/stableWithinMs"), QStringLiteral("3000")).toInt();
    return rule;
}

Reading read(SerialLink& indicator, const SerialLinkSettings& settings, const StableRule& rule) {
    return rule.on() ? readStable(indicator, settings, rule) : readFirstFrame(indicator, settings);
}

} // namespace CardWeight
