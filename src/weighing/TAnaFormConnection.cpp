// The working database connection of the main screen: at its creation and from the menu
// "Ayarlar" > "Veri Yolu Tanımlama".
#include "TAnaForm.h"

#include "app/ConnectionDialog.h"
#include "data/TDM.h"
#include "data/WorkingDatabase.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QLineEdit>
#include <QTimer>

namespace {
// What the operator typed, with a typed password left out: the password is a site setting.
QString askConnectionText(ConnectionDialog& dialog) {
    return WorkingDatabase::withoutPassword(dialog.ask());
}
} // namespace

void TAnaForm::FormCreate() {
    runHandler([this] {
        QString text = dataModule.storedConnectionText();
        int retry = 0;
        while (!WorkingDatabase::connect(dataModule, text)) {
            if (!Messages::confirm(QStringLiteral("Belirtilen Veri Yoluna Bağlanılamıyor...\n"),
                                   this)) {
                dataModule.ADOCnnTarti().close();
                Mode = WeighingMode::StartupCancelled;
                return;
            }
            // The failing data source is named once; later failures only ask.
            if (retry == 0) Messages::plain(WorkingDatabase::dataSourceSegment(text), this);
            dataModule.ADOCnnTarti().close();
            text = askConnectionText(*dialog);
            retry = 2;
        }
        dataModule.openAll();
        dataModule.storeConnectionText(text);
        WorkingDatabase::resetWeightSource(dataModule);
        showDataSource(text);
    });
}

void TAnaForm::DataSourceClick() {
    displayA->timer().stop();
    displayB->timer().stop();
    runHandler([this] {
        QString text;
        bool save = false;
        for (;;) {
            dataModule.ADOCnnTarti().close();
            text = askConnectionText(*dialog);
            if (WorkingDatabase::connect(dataModule, text)) {
                save = true;
                break;
            }
            if (!Messages::confirm(QStringLiteral("Belirtilen Veri Yolu Hatalı"), this)) {
                // Back to the path that worked; if even that fails, the handler ends here
                // with every dataset closed and both display timers stopped.
                dataModule.ADOCnnTarti().close();
                text = dataModule.storedConnectionText();
                dataModule.ADOCnnTarti().open(TDM::withPassword(text));
                break;
            }
        }
        if (save) dataModule.storeConnectionText(text);
        dataModule.openAll();
        showDataSource(text);
        EditPlaka->setFocus();
        displayA->timer().start();
        displayB->timer().start();
    });
}
