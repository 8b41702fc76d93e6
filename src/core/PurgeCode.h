#pragma once

#include <QDateTime>
#include <QString>

// The code that unlocks the deletion of every weighing record. It is derived from today's date
// and the current hour under the site's service key ([service] key in tarti.ini), so it
// changes every hour and cannot be worked out from the program alone: eight digits cut from
// HMAC-SHA-256 over "yyyyMMddHH".
namespace PurgeCode {
// The service key when the site sets none.
inline constexpr const char* kDefaultKey = "tarti-servis";

// The eight digits valid in the hour of `when`.
QString at(const QDateTime& when);
// Whether `typed` is the code of the hour of `when`.
bool matches(const QString& typed, const QDateTime& when);
} // namespace PurgeCode
