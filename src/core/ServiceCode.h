#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The codes that unlock the service staff's functions. A derived code is an HMAC-SHA-256 of a
// challenge, the hour and the date under the site's service key, cut to eight digits: it
// changes with every challenge and every hour, and without the key it cannot be worked out,
// not even from the program. Service staff compute it with tarti-servicecode.
namespace ServiceCode {

// Six decimal digits drawn from the system's random source.
QString newChallenge();

// The eight-digit code for `challenge` (may be empty where a screen shows none) in the hour
// of `at`, under `key`.
QString derived(const QByteArray& key, const QString& challenge, const QDateTime& at);

// What a typed code is before it is compared: too short (two characters or fewer), holding
// something other than the digits 0-9, or digits only.
enum class Typed { TooShort, NotDigits, Digits };
Typed check(const QString& typed);
// The refusal for a typed code that is not Digits ("UYARI", error icon).
QString refusal(Typed typed);
// The refusal of a code that matches nothing.
inline const QString wrongCode = QStringLiteral("Hatalı Kod Girdiniz!!!");

// What a code typed at the settings screen's lock opens. The fixed codes and the key come
// from the site settings.
enum class Unlock {
    Nothing,
    SerialSettings,   // the derived code: the serial settings group, until the screen closes
    ManualCorrection, // the weighing list's manual correction mode
    WeighingSource,   // the weighing source group, until the screen closes
    ArchiveTransfer,  // the archive transfer button, until the program ends
};
Unlock settingsLock(const QString& typed, const QString& challenge, const QDateTime& at);

} // namespace ServiceCode
