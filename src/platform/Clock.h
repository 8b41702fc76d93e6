#pragma once

#include <QDateTime>

// The one source of "now" for the whole program, so tests can set and advance time.
namespace Clock {
QDateTime now();
inline QDate today() {
    return now().date();
}
// HH:MM:SS of now; the stored times of day are its first five characters.
QString timeText();

// Test hooks: a fixed time that stays until advanced or released.
void setFixed(const QDateTime& at);
void advance(qint64 msecs);
void release();
} // namespace Clock
