#pragma once

#include <QDateTime>
#include <QString>

// The code that unlocks the deletion of every weighing record: the service staff's derived
// code (ServiceCode) without a challenge, so it holds for one hour of one date and cannot be
// worked out without the site's [service] key. Staff compute it with tarti-servicecode
// without --challenge.
namespace PurgeCode {
// The eight digits valid in the hour of `when`.
QString at(const QDateTime& when);
// Whether `typed` is the code of the hour of `when`.
bool matches(const QString& typed, const QDateTime& when);
} // namespace PurgeCode
