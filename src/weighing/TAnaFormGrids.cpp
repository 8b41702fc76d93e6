// The lists of open and completed weighings on the main screen and what their buttons and
// menus start: the second weighing, the stored-tare weighing, corrections, reprints and the
// take-back of a second weighing.
#include "TAnaForm.h"

#include "EntryFields.h"
#include "TFormTartiList.h"
#include "TFormTartim2.h"
#include "TFormTartimDara.h"
#include "core/TakeBack.h"
#include "core/WeighingLists.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "documents/TicketPrinting.h"
#include "platform/ui/QuietDatasets.h"

#include <QLineEdit>

namespace {
// Moves `SrgTarti2` to the completed weighing selected in the main screen's list, which may
// be ordered differently. False when the list is empty or the record is not found.
bool selectCompletedInSrgTarti2(TDM& dm) {
    Dataset& shown = dm.dataset(QStringLiteral("SrgTarti2SonBas"));
    if (!shown.isOpen() || shown.isEmpty()) return false;
    return dm.dataset(QStringLiteral("SrgTarti2"))
        .locate(QStringLiteral("KayitNo"), shown.integer(QStringLiteral("KayitNo")));
}
} // namespace

void TAnaForm::DBGrid1TartiCellClick() {
    Dataset& open = data(Ds::SrgTarti1);
    const QString plate = open.isOpen() ? open.text(QStringLiteral("Plaka")) : QString();
    if (plate.isEmpty()) {
        EditPlaka->clear();
        return;
    }
    // Display only.
    EditPlaka->setText(plate);
    fields->showNamesAsText(open.text(Fld::FirmaAdi), open.text(Fld::MamulAdi));
}

void TAnaForm::Btn2TartiClick() {
    // While a first weighing is entered the open list waits, its double click included.
    if (Mode == WeighingMode::FirstWeighing) return;
    Mode = WeighingMode::SecondWeighing;
    Dataset& open = data(Ds::SrgTarti1);
    if (!open.isOpen() || open.isEmpty() || open.isNull(QStringLiteral("Fis No"))) return;
    openScreen<TFormTartim2>();
}

void TAnaForm::BtnDaraTartiClick() {
    Mode = WeighingMode::StoredTare;
    openScreen<TFormTartimDara>();
}

void TAnaForm::Dzelt1Click() {
    Mode = WeighingMode::ListFromOpenGrid;
    openScreen<TFormTartiList>();
}

void TAnaForm::Dzelt2Click() {
    Mode = WeighingMode::ListFromCompletedGrid;
    selectCompletedInSrgTarti2(dataModule);
    openScreen<TFormTartiList>();
}

void TAnaForm::FiKes1Click() {
    // A reprint leaves the printer to the template (or the system default).
    documents::printTicketAndWaybill(data(Ds::SrgTarti1), documents::Printers::TemplateDefault,
                                     this);
    Mode = WeighingMode::Idle;
}

void TAnaForm::FiKes2Click() {
    if (!selectCompletedInSrgTarti2(dataModule)) return;
    documents::printTicketAndWaybill(data(Ds::SrgTarti2), documents::Printers::TemplateDefault,
                                     this);
}

void TAnaForm::GeriAl2Click() {
    const bool takenBack = quietly({&data(Ds::SrgTarti2SonBas), &data(Ds::tartimyedek)},
                                   [this] { return TakeBack::run(dataModule); });
    if (!takenBack) return;
    WeighingLists::reopenAll(dataModule);
    EditPlaka->setFocus();
}
