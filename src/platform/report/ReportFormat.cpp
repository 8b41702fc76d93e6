/*
 * Turns a cell value into the text a report prints. Format parses a display format once into its
 * type letter, decimals, width and justification. formatted applies that format first, then falls
 * back to a default display chosen by the value's type and the column's kind. Money goes through
 * FieldCodec::moneyUnits and moneyFixed, so exact decimal amounts are rounded in integers. Other
 * numbers use the shared Turkish locales, with or without grouping. A format that is not numeric
 * is tried as a date pattern.
 */
#include "ReportFormat.h"
#include "ReportEngine.h"
#include "platform/FieldCodec.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace report {
namespace {
// Built once: a QLocale is costly to make and a report formats every value of every row.
const QLocale& turkish() {
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// A second static rather than a copy per call, because the separator option must be set on it; it
// serves "%f" formats and the default display of numbers and money.
const QLocale& turkishPlain() {
    static const QLocale locale = [] {
        QLocale plain(QLocale::Turkish, QLocale::Turkey);
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain;
    }();
    return locale;
}

const QRegularExpression& formatPattern() {
    // Captures 1 an optional minus for left justification, 2 the width digits, 3 the dot with its
    // decimals, 4 the type letter in either case; "%-10.2n" gives "-", "10", ".2", "n", while
    // "%10" does not match and is later tried as a date pattern.
    static const QRegularExpression re(QStringLiteral(R"re(^%(-?)(\d*)(\.\d*)?([nfdNFD])$)re"));
    return re;
}

QString dateText(const QDateTime& dt) {
    if (!dt.isValid()) return {};
    // Midnight counts as a date with no time part, so a date column read back as a date-time
    // prints without " 00:00:00".
    if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The value as a date and time when it is a date (a date column may come back as text);
// invalid otherwise.
QDateTime dateValue(const QVariant& value, ValueKind kind) {
    // A QDate becomes midnight of that day, so both format the same way; other types count only
    // for a date-time column that Qt can convert, such as text.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    if (kind == ValueKind::DateTime && value.canConvert<QDateTime>()) return value.toDateTime();
    return {};
}

// Only the built-in integer and floating types count; a number held as text is not numeric here,
// which is what sends it through the parse-and-recurse step in formatted.
bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Money is exact decimal in the database and must print the same: an amount in
// ten-thousandths rounded half away from zero to `decimals`, never through a double (12.345
// is 12.3449999... as a double and would print 12,34).
QString moneyFixed(qint64 units, int decimals, const QLocale& locale) {
    // Worked example: 12.345 is 123450 units; with 2 decimals scale is 100, rounded is (123450 +
    // 50) / 100 = 1235, whole is 12 and fraction is 35, giving "12,35". The clamp keeps both table
    // indexes inside its five entries.
    static constexpr qint64 kPowersOfTen[] = {1, 10, 100, 1000, 10000};
    decimals = std::clamp(decimals, 0, 4);
    const qint64 scale = kPowersOfTen[4 - decimals]; // units per last printed digit
    const bool negative = units < 0;
    const qint64 magnitude = negative ? -units : units;
    const qint64 rounded = (magnitude + scale / 2) / scale;
    const qint64 whole = rounded / kPowersOfTen[decimals];
    const qint64 fraction = rounded % kPowersOfTen[decimals];
    QString text = locale.toString(whole);
    if (decimals > 0)
        text += locale.decimalPoint() +
                QString::number(fraction).rightJustified(decimals, QLatin1Char('0'));
    // Rounding works on the magnitude, so halves go away from zero; the sign is dropped when the
    // amount rounds to zero, so -0.00001 prints "0,00" and not "-0,00".
    return negative && rounded != 0 ? QStringLiteral("-") + text : text;
}

} // namespace

Format::Format(const QString& text) : pattern(text) {
    // An empty text leaves an empty format, which formatted skips entirely; text that does not
    // match keeps numeric false and is used as a date pattern.
    if (text.isEmpty()) return;
    const auto m = formatPattern().match(text);
    numeric = m.hasMatch();
    if (!numeric) return;
    // Lower-cased, so "%N" behaves as "%n".
    type = m.captured(4).at(0).toLower();
    // "%n" has two decimals, "%2.n" none, "%2.2n" two.
    const QString precision = m.captured(3);
    decimals = type == u'd' ? 0 : precision.isEmpty() ? 2 : precision.mid(1).toInt();
    width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    leftJustified = !m.captured(1).isEmpty();
}

QString formatted(const QVariant& value, ValueKind kind, const Format& format) {
    // Null or invalid values print as empty text, whatever the format.
    if (!value.isValid() || value.isNull()) return {};
    if (!format.isEmpty()) {
        const bool isDate =
            value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
        bool ok = false;
        // Dates stay out of the numeric path, and ok is set only when the value converts to a
        // double.
        const double number = format.numeric && !isDate ? value.toDouble(&ok) : 0.0;
        // A money value that moneyUnits cannot read still takes the double path when ok was set.
        const std::optional<qint64> units = kind == ValueKind::Money && format.numeric && !isDate
                                                ? FieldCodec::moneyUnits(value)
                                                : std::nullopt;
        if (ok || units) {
            QString text = units ? moneyFixed(*units, format.type == u'd' ? 0 : format.decimals,
                                              format.type == u'n' ? turkish() : turkishPlain())
                           : format.type == u'd' ? QString::number(qRound64(number))
                           : format.type == u'n'
                               ? turkish().toString(number, 'f', format.decimals)
                               : turkishPlain().toString(number, 'f', format.decimals);
            // Width only pads and never cuts: "%5.2n" on 1234.5 gives "1.234,50" unchanged at 8
            // characters.
            if (text.size() < format.width)
                text = format.leftJustified ? text.leftJustified(format.width)
                                            : text.rightJustified(format.width);
            return text;
        }
        // Any other format is a date pattern: it lets a date fit a narrow column of a
        // pre-printed form ("dd.MM.yy" takes 8 characters where the default takes 10).
        if (!format.numeric) {
            const QDateTime date = dateValue(value, kind);
            if (date.isValid()) return date.toString(format.pattern);
        }
    }
    // Default display, used when there is no format or when the format did not fit the value (a
    // numeric format on text that is not a number, or a date pattern on a value that is not a
    // date).
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        break;
    }
    // Default money display: two decimals, no grouping, exact.
    if (kind == ValueKind::Money) {
        if (const std::optional<qint64> units = FieldCodec::moneyUnits(value))
            return moneyFixed(*units, 2, turkishPlain());
    }
    if (!isNumeric(value) &&
        (kind == ValueKind::Integer || kind == ValueKind::Number || kind == ValueKind::Money)) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok) return formatted(QVariant(number), kind, Format());
    }
    if (isNumeric(value)) {
        const double number = value.toDouble();
        switch (kind) {
        case ValueKind::Integer:
            return QString::number(qRound64(number));
        case ValueKind::Money:
            return turkishPlain().toString(number, 'f', 2);
        default:
            // Integer types print as they stand. A whole double below 1e15 prints with no decimals
            // ("3.0" gives "3"). Other doubles print with the fewest digits that read back the
            // same, with a comma as the decimal mark.
            if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
                return value.toString();
            if (std::floor(number) == number && std::abs(number) < 1e15)
                return QString::number(qint64(number));
            return turkishPlain().toString(number, 'f', QLocale::FloatingPointShortest);
        }
    }
    // Text in a date-time column is shown in the default date form when Qt can read it as a date;
    // otherwise the text itself is printed.
    if (kind == ValueKind::DateTime && value.canConvert<QDateTime>()) {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid()) return dateText(dt);
    }
    return value.toString();
}

// Parses the format on every call; callers that format many values with one format can build a
// Format once and call formatted.
QString formatValue(const QVariant& value, ValueKind kind, const QString& format) {
    return formatted(value, kind, Format(format));
}

} // namespace report
