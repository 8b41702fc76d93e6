/*
 * Builds the data module, the indicators, the main screen and then every other screen in a fixed
 * list, registering each one in ScreenRegistry. createDataModule must return true before
 * createScreens is called, because createScreens dereferences the data module. The destructor
 * tears everything down in the reverse order of creation, since the screens hold references to the
 * data module and the indicators.
 */
#include "Startup.h"

#include "cards/TFormKartNo.h"
#include "cards/TFormKartTan.h"
#include "cards/TFormKartTartiEkr.h"
#include "cards/TFormKartTartiEkr2.h"
#include "cards/TFormSureList.h"
#include "cards/TFormSurePlakaList.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "documents/TemplateDesign.h"
#include "masterdata/TFormFirma.h"
#include "masterdata/TFormMamul.h"
#include "platform/Connection.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScreenRegistry.h"
#include "reports/TFrmRapor.h"
#include "scale/ui/Indicators.h"
#include "settings/TFormGenAyar.h"
#include "settings/TFormHakkinda.h"
#include "settings/TFormKontrol.h"
#include "settings/TFormTemizle.h"
#include "weighing/TAnaForm.h"
#include "weighing/TFormDara.h"
#include "weighing/TFormTartiList.h"
#include "weighing/TFormTartim2.h"
#include "weighing/TFormTartimDara.h"

#include <QStringList>
#include <functional>

namespace {
using ScreenFactory = std::function<std::unique_ptr<QWidget>(TDM&, Indicators&)>;

// Each screen gets the services it asks for in its constructor.
template <typename Screen> ScreenFactory factory() {
    // The constructor is chosen at compile time, and the first form that fits wins: (TDM&,
    // Indicators&), then (TDM&), then the default constructor. A screen offering both of the first
    // two gets both services.
    return [](TDM& dm, Indicators& indicators) {
        if constexpr (std::is_constructible_v<Screen, TDM&, Indicators&>)
            return std::unique_ptr<QWidget>(std::make_unique<Screen>(dm, indicators));
        else if constexpr (std::is_constructible_v<Screen, TDM&>)
            return std::unique_ptr<QWidget>(std::make_unique<Screen>(dm));
        else
            return std::unique_ptr<QWidget>(std::make_unique<Screen>());
    };
}

// The order matters: the screen field configuration, applied when the main screen is shown,
// reaches into screens created here.
const std::vector<ScreenFactory>& factories() {
    // The list is built once, on the first call. Its order is the order in which screens are
    // created and registered.
    static const std::vector<ScreenFactory> list = {
        factory<TFormFirma>(),      factory<TFormMamul>(),         factory<TFrmRapor>(),
        factory<TFormTartiList>(),  factory<TFormDara>(),          factory<TFormGenAyar>(),
        factory<TFormHakkinda>(),   factory<TFormTemizle>(),       factory<TFormTartim2>(),
        factory<TFormTartimDara>(), factory<TFormKontrol>(),       factory<TFormKartTan>(),
        factory<TFormKartNo>(),     factory<TFormKartTartiEkr>(),  factory<TFormKartTartiEkr2>(),
        factory<TFormSureList>(),   factory<TFormSurePlakaList>(),
    };
    return list;
}

QString fileOf(const QString& connectionText) {
    return Connection::segment(connectionText, QStringLiteral("Data Source"));
}

} // namespace

Startup::Startup() = default;

// Screens leave the registry before they are destroyed, so find() never returns a deleted widget.
Startup::~Startup() {
    // The other screens go first, then the main screen, then the data module they use.
    while (!screens.empty()) {
        ScreenRegistry::remove(screens.back().get());
        screens.pop_back();
    }
    if (main) ScreenRegistry::remove(main.get());
    main.reset();
    scales.reset();
    dm.reset();
}

bool Startup::createDataModule() {
    // The module is assigned before create() so the catch block can inspect which connection
    // opened.
    dm = std::make_unique<TDM>();
    try {
        dm->create();
        return true;
    } catch (const PlatformError& e) {
        // The server database and its table come first, then the archive. A missing file is
        // reported like an unreadable one: it is not made again behind the operator's back.
        const bool serverOpened = dm->ADOCnnServer().isOpen() && dm->serverpar().isOpen();
        const QString file = serverOpened ? fileOf(DataRootSetup::archiveConnectionText())
                                          : fileOf(DataRootSetup::serverConnectionText());
        Application::showError(
            QStringLiteral("Veritabanı açılamadı: %1\n%2\nProgram başlatılamıyor.")
                .arg(file, e.text));
        // After false the module is null, and dataModule() and createScreens() must not be called.
        dm.reset();
        return false;
    }
}

void Startup::createScreens() {
    FieldTexts::instance().clear();
    // The indicators are built from the data module, so this needs a successful createDataModule.
    scales = std::make_unique<Indicators>(*dm);
    main = std::make_unique<TAnaForm>(*dm, *scales);
    TAnaForm* form = main.get();
    TDM* module = dm.get();
    // The lambda holds raw pointers. They stay valid because the destructor destroys the main
    // screen before the data module.
    form->designTemplate = [form, module](const QString& file) {
        documents::designTemplate(file, module->dataset(QStringLiteral("FisBaslik")),
                                  module->dataset(QStringLiteral("FisBilgileri")), form);
    };
    // The main screen is registered first, ahead of the factory screens.
    ScreenRegistry::add(main.get());
    for (const ScreenFactory& make : factories()) {
        std::unique_ptr<QWidget> screen = make(*dm, *scales);
        // Each screen is hidden as it is made. The vector owns it, and the registry keeps only the
        // pointer.
        screen->hide();
        ScreenRegistry::add(screen.get());
        screens.push_back(std::move(screen));
    }
}

bool Startup::cancelled() const {
    return Mode == WeighingMode::StartupCancelled;
}
