/*
 * Sets up the shared card weighing screen for the stored-tare mode: its object name, caption, log
 * list caption and two parameters. These are the repeat read interval in minutes (default 5) and
 * the information message time in seconds (default 4, zero refused).
 */
#include "TFormKartTartiEkr.h"

namespace {
// Each parameter gives an object name, caption, unit, length, default text and then the messages
// for empty input, non-digit input and, for the message time only, zero.
CardWeighingScreen::Layout screenLayout() {
    const QString digitsOnly = QStringLiteral("Sadece rakam giriniz!!!");
    return {.objectName = "FormKartTartiEkr",
            .caption = QStringLiteral("Kartlı Tartım Ekranı ( DARALI )"),
            .mode = CardCycle::Mode::StoredTare,
            .logListCaption = QStringLiteral("Süre Listesi"),
            .parameters = {
                {"EditKartSure", QStringLiteral("Tekrar Kart Okuma Süresi"), QStringLiteral("dk"),
                 2, QStringLiteral("5"),
                 QStringLiteral("Kart Okuma Süresi Kısmına Bir Değer Giriniz!!!"), digitsOnly},
                {"EditMesajSure", QStringLiteral("Bilgi Mesajı Süresi"), QStringLiteral("sn"), 1,
                 QStringLiteral("4"), QStringLiteral("Mesaj Süresi Kısmına Bir Değer Giriniz!!!"),
                 digitsOnly, QStringLiteral("Mesaj Süresi Sıfır Olamaz!!!")}}};
}
} // namespace

TFormKartTartiEkr::TFormKartTartiEkr(TDM& dm, Indicators& indicators, QWidget* parent)
    : CardWeighingScreen(dm, indicators, screenLayout(), parent) {}
