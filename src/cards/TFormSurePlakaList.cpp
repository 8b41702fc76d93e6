/*
 * Sets up the interval log screen over the table PlakaTartiSuresi, searched by plate with up to 10
 * characters and showing the plate, card id, date and time.
 */
#include "TFormSurePlakaList.h"

#include "platform/Dataset.h"

namespace {
const QString kPlaka = QStringLiteral("Plaka");
}

TFormSurePlakaList::TFormSurePlakaList(TDM& dm, QWidget* parent)
    : IntervalLogScreen(
          dm,
          {"FormSurePlakaList",
           QStringLiteral("Plaka Okuma Süresi Yönetim Ekranı"),
           QStringLiteral("PlakaTartiSuresi"),
           kPlaka,
           QStringLiteral("Plaka"),
           10,
           {kPlaka, QStringLiteral("KartID"), QStringLiteral("Tarih"), QStringLiteral("Saat")}},
          parent) {}

// A plate matches whatever its case; the text is passed on as typed.
bool TFormSurePlakaList::locate(const QString& text) {
    return log().locate(kPlaka, text, Dataset::CaseInsensitive);
}
