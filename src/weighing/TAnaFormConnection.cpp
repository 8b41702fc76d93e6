// The working database connection of the main screen: at its creation and from the menu
// "Ayarlar" > "Veri Yolu Tanımlama".
#include "TAnaForm.h"

#include "app/ConnectionDialog.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "data/WorkingDatabase.h"
#include "platform/Connection.h"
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

// Connects a text from the dialog. A new database is made only when the operator ticked it
// and confirms once more with the file named: a mistyped path must fail, not start over empty.
bool connectChosen(TDM& dm, ConnectionDialog& dialog, const QString& text, QWidget* parent) {
    QString error;
    const bool create =
        dialog.newDatabaseChosen() &&
        Messages::confirm(QStringLiteral("Yeni ve boş bir tartım veritabanı oluşturulacak:\n%1\n"
                                         "Devam edilsin mi?")
                              .arg(Connection::segment(text, QStringLiteral("Data Source"))),
                          parent);
    const bool connected = create ? WorkingDatabase::createNew(dm, text, &error)
                                  : WorkingDatabase::connect(dm, text, &error);
    dialog.setFailure(connected ? QString() : error);
    return connected;
}
} // namespace

void TAnaForm::FormCreate() {
    runHandler([this] {
        QString text = dataModule.storedConnectionText();
        int retry = 0;
        QString error;
        bool connected = WorkingDatabase::connect(dataModule, text, &error);
        dialog->setFailure(error);
        while (!connected) {
            if (!Messages::confirm(QStringLiteral("Belirtilen Veri Yoluna Bağlanılamıyor...\n"),
                                   this)) {
                dataModule.ADOCnnTarti().close();
                Mode = WeighingMode::StartupCancelled;
                return;
            }
            // The failing data source is named once; later failures only ask.
            if (retry == 0)
                Messages::plain(
                    WorkingDatabase::dataSourceSegment(DataRootSetup::openableWorkingText(text)),
                    this);
            dataModule.ADOCnnTarti().close();
            text = askConnectionText(*dialog);
            retry = 2;
            connected = connectChosen(dataModule, *dialog, text, this);
        }
        dataModule.openAll();
        dataModule.storeConnectionText(text);
        WorkingDatabase::resetWeightSource(dataModule);
        showDataSource(text);
        followOtherStations();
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
            if (connectChosen(dataModule, *dialog, text, this)) {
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
        followOtherStations();
        EditPlaka->setFocus();
        displayA->timer().start();
        displayB->timer().start();
    });
}
