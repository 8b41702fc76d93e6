#include "IndicatorModels.h"

#include "scale/IndicatorPresets.h"

#include <cstdlib>

namespace {
// Right-aligned in `width` characters, blank-padded, the minus sign just before the digits.
// Nothing when the value does not fit.
QByteArray blankPadded(long value, int width) {
    const QByteArray digits = QByteArray::number(value);
    if (digits.size() > width) return {};
    return QByteArray(width - digits.size(), ' ') + digits;
}

// `width` characters, zero-padded; a negative value puts its sign in the first place.
QByteArray zeroPadded(long value, int width) {
    const QByteArray digits = QByteArray::number(std::labs(value));
    const int room = value < 0 ? width - 1 : width;
    if (digits.size() > room) return {};
    return (value < 0 ? QByteArray("-") : QByteArray()) + QByteArray(room - digits.size(), '0') +
           digits;
}

QByteArray field(const IndicatorState& s, QByteArray shown, const QByteArray& overloadText) {
    return s.overload || shown.isEmpty() ? overloadText : shown;
}

char status(const IndicatorState& s, char stable, char moving, char over) {
    if (s.overload) return over;
    return s.motion ? moving : stable;
}

// STX, status, 'G', '0', blank, weight (5, zero-padded), tare (6), CR: 17 characters.
QByteArray bx1(const IndicatorState& s) {
    return QByteArray("\x02") + status(s, 'S', 'M', 'O') + "G0 " +
           field(s, zeroPadded(s.weight, 5), "^^^^^") + "000000\r";
}

// Status, weight (5, blank-padded), CR, LF: 8 characters; the start character is the CR
// of the message before.
QByteArray erteB2(const IndicatorState& s) {
    return status(s, 'S', 'M', 'O') + field(s, blankPadded(s.weight, 5), " OL  ") + "\r\n";
}

// STX, status, 'G', blank, weight (5, zero-padded), ETX, a printable check character:
// 11 characters.
QByteArray ta320(const IndicatorState& s) {
    QByteArray body = QByteArray(1, status(s, 'S', 'M', 'O')) + "G " +
                      field(s, zeroPadded(s.weight, 5), "OVER ") + "\x03";
    char check = 0;
    for (char c : body)
        check ^= c;
    return "\x02" + body + char((check & 0x3F) | 0x40);
}

// 'g', status, ",GR,", two blanks, weight (5, blank-padded): 13 characters, no end mark.
QByteArray a12(const IndicatorState& s) {
    return QByteArray("g") + status(s, 'S', 'M', 'O') + ",GR,  " +
           field(s, blankPadded(s.weight, 5), "  OL ");
}

// "ST,GS," (US while moving, OL overloaded), weight (10, blank-padded), "kg", CR, LF:
// 20 characters; the cut takes the last five places of the weight.
QByteArray cas2001(const IndicatorState& s) {
    const QByteArray head = s.overload ? "OL" : (s.motion ? "US" : "ST");
    return head + ",GS," + field(s, blankPadded(s.weight, 10), "        OL") + "kg\r\n";
}

// Sign ('+' or '-'), status, weight (5 digits, zero-padded), CR: 8 characters of 7-bit text.
// A negative weight has no '+' at all, so the start character is missing from the stream.
QByteArray leon(const IndicatorState& s) {
    const QByteArray digits = zeroPadded(std::labs(s.weight), 5);
    return QByteArray(1, s.weight < 0 ? '-' : '+') + status(s, ' ', 'M', 'O') +
           field(s, digits, "-----") + "\r";
}

// The settings of a new database: 'A', status, weight (5, blank-padded), CR: 8 characters.
QByteArray defaultRow(const IndicatorState& s) {
    return QByteArray("A") + status(s, ' ', 'M', 'O') +
           field(s, blankPadded(s.weight, 5), "  OL ") + "\r";
}

IndicatorModel fromPreset(const QString& name, QByteArray (*frame)(const IndicatorState&)) {
    const IndicatorPreset p = *indicatorPreset(name);
    return {name,
            {p.baudRate, p.dataBit, static_cast<char>(p.parity.toLatin1()), p.stopBit},
            p.msgLen,
            frame};
}
} // namespace

const QList<IndicatorModel>& indicatorModels() {
    static const QList<IndicatorModel> models = {
        fromPreset(QStringLiteral("BAYKON BX1"), bx1),
        fromPreset(QStringLiteral("ERTE B2"), erteB2),
        fromPreset(QStringLiteral("TA320"), ta320),
        fromPreset(QStringLiteral("A12"), a12),
        fromPreset(QStringLiteral("CAS2001"), cas2001),
        fromPreset(QStringLiteral("Leon"), leon),
        // Matches the settings rows of a new database (57600,N,8,1; 8, 2, 5, 65).
        {QStringLiteral("VARSAYILAN"), {57600, 8, 'N', 1}, 8, defaultRow},
    };
    return models;
}

const IndicatorModel* findIndicatorModel(const QString& name) {
    for (const IndicatorModel& m : indicatorModels())
        if (m.name.compare(name, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}
