/*
 * Sets up the interval log screen over the table KartTartiSuresi, searched by card id with up to 8
 * characters and showing the card id, plate, date and time.
 */
#include "TFormSureList.h"

#include "platform/Dataset.h"
#include "platform/FieldCodec.h"

namespace {
const QString kKartID = QStringLiteral("KartID");
}

TFormSureList::TFormSureList(TDM& dm, QWidget* parent)
    : IntervalLogScreen(
          dm,
          {"FormSureList",
           QStringLiteral("Kart Okuma Süresi Yönetim Ekranı"),
           QStringLiteral("KartTartiSuresi"),
           kKartID,
           QStringLiteral("KartID"),
           // As long as the longest card id.
           8,
           {kKartID, QStringLiteral("Plaka"), QStringLiteral("Tarih"), QStringLiteral("Saat")}},
          parent) {}

// A search with anything but digits is refused with the message.
QString TFormSureList::searchRefusal(const QString& text) const {
    return FieldCodec::onlyDigits(text) ? QString() : QStringLiteral("Sadece rakam giriniz!!!");
}

// toLongLong turns the text into the stored number, so "00123" finds card 123.
bool TFormSureList::locate(const QString& text) {
    // The log keeps a card id as its number.
    return log().locate(kKartID, text.toLongLong());
}
