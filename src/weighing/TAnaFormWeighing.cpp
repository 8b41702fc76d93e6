// The main screen's handlers: plate entry, taking and saving a first weighing, and the
// live weights of both indicators.
#include "TAnaForm.h"

#include "EntryFields.h"
#include "WeightInput.h"
#include "data/Names.h"
#include "platform/SiteSettings.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/QuietDatasets.h"

#include "core/FieldSettings.h"
#include "core/FirstWeighing.h"
#include "core/ReservedCodes.h"
#include "core/WeighingLists.h"
#include "core/WeighingRecord.h"
#include "data/TDM.h"
#include "documents/TicketPrinting.h"
#include "platform/Clock.h"
#include "platform/FieldCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QuietDatasets.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QAction>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

// Wires each button to its handler from one table. Enter on either weigh button moves focus
// onward. A grid double-click runs the same handler as Btn2Tarti. The plate field is watched so
// that EditPlakaEnter runs on entering it and EditPlakaExit runs on leaving it.
void TAnaForm::connectHandlers() {
    const std::pair<QPushButton*, void (TAnaForm::*)()> buttons[] = {
        {BtnTartim, &TAnaForm::BtnTartimClick},
        {BtnTartimB, &TAnaForm::BtnTartimBClick},
        {weights->manualButton(), &TAnaForm::BtnManuelClick},
        {BtnKaydet, &TAnaForm::BtnKaydetClick},
        {BtnIptalAna, &TAnaForm::BtnIptalAnaClick},
        {Btn2Tarti, &TAnaForm::Btn2TartiClick},
        {BtnDaraTarti, &TAnaForm::BtnDaraTartiClick}};
    for (const auto& [button, handler] : buttons)
        HandlerKit::connect(button, &QPushButton::clicked, this, handler);
    for (QPushButton* weigh : {BtnTartim, BtnTartimB})
        HandlerKit::enterMovesOn(weigh);
    HandlerKit::connect(DBGrid1Tarti, &DBGrid::cellClicked, this, &TAnaForm::DBGrid1TartiCellClick);
    HandlerKit::connect(DBGrid1Tarti, &QAbstractItemView::doubleClicked, this,
                        &TAnaForm::Btn2TartiClick);
    focusSteps->watch(
        EditPlaka, [this] { EditPlakaEnter(); }, [this] { EditPlakaExit(); });
}

// The reverse of makeBusy: it re-enables the controls and menus that makeBusy turned off.
// BtnTartimB is touched by neither method.
void TAnaForm::makeFree() {
    for (QWidget* control :
         {static_cast<QWidget*>(Btn2Tarti), static_cast<QWidget*>(BtnDaraTarti),
          static_cast<QWidget*>(BtnTartim), static_cast<QWidget*>(BtnKaydet),
          static_cast<QWidget*>(DBGrid1Tarti), static_cast<QWidget*>(DBGridTarti2)})
        control->setEnabled(true);
    setMenusEnabled(true);
}

// While a first weighing is entered, the grids, second-weighing buttons and switched menus are
// off. Only weighing on indicator A and saving stay available.
void TAnaForm::makeBusy() {
    for (QWidget* control :
         {static_cast<QWidget*>(Btn2Tarti), static_cast<QWidget*>(BtnDaraTarti),
          static_cast<QWidget*>(DBGrid1Tarti), static_cast<QWidget*>(DBGridTarti2)})
        control->setEnabled(false);
    BtnTartim->setEnabled(true);
    BtnKaydet->setEnabled(true);
    setMenusEnabled(false);
}

void TAnaForm::EditPlakaEnter() {
    // A disabled Btn2Tarti means makeBusy is in force, so the shown fields of the record being
    // entered are left alone.
    if (!Btn2Tarti->isEnabled()) return;
    fields->clearShown(); // display only: the record itself does not change
}

// Leaving a non-empty plate starts a first weighing. A plate that already has an open weighing
// sends the screen back to idle and reports the error after the handler returns. Otherwise the
// screen turns busy, the fields are unlocked and the record is prepared.
void TAnaForm::EditPlakaExit() {
    const QString plate = EditPlaka->text().trimmed();
    if (plate.isEmpty()) return;
    Mode = WeighingMode::FirstWeighing;
    Dataset& record = data(Ds::SrgTarti1);
    record.refresh(); // a record prepared earlier and not saved is dropped
    // The match ignores case, so typing "34abc12" finds an open weighing stored as "34ABC12" and
    // is refused.
    if (record.locate(Fld::Plaka, plate, Dataset::CaseInsensitive)) {
        Mode = WeighingMode::Idle;
        makeFree();
        fields->lock();
        focusSteps->returnFocus(EditPlaka);
        HandlerKit::later(this, [this] {
            Messages::error(QStringLiteral("Bu Aracın 1.Tartısı Yapılmış!!!"), this);
        });
        return;
    }
    makeBusy();
    fields->unlock();
    FirstWeighing::prepare(dataModule, plate);
    fields->focusFirstShownField();
}

void TAnaForm::Label4Click() {
    const QString address = SiteSettings::value(QStringLiteral("maker/url"), QString());
    if (!address.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void TAnaForm::fillEntryWeight(const QString& weight) {
    Dataset& record = data(Ds::SrgTarti1);
    // The weight first: one that is no whole number is refused before date and time are set.
    record.setValue(QStringLiteral("Giriş Tartısı"), weight);
    // The date is today at midnight, and the time keeps the first five characters of timeText. For
    // example, "14:05:33" is stored as "14:05".
    record.setValue(QStringLiteral("Giriş Tarihi"), QDateTime(Clock::today(), QTime(0, 0)));
    record.setValue(QStringLiteral("Giris Saati"), Clock::timeText().left(5));
}

// Modes 2 and 3 belong to the other weighing screens: read, nothing shown here.
void TAnaForm::BtnTartimClick() {
    // An empty reading means no weight was taken. A reading fills the record only during a first
    // weighing.
    const QString weight = weights->read(*displayA, BtnTartim);
    if (!weight.isEmpty() && Mode == WeighingMode::FirstWeighing) fillEntryWeight(weight);
}

void TAnaForm::BtnTartimBClick() {
    const QString weight = weights->read(*displayB, BtnTartimB);
    if (!weight.isEmpty() && Mode == WeighingMode::FirstWeighing) fillEntryWeight(weight);
}

// Only works in manual mode. An empty typed value is ignored. Focus moves to Kaydet even when no
// first weighing is open.
void TAnaForm::BtnManuelClick() {
    if (!weights->manualMode()) return;
    const QString weight = weights->typed();
    if (weight.isEmpty()) return;
    if (Mode == WeighingMode::FirstWeighing) fillEntryWeight(weight);
    BtnKaydet->setFocus();
}

// Idle has nothing to save. For a first weighing, the company and product entries are completed
// according to the stored flags (non-zero means on). The record needs an entry date and a plate,
// and all its codes must be known, before anything is stored.
void TAnaForm::BtnKaydetClick() {
    if (Mode == WeighingMode::Idle) return;
    Dataset& record = data(Ds::SrgTarti1);
    if (Mode == WeighingMode::FirstWeighing) {
        const QMap<QString, int> flags = FieldSettings::storedFlags(dataModule);
        WeighingRecord::completeEntries(record, flags.value(QStringLiteral("Firma")) != 0,
                                        flags.value(QStringLiteral("Mamul")) != 0);
        if (record.isNull(QStringLiteral("Giriş Tarihi")) ||
            EditPlaka->text().trimmed().isEmpty()) {
            Messages::error(QStringLiteral("Eksik Bilgi Girdiniz!!!"), this);
            BtnKaydet->setFocus();
            return;
        }
        if (!fields->codesKnown()) return;
    }
    const FirstWeighing::SaveInput input{EditPlaka->text().trimmed(), weights->manualMode(),
                                         int(Mode)};
    // The save runs through quietly over the record and the ticket-number dataset. The bookmark it
    // returns puts the cursor back on the stored record after the lists are reopened.
    const Dataset::Bookmark stored = quietly(
        {&record, &data(Ds::FisNo)}, [&] { return FirstWeighing::save(dataModule, input); });

    // The record and its number are stored: a printing failure is told afterwards, and the
    // screen still goes back to idle.
    QString printFailure;
    // Only a PlatformError from printing is caught. Its text is shown at the very end, after the
    // screen is already back to idle.
    try {
        documents::printTicketAndWaybill(record, documents::Printers::Named, this);
    } catch (const PlatformError& e) {
        printFailure = e.text;
    }
    WeighingLists::reopenAfterSave(dataModule);
    makeFree();
    fields->lock();
    record.gotoBookmark(stored);
    EditPlaka->setFocus();
    Mode = WeighingMode::Idle;
    if (!printFailure.isEmpty()) Application::showError(printFailure);
}

// Cancelling returns to idle without saving; the lists are reopened so the prepared record
// disappears.
void TAnaForm::BtnIptalAnaClick() {
    Mode = WeighingMode::Idle;
    makeFree();
    fields->lock();
    WeighingLists::reopenAll(dataModule); // drops the prepared record; the counter is unchanged
    EditPlaka->setFocus();
}
