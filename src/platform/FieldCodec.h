#pragma once

#include "Connection.h"
#include "Schema.h"

#include <QVariant>

// Conversions between what a screen writes, what the database stores and what a field reads.
namespace FieldCodec {
// A value written by the program, converted to the field's type; throws PlatformError for
// text that is no number or date, or that is longer than the field.
QVariant fromUser(const FieldDef& field, const QVariant& value);
// A value read from the database, as the field's type (null stays null).
QVariant fromDatabase(FieldType type, const QVariant& raw);
// A value bound into SQL: dates as "yyyy-MM-dd HH:mm:ss" text, which both engines take.
QVariant toDatabase(FieldType type, const QVariant& value);
// The sort value of a field: nulls sort as 0 or "" so keyset paging never meets a null.
QVariant sortValue(FieldType type, const QVariant& value);
QString sortExpression(const FieldDef& field);
// Turkish case folding in SQL (i/İ, ı/I and the other Turkish letters), same on both engines.
QString foldExpression(const QString& sqlExpression);
bool isNumeric(FieldType type);
// Upper case by Turkish rules: i -> İ, ı -> I.
QString turkishUpper(const QString& text);
// Every character one of "0123456789" (true for empty text).
bool onlyDigits(const QString& text);
} // namespace FieldCodec
