#include "Clock.h"

#include <optional>

#ifdef Q_OS_UNIX
#include <cstdlib>
#include <ctime>
#endif

namespace {
#ifdef Q_OS_UNIX
// Every local date read from the database goes through the C library's time-zone code. With
// TZ unset it looks at /etc/localtime again on each call (a file-system look-up per date):
// reading a page of weighings spent most of its time there. Naming the zone file once keeps
// the same zone and reads it once.
const bool timeZoneNamed = [] {
    if (!std::getenv("TZ")) setenv("TZ", ":/etc/localtime", 0);
    tzset();
    return true;
}();
#endif

std::optional<QDateTime>& fixedTime() {
    static std::optional<QDateTime> fixed;
    return fixed;
}
} // namespace

namespace Clock {
QDateTime now() {
    return fixedTime() ? *fixedTime() : QDateTime::currentDateTime();
}
QString timeText() {
    return now().time().toString(QStringLiteral("HH:mm:ss"));
}
void setFixed(const QDateTime& at) {
    fixedTime() = at;
}
void advance(qint64 msecs) {
    if (fixedTime()) *fixedTime() = fixedTime()->addMSecs(msecs);
}
void release() {
    fixedTime().reset();
}
} // namespace Clock
