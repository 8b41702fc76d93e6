/*
 * Converts field values between what the program writes, what each database engine stores and what
 * a field reads, and builds the SQL and GLOB text used for sorting and Turkish case-insensitive
 * matching. fromUser checks and normalises a written value and throws PlatformError through
 * refuse; toDatabase turns a value into a bound parameter; fromDatabase reads one back. All three
 * treat an invalid or null variant as null. Money passes through moneyUnits, an exact count of
 * ten-thousandths, and back out through moneyText, so every path carries the same decimal text.
 * Dates are written in kStoredDate and read back by parseDate, whose storedForm path reads that
 * exact form without a format parse.
 */
#include "FieldCodec.h"

#include <QRegularExpression>

#include "Errors.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace FieldCodec {
namespace {
// toDatabase writes dates in this form and sortValue compares them in it.
const QString kStoredDate = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The form every date is stored in, "yyyy-MM-dd HH:mm:ss", read by hand: a report or an export
// reads two dates a row, and a format parse of each costs more than the rest of the row.
std::optional<QDateTime> storedForm(const QString& text) {
    // A fixed-width shape check comes first: any other length or separator falls through to
    // parseDate's format list.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' ||
        text[13] != u':' || text[16] != u':')
        return std::nullopt;
    bool digits = true;
    // Adds up the characters of a slice as digits. A non-digit only clears `digits`, and the check
    // after both calls then refuses the meaningless sum.
    const auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') digits = false;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    // QDate and QTime reject an out-of-range month, day, hour, minute or second, so a well-shaped
    // but impossible date also gives nullopt.
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!digits || !day.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(day, time);
}

QDateTime parseDate(const QString& text) {
    if (const std::optional<QDateTime> stored = storedForm(text)) return *stored;
    // Tried in order, and the first valid parse wins; day-first forms come before the ISO-like
    // ones.
    static const char* formats[] = {"dd.MM.yyyy HH:mm:ss",
                                    "dd.MM.yyyy HH:mm",
                                    "dd.MM.yyyy",
                                    "yyyy-MM-dd HH:mm:ss",
                                    "yyyy-MM-dd HH:mm:ss.zzz",
                                    "yyyy-MM-ddTHH:mm:ss",
                                    "yyyy-MM-ddTHH:mm:ss.zzz",
                                    "yyyy-MM-dd"};
    for (const char* format : formats) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid()) return parsed;
    }
    // Qt's own ISO reading is the last try; it may also fail and return an invalid QDateTime for
    // the caller to check.
    return QDateTime::fromString(text, Qt::ISODate);
}

// Never returns: the throw ends fromUser, so no branch continues past a refusal.
[[noreturn]] void refuse(const FieldDef& field, const QString& value, const QString& what) {
    throw PlatformError(
        QStringLiteral("'%1' alanı için geçersiz değer \"%2\": %3").arg(field.name, value, what));
}
} // namespace

bool isNumeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::Money ||
           type == FieldType::Float;
}

QString withoutControls(const QString& text) {
    // An escape sequence goes whole, so none of its printable tail ("[A") stays behind as if
    // typed; then every other control character.
    static const QRegularExpression escape(QStringLiteral("\x1B(\\[[0-?]*[ -/]*[@-~]|.)?"));
    QString kept = text;
    // The regular expression runs only when an escape character is present.
    if (kept.contains(QChar(0x1B))) kept.remove(escape);
    // Removes tab, line break and the other Unicode control characters; printable text, including
    // non-Latin letters, stays.
    kept.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return kept;
}

QVariant fromUser(const FieldDef& field, const QVariant& value) {
    // An invalid or null value stays null for every field type, before any check runs.
    if (!value.isValid() || value.isNull()) return {};
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = value.toString();
    switch (field.type) {
    case FieldType::Memo:
        // Memo text is kept exactly, control characters included.
        return text;
    case FieldType::Text: {
        QString kept = withoutControls(text);
        if (field.capitals) kept = turkishUpper(kept);
        // The width is measured after cleaning and capitalising, and a width of 0 means no limit;
        // the message quotes the text as it was written.
        if (field.width > 0 && kept.size() > field.width)
            refuse(field, text, QStringLiteral("en çok %1 karakter girilebilir").arg(field.width));
        return kept;
    }
    case FieldType::Integer:
    case FieldType::SmallInt: {
        // Blank text counts as an empty field, not as a refusal; Money and Float do the same.
        if (isText && text.trimmed().isEmpty()) return {};
        bool ok = false;
        // Text is trimmed before conversion, so " 42 " reads as 42; a non-text variant converts
        // directly.
        const qlonglong number = isText ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        // Signed 16- or 32-bit bounds: SmallInt takes -32768 to 32767, Integer -2147483648 to
        // 2147483647.
        const qlonglong limit = field.type == FieldType::SmallInt ? 32767 : 2147483647LL;
        if (!ok) refuse(field, text, QStringLiteral("tamsayı değil"));
        if (number > limit || number < -limit - 1)
            refuse(field, text, QStringLiteral("sayı çok büyük"));
        return number;
    }
    case FieldType::Money: {
        if (isText && text.trimmed().isEmpty()) return {};
        // Example: "12,5" gives 125000 units and is kept as the text "12.5", not as a double.
        const std::optional<qint64> units = moneyUnits(value);
        if (!units) refuse(field, text, QStringLiteral("dört ondalıklı bir tutar değil"));
        return moneyText(*units);
    }
    case FieldType::Float: {
        if (isText && text.trimmed().isEmpty()) return {};
        bool ok = false;
        double number = value.toDouble(&ok);
        if (isText && !ok) number = QString(text.trimmed()).replace(',', '.').toDouble(&ok);
        if (!ok) refuse(field, text, QStringLiteral("sayı değil"));
        return number;
    }
    case FieldType::DateTime: {
        // A bare date becomes midnight of that day; a date-time passes through unchanged.
        if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
        if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
        if (text.trimmed().isEmpty()) return {};
        const QDateTime parsed = parseDate(text.trimmed());
        if (!parsed.isValid()) refuse(field, text, QStringLiteral("tarih değil"));
        return parsed;
    }
    }
    return value;
}

QVariant fromDatabase(FieldType type, const QVariant& raw, Connection::Engine engine) {
    if (!raw.isValid() || raw.isNull()) return {};
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return raw.toLongLong();
    case FieldType::Money: {
        // SQLite's integers are ten-thousandths; anything else is an amount as it reads.
        const bool scaled = engine == Connection::Engine::SQLite &&
                            (raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Int);
        // Example: the SQLite integer 123456 becomes "12.3456", and the PostgreSQL text "12.3400"
        // goes through moneyUnits to "12.34". Unreadable text becomes null, not an error.
        const std::optional<qint64> units =
            scaled ? std::optional<qint64>(raw.toLongLong()) : moneyUnits(raw);
        return units ? QVariant(moneyText(*units)) : QVariant();
    }
    case FieldType::Float:
        return raw.toDouble();
    case FieldType::DateTime:
        if (raw.typeId() == QMetaType::QDateTime) return raw.toDateTime();
        if (raw.typeId() == QMetaType::QDate) return QDateTime(raw.toDate(), QTime(0, 0));
        // Anything that is not a date value is parsed as text; unreadable text yields an invalid
        // QDateTime.
        return parseDate(raw.toString());
    case FieldType::Text:
    case FieldType::Memo:
        return raw.toString();
    }
    return raw;
}

QVariant toDatabase(FieldType type, const QVariant& value, Connection::Engine engine) {
    // The null carries the string type rather than being an untyped invalid variant.
    if (!value.isValid() || value.isNull()) return QVariant(QMetaType::fromType<QString>());
    // Any date type that comes in is written in the stored form.
    if (type == FieldType::DateTime) return value.toDateTime().toString(kStoredDate);
    if (type == FieldType::Money) {
        const std::optional<qint64> units = moneyUnits(value);
        if (!units) return value; // the engine refuses it with its own words
        // SQLite gets the integer of ten-thousandths (12.5 -> 125000); other engines get the
        // decimal text.
        if (engine == Connection::Engine::SQLite) return *units;
        return moneyText(*units);
    }
    return value;
}

std::optional<qint64> moneyUnits(const QVariant& value) {
    // A tenth of qint64's range leaves headroom. Whole amounts past kLimit / kMoneyScale, about
    // 9.2e13, are refused, so multiplying by kMoneyScale cannot overflow.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 10;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qint64 whole = value.toLongLong();
        if (whole > kLimit / kMoneyScale || whole < -kLimit / kMoneyScale) return {};
        return whole * kMoneyScale;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // A double from program code: the nearest amount with four decimals.
        const double scaled = std::round(value.toDouble() * double(kMoneyScale));
        // Infinity, NaN and out-of-range magnitudes are refused. Example: 0.1 + 0.2 scales to
        // 3000.0000000000005, which rounds to 3000, that is 0.3.
        if (!std::isfinite(scaled) || std::abs(scaled) > double(kLimit)) return {};
        return qint64(scaled);
    }
    default:
        break;
    }
    // Every other type, QString included, is read as decimal text.
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const bool negative = text.startsWith(QLatin1Char('-'));
    // At most one leading sign is removed; a second sign stays and fails the digit check.
    if (negative || text.startsWith(QLatin1Char('+'))) text.remove(0, 1);
    const QString whole = text.section(QLatin1Char('.'), 0, 0);
    // section from 1 keeps everything after the first dot, so a second dot stays and the dot count
    // below refuses it.
    QString fraction = text.section(QLatin1Char('.'), 1);
    // PostgreSQL writes NUMERIC(19,4) with all four places: "12.3400".
    while (fraction.size() > 4 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // onlyDigits is true for empty text, so "5", "5." and ".5" pass, while a lone "." or "-" is
    // refused. More than fifteen whole digits are refused before toLongLong runs.
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > 4 ||
        text.count(QLatin1Char('.')) > 1 || !onlyDigits(whole) || !onlyDigits(fraction) ||
        whole.size() > 15 || whole.toLongLong() >= kLimit / kMoneyScale)
        return {};
    // Worked example: "12,34" gives whole 12 and fraction "3400", so 12 * 10000 + 3400 = 123400.
    const qint64 units =
        whole.toLongLong() * kMoneyScale + fraction.leftJustified(4, QLatin1Char('0')).toLongLong();
    return negative ? -units : units;
}

QString moneyText(qint64 units) {
    const QString sign = units < 0 ? QStringLiteral("-") : QString();
    // The magnitude is taken in unsigned arithmetic, so even the most negative qint64 has one.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    QString text = sign + QString::number(magnitude / kMoneyScale);
    QString fraction = QString::number(magnitude % kMoneyScale).rightJustified(4, QLatin1Char('0'));
    // Trailing zeros go: -1000 gives "-0" with fraction "1000" chopped to "1", that is "-0.1".
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
    return text;
}

QVariant sortValue(FieldType type, const QVariant& value) {
    // Nulls become 0 or empty text, the same values sortExpression's COALESCE gives in SQL, so a
    // key read from a row compares like the column.
    if (isNumeric(type)) return value.isNull() ? QVariant(0) : value;
    if (type == FieldType::DateTime)
        return value.isNull() ? QString() : value.toDateTime().toString(kStoredDate);
    return value.isNull() ? QString() : value.toString();
}

QString sortExpression(const FieldDef& field) {
    const QString column = quoteName(field.name);
    // The column is quoted through quoteName. Numbers coalesce to 0, dates are cast to text, and
    // everything else coalesces to ''.
    if (isNumeric(field.type)) return QStringLiteral("COALESCE(%1, 0)").arg(column);
    if (field.type == FieldType::DateTime)
        return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(column);
    return QStringLiteral("COALESCE(%1, '')").arg(column);
}

QString turkishUpper(const QString& text) {
    // Built once; under the Turkish locale toUpper maps i to İ and ı to I.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}

namespace {
// The Turkish letters the fold replaces before UPPER, which changes ASCII letters only.
const std::pair<char16_t, char16_t> kTurkishFold[] = {{u'i', u'İ'}, {u'ı', u'I'}, {u'ç', u'Ç'},
                                                      {u'ğ', u'Ğ'}, {u'ö', u'Ö'}, {u'ş', u'Ş'},
                                                      {u'ü', u'Ü'}};

// One letter as foldExpression folds it.
QChar foldLetter(QChar c) {
    // The Turkish table is checked first, so ASCII 'i' folds to 'İ', not to 'I'. Other ASCII
    // lower-case letters shift to upper case; everything else, capitals included, stays.
    for (const auto& [lower, upper] : kTurkishFold)
        if (c == QChar(lower)) return QChar(upper);
    if (c >= u'a' && c <= u'z') return QChar(c.unicode() - u'a' + u'A');
    return c;
}
} // namespace

QString foldExpression(const QString& sql) {
    QString folded = sql;
    // Each pair wraps the expression in one more REPLACE, seven deep, innermost first. Example:
    // 'ırmak' becomes 'Irmak', and UPPER then gives 'IRMAK'.
    for (const auto& [lower, upper] : kTurkishFold)
        folded = QStringLiteral("REPLACE(%1, '%2', '%3')")
                     .arg(folded, QString(QChar(lower)), QString(QChar(upper)));
    // UPPER runs last, when no Turkish lower-case letter is left for it.
    return QStringLiteral("UPPER(%1)").arg(folded);
}

QString foldedPrefixPattern(const QString& prefix) {
    QString pattern;
    for (const QChar typed : prefix) {
        // Example: typed 'i' folds to 'İ' and gives '[İi]'; typed 'I' or 'ı' gives '[Iı]', since
        // ASCII 'i' folds elsewhere; typed 'a' gives '[Aa]'.
        const QChar folded = foldLetter(typed);
        // Every letter that folds to `folded`: itself, its ASCII lower case, a Turkish one.
        QString letters(folded);
        // For a non-letter this subtraction yields an unrelated character. The check below admits
        // a candidate only when it folds back to `folded`, and skips one already present ('ç'
        // arrives both this way and from the table).
        QList<QChar> candidates{QChar(folded.unicode() - u'A' + u'a')};
        for (const auto& pair : kTurkishFold)
            candidates << QChar(pair.first);
        for (const QChar c : candidates)
            if (c != folded && foldLetter(c) == folded && !letters.contains(c)) letters += c;
        // A class holds the letters, and the pattern's own signs as plain signs.
        if (letters.size() > 1 || QStringLiteral("*?[]").contains(folded))
            pattern += QLatin1Char('[') + letters + QLatin1Char(']');
        else
            pattern += letters;
    }
    // The trailing '*' lets any text follow the prefix; an empty prefix gives '*', which matches
    // everything.
    return pattern + QLatin1Char('*');
}
} // namespace FieldCodec

// Only ASCII 0 to 9 count, not the digits of other scripts. moneyUnits relies on empty text
// passing.
bool FieldCodec::onlyDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString FieldCodec::withoutLeadingBlanks(const QString& text) {
    // isSpace also counts tabs and line breaks as blanks; trailing blanks are kept.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}
