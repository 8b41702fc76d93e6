#include "ServiceCode.h"

#include "platform/FieldCodec.h"
#include "platform/SiteSettings.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace ServiceCode {

QString newChallenge() {
    // One generator for all six digits: a generator seeded again before each digit from a
    // clock that has not moved gives the same digit six times.
    QString digits;
    for (int i = 0; i < 6; ++i)
        digits.append(QChar(u'0' + QRandomGenerator::system()->bounded(10)));
    return digits;
}

QString derived(const QByteArray& key, const QString& challenge, const QDateTime& at) {
    const QString message = QStringLiteral("%1|%2|%3")
                                .arg(challenge, at.toString(QStringLiteral("HH")),
                                     at.toString(QStringLiteral("yyyy-MM-dd")));
    const QByteArray mac =
        QMessageAuthenticationCode::hash(message.toUtf8(), key, QCryptographicHash::Sha256);
    // Dynamic truncation as one-time passwords do it: four bytes at an offset the hash
    // itself chooses, the sign bit dropped, the last eight decimal digits kept.
    const int offset = mac.at(mac.size() - 1) & 0x0f;
    const quint32 bits =
        (quint32(quint8(mac.at(offset))) & 0x7f) << 24 | quint32(quint8(mac.at(offset + 1))) << 16 |
        quint32(quint8(mac.at(offset + 2))) << 8 | quint32(quint8(mac.at(offset + 3)));
    return QStringLiteral("%1").arg(bits % 100000000u, 8, 10, QLatin1Char('0'));
}

Typed check(const QString& typed) {
    if (typed.size() <= 2) return Typed::TooShort;
    return FieldCodec::onlyDigits(typed) ? Typed::Digits : Typed::NotDigits;
}

QString refusal(Typed typed) {
    switch (typed) {
    case Typed::TooShort:
        return QStringLiteral("Eksik Rakam Giriniz!!!");
    case Typed::NotDigits:
        return QStringLiteral("Sadece Rakam Giriniz!!!");
    case Typed::Digits:
        break;
    }
    return {};
}

Unlock settingsLock(const QString& typed, const QString& challenge, const QDateTime& at) {
    if (check(typed) != Typed::Digits) return Unlock::Nothing;
    if (typed == derived(SiteSettings::serviceKey().toUtf8(), challenge, at))
        return Unlock::SerialSettings;
    if (typed == SiteSettings::manualCorrectionCode()) return Unlock::ManualCorrection;
    if (typed == SiteSettings::weighingSourceCode()) return Unlock::WeighingSource;
    if (typed == SiteSettings::archiveTransferCode()) return Unlock::ArchiveTransfer;
    return Unlock::Nothing;
}

} // namespace ServiceCode
