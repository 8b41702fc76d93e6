// The main menu: every other screen is opened from here.
#include "TAnaForm.h"

#include "cards/TFormKartNo.h"
#include "cards/TFormKartTan.h"
#include "cards/TFormKartTartiEkr.h"
#include "cards/TFormKartTartiEkr2.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "masterdata/TFormFirma.h"
#include "masterdata/TFormMamul.h"
#include "platform/DataRoot.h"
#include "platform/SiteSettings.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "reports/TFrmRapor.h"
#include "settings/TFormGenAyar.h"
#include "settings/TFormTemizle.h"
#include "weighing/TFormDara.h"
#include "weighing/TFormTartiList.h"

#include <QDesktopServices>
#include <QMenuBar>
#include <QUrl>

namespace {
// Creates a top-level menu with the given title and gives both the menu and its bar action object
// names. The action gets the menu's name plus "Action", so "Tarti1" yields a menu "Tarti1" and an
// action "Tarti1Action", and each can be found by name.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Action"));
    return menu;
}

// Appends one entry to a menu, names it, and routes its triggered signal to the given member
// handler through HandlerKit. It returns the action so that buildMenu can keep the entries that
// must later be switched on and off.
QAction* addEntry(QMenu* menu, const char* name, const QString& text, TAnaForm* form,
                  void (TAnaForm::*handler)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    HandlerKit::connect(action, &QAction::triggered, form, handler);
    return action;
}
} // namespace

// Builds the whole bar in display order: Tartı, Kayıt, Rapor, Ayarlar, Dizayn, Kartlı Sistem,
// Yardım. Only the entries kept in locals end up in switchedMenuEntries. Firma, Mamül, the second
// card start entry and the guide entry are not collected, so setMenusEnabled never touches them
// and they stay usable while a weighing is being entered.
void TAnaForm::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* Tarti1 = addMenu(bar, "Tarti1", QStringLiteral("Tartı"));
    QAction* MenuTartiListesi =
        addEntry(Tarti1, "MenuTartiListesi", QStringLiteral("Tartım İşlemleri"), this,
                 &TAnaForm::MenuTartiListesiClick);
    QAction* MenuDaralar = addEntry(Tarti1, "MenuDaralar", QStringLiteral("Dara İşlemleri"), this,
                                    &TAnaForm::MenuDaralarClick);
    QAction* DoyaTemizleme1 = addEntry(Tarti1, "DoyaTemizleme1", QStringLiteral("Dosya Temizleme"),
                                       this, &TAnaForm::openRecordPurge);

    QMenu* Kayit1 = addMenu(bar, "Kayit1", QStringLiteral("Kayıt"));
    addEntry(Kayit1, "FirmaIslem", QStringLiteral("Firma İşlemleri"), this,
             &TAnaForm::FirmaIslemClick);
    addEntry(Kayit1, "MamulIslem", QStringLiteral("Mamül İşlemleri"), this,
             &TAnaForm::MamulIslemClick);

    QMenu* Rapor1 = addMenu(bar, "Rapor1", QStringLiteral("Rapor"));
    QAction* MenuRaporlar = addEntry(Rapor1, "MenuRaporlar", QStringLiteral("Raporlar"), this,
                                     &TAnaForm::MenuRaporlarClick);

    QMenu* Ayarlar1 = addMenu(bar, "Ayarlar1", QStringLiteral("Ayarlar"));
    QAction* MenuGenAyar = addEntry(Ayarlar1, "MenuGenAyar", QStringLiteral("Genel Ayarlar"), this,
                                    &TAnaForm::MenuGenAyarClick);
    QAction* DataSource = addEntry(Ayarlar1, "DataSource", QStringLiteral("Veri Yolu Tanımlama"),
                                   this, &TAnaForm::DataSourceClick);

    QMenu* Dizayn1 = addMenu(bar, "Dizayn1", QStringLiteral("Dizayn"));
    QAction* FiDizayn1 =
        addEntry(Dizayn1, "FiDizayn1", QStringLiteral("Fiş"), this, &TAnaForm::FiDizayn1Click);
    QAction* IrsaliyeDizayn1 = addEntry(Dizayn1, "IrsaliyeDizayn1", QStringLiteral("İrsaliye"),
                                        this, &TAnaForm::IrsaliyeDizayn1Click);

    // The card system is built in but its menu is offered only where the site's settings say
    // card readers are installed.
    KartliSistem = addMenu(bar, "KartliSistem", QStringLiteral("Kartlı Sistem"));
    // Only the menu's visibility depends on the site setting. Its entries are still created and
    // connected, so hiding it does not remove the handlers.
    KartliSistem->menuAction()->setVisible(SiteSettings::cardSystemMenu());
    KartliTBasla =
        addEntry(KartliSistem, "KartliTBasla", QStringLiteral("Tartıma Başla ( Daralı )"), this,
                 &TAnaForm::KartliTBaslaClick);
    // This entry starts hidden and disabled. It is in switchedMenuEntries, so
    // setMenusEnabled(true) enables it again, but it stays hidden.
    KartliTBasla->setVisible(false);
    KartliTBasla->setEnabled(false);
    addEntry(KartliSistem, "KartliTBasla2", QStringLiteral("Tartıma Başla ( Boş - Dolu )"), this,
             &TAnaForm::KartliTBasla2Click);
    QAction* KartTanmla = addEntry(KartliSistem, "KartTanmla", QStringLiteral("Kart Tanımlama"),
                                   this, &TAnaForm::KartTanmlaClick);
    QAction* KartNoOku1 =
        addEntry(KartliSistem, "KartNoOku1", QStringLiteral("Kart Okuyucu Ayarlar"), this,
                 &TAnaForm::KartNoOku1Click);

    QMenu* Yardim1 = addMenu(bar, "Yardim1", QStringLiteral("Yardım"));
    addEntry(Yardim1, "Hakknda1", QStringLiteral("Kullanma klavuzu"), this,
             &TAnaForm::openOperatorGuide);

    // The order of this list does not matter. setMenusEnabled walks all of it, and the list must
    // be filled before the first makeBusy or makeFree call, or those calls switch nothing.
    switchedMenuEntries = {MenuTartiListesi, DoyaTemizleme1, MenuGenAyar,     MenuRaporlar,
                           MenuDaralar,      FiDizayn1,      IrsaliyeDizayn1, KartliTBasla,
                           KartTanmla,       KartNoOku1,     DataSource};
}

// Switches each collected entry to the same state. It is called with false when a first weighing
// starts and with true when the screen goes back to idle.
void TAnaForm::setMenusEnabled(bool enabled) {
    for (QAction* entry : switchedMenuEntries)
        entry->setEnabled(enabled);
}

// Each entry handler passes its screen type to openScreen; the screens themselves are not created
// here.
void TAnaForm::MenuTartiListesiClick() {
    openScreen<TFormTartiList>();
}

void TAnaForm::MenuDaralarClick() {
    openScreen<TFormDara>();
}

void TAnaForm::openRecordPurge() {
    openScreen<TFormTemizle>();
}

void TAnaForm::FirmaIslemClick() {
    openScreen<TFormFirma>();
}

void TAnaForm::MamulIslemClick() {
    openScreen<TFormMamul>();
}

void TAnaForm::MenuRaporlarClick() {
    openScreen<TFrmRapor>();
}

void TAnaForm::MenuGenAyarClick() {
    openScreen<TFormGenAyar>();
}

void TAnaForm::FiDizayn1Click() {
    // Does nothing unless a designTemplate callable has been set. Otherwise it hands over the full
    // path of the ticket layout in the report directory; the waybill handler below does the same
    // with its own file.
    if (designTemplate) designTemplate(DataRoot::reportDir() + "/kantarfisi.fr3");
}

void TAnaForm::IrsaliyeDizayn1Click() {
    if (designTemplate) designTemplate(DataRoot::reportDir() + "/kantarirsaliye.fr3");
}

// Shared by both card start entries and run inside runHandler. It checks two things before opening
// the card weighing screen: that a card count has been defined, and that the main screen holds no
// unfinished record.
template <typename Screen> void TAnaForm::openCardWeighing() {
    runHandler([&] {
        // A card count of zero stops here with an information message, so the screen never opens
        // without cards.
        if (dataModule.dataset(QStringLiteral("KartSayi")).integer(QStringLiteral("KartSayi")) ==
            0) {
            Messages::info(QStringLiteral("Kart Sayısı Sıfır Olarak Tanımlı!!!"), this);
            return;
        }
        // The card cycle reads the open weighings afresh at its first pass, which would drop
        // the record in hand with its weight; the operator saves or abandons it first.
        const Dataset::State open = data(Ds::SrgTarti1).state();
        // Any one of the three conditions refuses. A first weighing in progress is refused even
        // while the dataset still reports Browse, and so is a record in Insert or Edit state
        // whatever the mode.
        if (Mode == WeighingMode::FirstWeighing || open == Dataset::State::Insert ||
            open == Dataset::State::Edit) {
            Messages::error(QStringLiteral("Önce ekrandaki tartımı kaydedin ya da vazgeçin!!!"),
                            this);
            return;
        }
        openScreen<Screen>();
    });
}

void TAnaForm::KartliTBaslaClick() {
    openCardWeighing<TFormKartTartiEkr>();
}

void TAnaForm::KartliTBasla2Click() {
    openCardWeighing<TFormKartTartiEkr2>();
}

void TAnaForm::KartTanmlaClick() {
    openScreen<TFormKartTan>();
}

void TAnaForm::KartNoOku1Click() {
    openScreen<TFormKartNo>();
}

void TAnaForm::openOperatorGuide() {
    // The entry has never opened anything; a site that installs a guide names its file.
    const QString guide = SiteSettings::operatorGuide();
    // An empty setting does nothing. Otherwise the file path is turned into a local file URL and
    // opened with the desktop's default handler.
    if (!guide.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(guide));
}
