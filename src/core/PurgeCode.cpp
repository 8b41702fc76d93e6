#include "PurgeCode.h"

#include "platform/SiteSettings.h"

#include <QMessageAuthenticationCode>

namespace PurgeCode {
namespace {
QByteArray serviceKey() {
    return SiteSettings::value(QStringLiteral("service/key"), QLatin1String(kDefaultKey)).toUtf8();
}
} // namespace

QString at(const QDateTime& when) {
    const QByteArray message = when.toString(QStringLiteral("yyyyMMddHH")).toLatin1();
    const QByteArray mac =
        QMessageAuthenticationCode::hash(message, serviceKey(), QCryptographicHash::Sha256);
    // The first four bytes as an unsigned number, its last eight decimal digits.
    quint32 number = 0;
    for (int i = 0; i < 4; ++i)
        number = (number << 8) | quint8(mac[i]);
    return QStringLiteral("%1").arg(number % 100000000u, 8, 10, QLatin1Char('0'));
}

bool matches(const QString& typed, const QDateTime& when) {
    return typed == at(when);
}
} // namespace PurgeCode
