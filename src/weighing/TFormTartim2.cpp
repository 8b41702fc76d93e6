#include "TFormTartim2.h"

#include "EntryFields.h"
#include "TAnaForm.h"
#include "WeightInput.h"
#include "core/SecondWeighing.h"
#include "core/WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Errors.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>
#include <QPushButton>

TFormTartim2::TFormTartim2(TDM& dataModule, Indicators& indicators, QWidget* parent)
    : ExitWeighingScreen(dataModule, indicators, WeighingMode::SecondWeighing, parent) {
    setObjectName(QStringLiteral("FormTartim2"));
    setWindowTitle(QStringLiteral("2. TARTI EKRANI"));
    HandlerKit::connect(BtnTartim, &QPushButton::clicked, this, &TFormTartim2::k);
    HandlerKit::connect(BtnTartimB, &QPushButton::clicked, this, &TFormTartim2::BtnTartimBClick);
    HandlerKit::connect(BtnKaydet, &QPushButton::clicked, this, &TFormTartim2::BtnKaydetClick);
    focusSteps->watch(EditPlaka, {}, [this] { EditPlakaExit(); });
}

void TFormTartim2::FormShow() {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    EditPlaka->setText(record.text(Fld::Plaka));
    fields->showNamesInLists();
    fields->unlock();
    weights->showManualControls();
    record.edit();
    BtnTartim->setFocus();
}

void TFormTartim2::EditPlakaExit() {
    const QString plate = EditPlaka->text().trimmed();
    if (plate.isEmpty()) return;
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    try {
        SecondWeighing::storeLeftRecord(dm, record);
    } catch (const WeighingRecord::ChangedElsewhere& e) {
        // Nothing of the record left was written; the search goes on in the lists as they are.
        Messages::error(e.text, this);
    } catch (const PlatformError& e) {
        // The record left could not be stored and is still in hand with what was typed: the
        // plate field names it again, so no weight or save can go to it under another plate.
        EditPlaka->setText(record.text(Fld::Plaka));
        Messages::error(e.text, this);
        focusSteps->returnFocus(EditPlaka);
        return;
    }
    if (record.locate(Fld::Plaka, plate, Dataset::CaseInsensitive)) {
        fields->showNamesInLists();
        record.edit();
        BtnTartim->setFocus();
        return;
    }
    fields->clearShown(); // display only: the stored record keeps its values
    HandlerKit::later(this, [this] {
        if (askGoOnAfterNotFound())
            focusSteps->returnFocus(EditPlaka);
        else
            close();
    });
}

void TFormTartim2::k() {
    weighOn(true, BtnTartim);
}

void TFormTartim2::BtnTartimBClick() {
    weighOn(false, BtnTartimB);
}

void TFormTartim2::BtnKaydetClick() {
    if (Mode == WeighingMode::Idle) return;
    if (!recordInHand()) return;
    if (Mode == mode) {
        // The field configuration is not consulted here: an empty code is "none given".
        WeighingRecord::completeEntries(dm.dataset(Ds::SrgTarti1), true, true);
        if (!readyToSave() || !fields->codesKnown()) return;
    }
    completeAndClose({weights->manualMode(), int(Mode)});
}
