/*
 * Cuts the wanted text out of a received device message and judges whether that text is a weight.
 * cut locates the start character and takes a slice; trimBlanks removes only spaces.
 * passesBlockingCheck accepts empty or space-only text, while liveCaption requires non-empty text
 * that is all digits after trimming.
 */
#include "WeightFrame.h"

namespace WeightFrame {
QString cut(const QString& received, int find, int startFrom, int take) {
    if (take <= 0) return {};
    // Example: with the start character at index 3, startFrom 2 and take 5, the slice is mid(5,
    // 5). When the character is missing, `found` is -1, so startFrom 2 starts at index 1.
    const qsizetype found = received.indexOf(QChar(find));         // -1 when missing: position 0
    const qsizetype start = qMax<qsizetype>(found + startFrom, 0); // 0-based
    if (start >= received.size()) return {};
    return received.mid(start, take);
}

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

namespace {
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

bool passesBlockingCheck(const QString& cut) {
    for (QChar c : cut)
        if (c != QLatin1Char(' ') && !isAsciiDigit(c)) return false;
    return true;
}

// A cut made only of spaces passes and comes back as empty text.
std::optional<QString> liveCaption(const QString& cut) {
    if (cut.isEmpty()) return std::nullopt;
    const QString trimmed = trimBlanks(cut);
    for (QChar c : trimmed)
        if (!isAsciiDigit(c)) return std::nullopt;
    return trimmed;
}
} // namespace WeightFrame
