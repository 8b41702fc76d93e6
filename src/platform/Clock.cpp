#include "Clock.h"

#include <optional>

namespace {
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
