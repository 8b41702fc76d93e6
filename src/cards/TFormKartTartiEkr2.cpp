/*
 * Sets up the shared card weighing screen for the full-and-empty mode, with four parameters: the
 * repeat interval, the net and weight minimums in kg, and the message time. It adds a button for
 * the plate interval log, puts the two minimums into the cycle parameters and counts the plate log
 * among its log screens.
 */
#include "TFormKartTartiEkr2.h"

#include "TFormSurePlakaList.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/ScreenLook.h"
#include "platform/ui/ScreenRegistry.h"

#include <QPushButton>

namespace {
// The two tonnage rows share their messages; only the message time refuses zero.
CardWeighingScreen::Layout screenLayout() {
    const QString tonnageEmpty = QStringLiteral("Tonaj Kontrol Kısmına Bir Değer Giriniz!!!");
    const QString tonnageDigits = QStringLiteral("Tonaj Kontrol Kısmına Sadece rakam giriniz!!!");
    return {
        .objectName = "FormKartTartiEkr2",
        .caption = QStringLiteral("Kartlı Tartım Ekranı ( DOLU - BOŞ )"),
        .mode = CardCycle::Mode::FullEmpty,
        .logListCaption = QStringLiteral("Süre Listesi KartID"),
        .parameters = {
            {"EditKartSure", QStringLiteral("Tekrar Kart Okuma Süresi"), QStringLiteral("dk"), 2,
             QStringLiteral("2"), QStringLiteral("Kart Okuma Süresi Kısmına Bir Değer Giriniz!!!"),
             QStringLiteral("Kart Okuma Süresi Kısmına Sadece rakam giriniz!!!")},
            {"EditTonajKontrolNet", QStringLiteral("Tonaj Kontrol Net"), QStringLiteral("kg"), 5,
             QStringLiteral("10000"), tonnageEmpty, tonnageDigits},
            {"EditTonajKontrolTarti", QStringLiteral("Tonaj Kontrol Tartı"), QStringLiteral("kg"),
             5, QStringLiteral("10000"), tonnageEmpty, tonnageDigits},
            {"EditMesajSure", QStringLiteral("Bilgi Mesajı Süresi"), QStringLiteral("sn"), 1,
             QStringLiteral("4"), QStringLiteral("Mesaj Süresi Kısmına Bir Değer Giriniz!!!"),
             QStringLiteral("Mesaj Süresi Kısmına Sadece rakam giriniz!!!"),
             QStringLiteral("Mesaj Süresi Sıfır Olamaz!!!")}}};
}
} // namespace

TFormKartTartiEkr2::TFormKartTartiEkr2(TDM& dm, Indicators& indicators, QWidget* parent)
    : CardWeighingScreen(dm, indicators, screenLayout(), parent) {
    // The plate log button is added beside the base screen's own log button through addLogButton.
    BitBtnSurePlakaList =
        ScreenLook::button(this, "BitBtnSurePlakaList", QStringLiteral("Süre Listesi Plaka"));
    addLogButton(BitBtnSurePlakaList);
    HandlerKit::connect(BitBtnSurePlakaList, &QPushButton::clicked, this,
                        &TFormKartTartiEkr2::BitBtnSurePlakaListClick);
}

// Starts from the base parameters and adds the two minimums: the value in EditTonajKontrolTarti
// becomes minWeight and the value in EditTonajKontrolNet becomes minNet.
CardCycle::Parameters TFormKartTartiEkr2::cycleParameters() const {
    CardCycle::Parameters p = CardWeighingScreen::cycleParameters();
    p.minWeight = parameter("EditTonajKontrolTarti");
    p.minNet = parameter("EditTonajKontrolNet");
    return p;
}

// The plate log joins the log screens the base screen already handles.
QList<QWidget*> TFormKartTartiEkr2::logScreens() const {
    return CardWeighingScreen::logScreens() << ScreenRegistry::find<TFormSurePlakaList>();
}

// Opens the plate interval log through showLog.
void TFormKartTartiEkr2::BitBtnSurePlakaListClick() {
    showLog(ScreenRegistry::find<TFormSurePlakaList>());
}
