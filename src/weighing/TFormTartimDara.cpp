#include "TFormTartimDara.h"

#include "EntryFields.h"
#include "TAnaForm.h"
#include "WeightInput.h"
#include "core/FieldSettings.h"
#include "core/FirstWeighing.h"
#include "core/SecondWeighing.h"
#include "core/WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/ui/HandlerKit.h"
#include "platform/widgets/DBGrid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTares = QStringLiteral("Daralar");
} // namespace

TFormTartimDara::TFormTartimDara(TDM& dataModule, Indicators& indicators, QWidget* parent)
    : ExitWeighingScreen(dataModule, indicators, WeighingMode::StoredTare, parent) {
    setObjectName(QStringLiteral("FormTartimDara"));
    setWindowTitle(QStringLiteral("DARALI TARTIM EKRANI"));
    DBGridDara = new DBGrid(this);
    DBGridDara->setObjectName(QStringLiteral("DBGridDara"));
    DBGridDara->bind(&dm.dataset(kTares),
                     {{Fld::Plaka, QStringLiteral("Plaka"), 95, QColor(Qt::yellow)},
                      {QStringLiteral("Dara"), QStringLiteral("Dara"), 70},
                      {QStringLiteral("Dara Tarihi"), QStringLiteral("Tarih"), 90},
                      {QStringLiteral("Dara Saati"), QStringLiteral("Saat"), 60}});
    DBGridDara->setMinimumWidth(340);
    screenLayout()->addWidget(DBGridDara);

    HandlerKit::connect(BtnTartim, &QPushButton::clicked, this, &TFormTartimDara::BtnTartimClick);
    HandlerKit::connect(BtnTartimB, &QPushButton::clicked, this, &TFormTartimDara::BtnTartimBClick);
    HandlerKit::connect(BtnKaydet, &QPushButton::clicked, this, &TFormTartimDara::BtnKaydetClick);
    HandlerKit::connect(DBGridDara, &QAbstractItemView::doubleClicked, this,
                        &TFormTartimDara::DBGridDaraDblClick);
    focusSteps->watch(EditPlaka, {}, [this] { EditPlakaExit(); });
}

void TFormTartimDara::FormShow() {
    // The screen opens empty: the open weighings are closed until a plate prepares a new
    // record, so no field shows, or takes input for, another vehicle's open weighing. The
    // tares show what is stored now (another station may have added some).
    dm.dataset(Ds::SrgTarti1).close();
    dm.dataset(kTares).refresh();
    EditPlaka->clear();
    fields->showNamesAsText({}, {});
    // The descriptive fields take input from the start.
    fields->unlock();
    weights->showManualControls();
    EditPlaka->setFocus();
}

void TFormTartimDara::EditPlakaExit() {
    // A record prepared earlier is dropped. The open weighings stay closed until a stored
    // tare is found: opened on an empty or unknown plate they would show another vehicle's
    // open weighing and take what is typed, weighed and saved.
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    record.close();
    const QString plate = EditPlaka->text().trimmed();
    if (Mode != mode || plate.isEmpty()) return;
    Dataset& tares = dm.dataset(kTares);
    if (!tares.locate(Fld::Plaka, plate, Dataset::CaseInsensitive)) {
        fields->clearShown(); // display only
        HandlerKit::later(this, [this] {
            if (askGoOnAfterNotFound())
                focusSteps->returnFocus(EditPlaka);
            else
                close();
        });
        return;
    }
    // A new record, numbered like a first weighing, whose entry side is the stored tare.
    const QString storedPlate = tares.text(Fld::Plaka);
    record.open();
    FirstWeighing::prepare(dm, storedPlate);
    EditPlaka->setText(storedPlate);
    record.setValue(Fld::GirisTarihi, tares.value(QStringLiteral("Dara Tarihi")));
    record.setValue(Fld::GirisSaati, tares.value(QStringLiteral("Dara Saati")));
    record.setValue(Fld::GirisTartisi, tares.value(QStringLiteral("Dara")));
    fields->focusFirstShownField();
}

void TFormTartimDara::DBGridDaraDblClick() {
    Dataset& tares = dm.dataset(kTares);
    if (tares.isEmpty()) return;
    // As if the plate were typed and left: the record of that plate is prepared and the focus
    // goes on to the first field in use.
    EditPlaka->setText(tares.text(Fld::Plaka));
    EditPlakaExit();
}

void TFormTartimDara::BtnTartimClick() {
    weighOn(true, BtnTartim);
}

void TFormTartimDara::BtnTartimBClick() {
    weighOn(false, BtnTartimB);
}

void TFormTartimDara::BtnKaydetClick() {
    if (Mode == WeighingMode::Idle) return;
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    if (!recordInHand()) return;
    if (Mode == mode) {
        // A company or product switched off is "none given" whatever was typed; an empty
        // code is too.
        const QMap<QString, int> flags = FieldSettings::storedFlags(dm);
        WeighingRecord::completeEntries(record, flags.value(QStringLiteral("Firma")) != 0,
                                        flags.value(QStringLiteral("Mamul")) != 0);
        if (!readyToSave() || !fields->codesKnown()) return;
    }
    SecondWeighing::SaveInput input{weights->manualMode(), int(Mode)};
    input.plate = EditPlaka->text().trimmed();
    input.advanceCounter = true;
    completeAndClose(input);
}
