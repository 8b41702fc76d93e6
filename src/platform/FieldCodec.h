#pragma once

#include "Connection.h"
#include "Schema.h"

#include <QVariant>
#include <optional>

// Conversions between what a screen writes, what the database stores and what a field reads.
//
// Money (a fee) is exact: a decimal with four places, never a binary double, so 0.1 + 0.2 is
// 0.3 in lists and report totals. The program holds a money value as its shortest decimal
// text with a "." ("12.3456", "12.5", "5", "-0.1"): text() shows it as it is and
// toDouble() still works where a screen only formats it. Stored values:
// - SQLite: an integer of ten-thousandths (12.3456 -> 123456), so SUM adds integers;
// - PostgreSQL: NUMERIC(19,4), bound and read as decimal text (the connection reads NUMERIC
//   as text, not as double).
namespace FieldCodec {
// A value written by the program, converted to the field's type; throws PlatformError for
// text that is no number or date, or that is longer than the field.
// Text fields never take control characters (a pasted line break or tab, a scanner's escape
// sequence), and a capitals field is kept in Turkish capitals, whatever wrote the value.
QVariant fromUser(const FieldDef& field, const QVariant& value);
// The text without terminal escape sequences and control characters.
QString withoutControls(const QString& text);
// A value read from the database, as the field's type (null stays null).
QVariant fromDatabase(FieldType type, const QVariant& raw, Connection::Engine engine);
// A value bound into SQL: dates as "yyyy-MM-dd HH:mm:ss" text, which both engines take;
// money as each engine stores it.
QVariant toDatabase(FieldType type, const QVariant& value, Connection::Engine engine);

// Money in ten-thousandths: decimal text ("12,5" and "12.5" alike; at most four decimals),
// a whole number or a double (rounded to four decimals). Empty when it is no amount or
// out of range.
std::optional<qint64> moneyUnits(const QVariant& value);
// Ten-thousandths as the program's money text: "123456" -> "12.3456", 50000 -> "5".
QString moneyText(qint64 units);
// The factor between a money value and its stored SQLite integer.
inline constexpr qint64 kMoneyScale = 10000;
// The sort value of a field: nulls sort as 0 or "" so keyset paging never meets a null.
QVariant sortValue(FieldType type, const QVariant& value);
QString sortExpression(const FieldDef& field);
// Turkish case folding in SQL (i/İ, ı/I and the other Turkish letters), same on both engines.
QString foldExpression(const QString& sqlExpression);
// A GLOB pattern (SQLite) matching exactly the texts whose folded form begins with the folded
// `prefix`: each letter becomes the class of the letters that fold to the same one ("[İi]").
QString foldedPrefixPattern(const QString& prefix);
bool isNumeric(FieldType type);
// Upper case by Turkish rules: i -> İ, ı -> I.
QString turkishUpper(const QString& text);
// Every character one of "0123456789" (true for empty text).
bool onlyDigits(const QString& text);
// The text without its leading blanks: what a search field holds for the operator.
QString withoutLeadingBlanks(const QString& text);
} // namespace FieldCodec
