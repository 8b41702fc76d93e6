// The main menu: every other screen is opened from here.
#include "TAnaForm.h"

#include "platform/ui/HandlerGuard.h"
#include "data/TDM.h"
#include "platform/DataRoot.h"
#include "platform/ui/Messages.h"

#include <QMenuBar>

namespace {
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Action"));
    return menu;
}

template <typename Slot>
QAction* addEntry(QMenu* menu, const char* name, const QString& text, TAnaForm* form, Slot slot) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, form, slot);
    return action;
}
} // namespace

void TAnaForm::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    Tarti1 = addMenu(bar, "Tarti1", QStringLiteral("Tartı"));
    MenuTartiListesi = addEntry(Tarti1, "MenuTartiListesi", QStringLiteral("Tartım İşlemleri"),
                                this, &TAnaForm::MenuTartiListesiClick);
    MenuDaralar = addEntry(Tarti1, "MenuDaralar", QStringLiteral("Dara İşlemleri"), this,
                           &TAnaForm::MenuDaralarClick);
    DoyaTemizleme1 = addEntry(Tarti1, "DoyaTemizleme1", QStringLiteral("Dosya Temizleme"), this,
                              &TAnaForm::DoyaTemizleme1Click);

    Kayit1 = addMenu(bar, "Kayit1", QStringLiteral("Kayıt"));
    FirmaIslem = addEntry(Kayit1, "FirmaIslem", QStringLiteral("Firma İşlemleri"), this,
                          &TAnaForm::FirmaIslemClick);
    MamulIslem = addEntry(Kayit1, "MamulIslem", QStringLiteral("Mamül İşlemleri"), this,
                          &TAnaForm::MamulIslemClick);

    Rapor1 = addMenu(bar, "Rapor1", QStringLiteral("Rapor"));
    MenuRaporlar = addEntry(Rapor1, "MenuRaporlar", QStringLiteral("Raporlar"), this,
                            &TAnaForm::MenuRaporlarClick);

    Ayarlar1 = addMenu(bar, "Ayarlar1", QStringLiteral("Ayarlar"));
    MenuGenAyar = addEntry(Ayarlar1, "MenuGenAyar", QStringLiteral("Genel Ayarlar"), this,
                           &TAnaForm::MenuGenAyarClick);
    DataSource = addEntry(Ayarlar1, "DataSource", QStringLiteral("Veri Yolu Tanımlama"), this,
                          &TAnaForm::DataSourceClick);

    Dizayn1 = addMenu(bar, "Dizayn1", QStringLiteral("Dizayn"));
    FiDizayn1 =
        addEntry(Dizayn1, "FiDizayn1", QStringLiteral("Fiş"), this, &TAnaForm::FiDizayn1Click);
    IrsaliyeDizayn1 = addEntry(Dizayn1, "IrsaliyeDizayn1", QStringLiteral("İrsaliye"), this,
                               &TAnaForm::IrsaliyeDizayn1Click);

    // The card system is built in but its menu is not offered; nothing shows it.
    KartliSistem = addMenu(bar, "KartliSistem", QStringLiteral("Kartlı Sistem"));
    KartliSistem->menuAction()->setVisible(false);
    KartliTBasla =
        addEntry(KartliSistem, "KartliTBasla", QStringLiteral("Tartıma Başla ( Daralı )"), this,
                 &TAnaForm::KartliTBaslaClick);
    KartliTBasla->setVisible(false);
    KartliTBasla->setEnabled(false);
    KartliTBasla2 =
        addEntry(KartliSistem, "KartliTBasla2", QStringLiteral("Tartıma Başla ( Boş - Dolu )"),
                 this, &TAnaForm::KartliTBasla2Click);
    KartTanmla = addEntry(KartliSistem, "KartTanmla", QStringLiteral("Kart Tanımlama"), this,
                          &TAnaForm::KartTanmlaClick);
    KartNoOku1 = addEntry(KartliSistem, "KartNoOku1", QStringLiteral("Kart Okuyucu Ayarlar"), this,
                          &TAnaForm::KartNoOku1Click);

    Yardim1 = addMenu(bar, "Yardim1", QStringLiteral("Yardım"));
    Hakknda1 = addEntry(Yardim1, "Hakknda1", QStringLiteral("Kullanma klavuzu"), this,
                        &TAnaForm::Hakknda1Click);
}

void TAnaForm::setMenusEnabled(bool enabled) {
    for (QAction* entry :
         {MenuTartiListesi, DoyaTemizleme1, MenuGenAyar, MenuRaporlar, MenuDaralar, FiDizayn1,
          IrsaliyeDizayn1, KartliTBasla, KartTanmla, KartNoOku1, DataSource})
        entry->setEnabled(enabled);
}

void TAnaForm::MenuTartiListesiClick() {
    openScreen(QStringLiteral("TFormTartiList"));
}

void TAnaForm::MenuDaralarClick() {
    openScreen(QStringLiteral("TFormDara"));
}

void TAnaForm::DoyaTemizleme1Click() {
    openScreen(QStringLiteral("TFormTemizle"));
}

void TAnaForm::FirmaIslemClick() {
    openScreen(QStringLiteral("TFormFirma"));
}

void TAnaForm::MamulIslemClick() {
    openScreen(QStringLiteral("TFormMamul"));
}

void TAnaForm::MenuRaporlarClick() {
    openScreen(QStringLiteral("TFrmRapor"));
}

void TAnaForm::MenuGenAyarClick() {
    openScreen(QStringLiteral("TFormGenAyar"));
}

void TAnaForm::FiDizayn1Click() {
    if (designTemplate)
        runHandler([this] { designTemplate(DataRoot::reportDir() + "/kantarfisi.fr3"); });
}

void TAnaForm::IrsaliyeDizayn1Click() {
    if (designTemplate)
        runHandler([this] { designTemplate(DataRoot::reportDir() + "/kantarirsaliye.fr3"); });
}

void TAnaForm::openCardWeighing(const QString& className) {
    runHandler([&] {
        if (dataModule.dataset(QStringLiteral("KartSayi")).integer(QStringLiteral("KartSayi")) ==
            0) {
            Messages::info(QStringLiteral("Kart Sayısı Sıfır Olarak Tanımlı!!!"), this);
            return;
        }
        openScreen(className);
    });
}

void TAnaForm::KartliTBaslaClick() {
    openCardWeighing(QStringLiteral("TFormKartTartiEkr"));
}

void TAnaForm::KartliTBasla2Click() {
    openCardWeighing(QStringLiteral("TFormKartTartiEkr2"));
}

void TAnaForm::KartTanmlaClick() {
    openScreen(QStringLiteral("TFormKartTan"));
}

void TAnaForm::KartNoOku1Click() {
    openScreen(QStringLiteral("TFormKartNo"));
}

void TAnaForm::Hakknda1Click() {
    // The user's guide entry has never opened anything.
}
