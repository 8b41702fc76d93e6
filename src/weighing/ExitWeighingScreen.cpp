/*
 * Shared base of the exit-weighing screens: it builds the entry fields over the `SrgTarti1` record
 * with entry-side, exit-side and net rows, a panel with "TARTIM - A", "TARTIM - B" and "KAYDET",
 * and the manual weight controls. A weight, read from an indicator or typed, goes through
 * fillExit, which writes only while the global `Mode` equals this screen's mode and the record is
 * in Edit or Insert state. A derived screen supplies FormShow, checks readyToSave, then calls
 * completeAndClose. That saves, prints, sets `Mode` to Idle and closes; closing runs FormClose,
 * which re-reads the lists.
 */
#include "ExitWeighingScreen.h"

#include "EntryFields.h"
#include "TAnaForm.h"
#include "WeightInput.h"
#include "core/SecondWeighing.h"
#include "core/WeighingLists.h"
#include "core/WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "documents/TicketPrinting.h"
#include "platform/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QuietDatasets.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/DBEdit.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used below on the last edit of the exit-side row and of the net row, that is the exit weight and
// the net.
void makeBold(DBEdit* edit) {
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
}
} // namespace

ExitWeighingScreen::ExitWeighingScreen(TDM& dataModule, Indicators& scales,
                                       WeighingMode weighingMode, QWidget* parent)
    : QWidget(parent), dm(dataModule), indicators(scales), mode(weighingMode) {
    ScreenLifecycle::attach(
        this,
        {.show = [this] { FormShow(); }, .close = [this] { FormClose(); }, .fixedSize = true});
    focusSteps = new FocusSteps(this);
    // Empty options give suffix "", the default name lists and Plate::Search, so the plate is a
    // plain search edit and not a record field.
    fields = new EntryFields(dm, dm.dataset(Ds::SrgTarti1), {}, *focusSteps, this);
    EditPlaka = fields->plate();
    weights = new WeightInput(dm, fields);
    fields->addBesideDirection(weights->manualEdit(), weights->manualButton());
    // The entry side as the first weighing (or the stored tare) gave it, the exit side and
    // the net filled here.
    fields->addShownRow(
        {{"LabelGirisTarihi", "DBEditGT", QStringLiteral("Giriş Tarihi"), Fld::GirisTarihi},
         {"LabelGirisSaati", "DBEditGS", QStringLiteral("Saat"), Fld::GirisSaati},
         {"LabelGirisTartisi", "DBEditBT", QStringLiteral("Giriş Tartısı"), Fld::GirisTartisi}});
    // The exit side and the net are kept when the group's shown values are cleared; only the
    // entry-side row is emptied with the group.
    const QList<DBEdit*> exitSide = fields->addShownRow(
        {{"LabelCikisTarihi", "DBEditCT", QStringLiteral("Çıkış Tarihi"), Fld::CikisTarihi},
         {"LabelCikisSaati", "DBEditCS", QStringLiteral("Saat"), Fld::CikisSaati},
         {"LabelCikisTartisi", "DBEditIT", QStringLiteral("Çıkış Tartısı"), Fld::CikisTartisi}},
        EntryFields::KeptWhenCleared);
    const QList<DBEdit*> net = fields->addShownRow(
        {{"LabelNet", "DBEditNT", QStringLiteral("NET"), Fld::Net}}, EntryFields::KeptWhenCleared);
    makeBold(exitSide.last());
    makeBold(net.last());

    auto* buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("PanelButon"));
    buttons->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(7);
    BtnTartim = ScreenLook::bigButton(buttons, "BtnTartim", QStringLiteral("TARTIM - A"));
    BtnTartimB = ScreenLook::bigButton(buttons, "BtnTartimB", QStringLiteral("TARTIM - B"));
    BtnKaydet = ScreenLook::bigButton(buttons, "BtnKaydet", QStringLiteral("KAYDET"));
    for (QPushButton* button : {BtnTartim, BtnTartimB, BtnKaydet})
        column->addWidget(button);
    column->addStretch();

    layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    fields->setMinimumWidth(520);
    layout->addWidget(fields, 1);
    layout->addWidget(buttons);

    HandlerKit::connect(weights->manualButton(), &QPushButton::clicked, this,
                        &ExitWeighingScreen::BtnManuelClick);
}

void ExitWeighingScreen::FormClose() {
    closeBackToMain();
}

bool ExitWeighingScreen::fillExit(const QString& weight) {
    // The checks run in order and stop at the first failure. An empty weight or another mode
    // returns false with no message; only then does recordInHand run and possibly show "Eksik
    // Bilgi Girdiniz!!!".
    if (weight.isEmpty() || Mode != mode || !recordInHand()) return false;
    SecondWeighing::fillExit(dm.dataset(Ds::SrgTarti1), weight);
    return true;
}

void ExitWeighingScreen::weighOn(bool indicatorA, QPushButton* pressed) {
    // Refused before the indicator is read: a weight taken for no record would be lost.
    if (Mode == mode && !weights->manualMode() && !recordInHand()) return;
    fillExit(weights->read(indicators.side(indicatorA), pressed));
}

void ExitWeighingScreen::BtnManuelClick() {
    if (!weights->manualMode()) return;
    const QString weight = weights->typed();
    if (weight.isEmpty()) return;
    // The focus moves to "KAYDET" only when the weight was actually written.
    if (fillExit(weight)) BtnKaydet->setFocus();
}

bool ExitWeighingScreen::recordInHand() {
    // No plate prepared or found a record yet (the stored-tare screen before a plate, a plate
    // not found answered "go on"): there is nothing to weigh or save.
    const Dataset::State state = dm.dataset(Ds::SrgTarti1).state();
    // Any other state (browsing or closed) means no record was prepared or found.
    if (state == Dataset::State::Edit || state == Dataset::State::Insert) return true;
    Messages::error(QStringLiteral("Eksik Bilgi Girdiniz!!!"), this);
    BtnKaydet->setFocus();
    return false;
}

bool ExitWeighingScreen::askGoOnAfterNotFound() {
    return Messages::show(
               Messages::Kind::Question, QStringLiteral("BİLGİ"),
               QStringLiteral("Aranılan kayıt bulunamadı!!!\rDevam etmek istiyormusunuz?"),
               QMessageBox::Yes | QMessageBox::No, this) == QMessageBox::Yes;
}

bool ExitWeighingScreen::readyToSave() {
    if (SecondWeighing::readyToSave(dm.dataset(Ds::SrgTarti1), EditPlaka->text())) return true;
    Messages::error(QStringLiteral("Eksik Bilgi Girdiniz!!!"), this);
    BtnKaydet->setFocus();
    return false;
}

void ExitWeighingScreen::completeAndClose(const SecondWeighing::SaveInput& input) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    try {
        quietly({&record, &dm.dataset(Ds::SrgGenelYed), &dm.dataset(Ds::FisNo)},
                [&] { SecondWeighing::save(dm, input); });
    } catch (const WeighingRecord::ChangedElsewhere& e) {
        // Another station got there first: this screen has nothing left to complete.
        Messages::error(e.text, this);
        // `Mode` is Idle before close(), so fillExit refuses any weight that arrives from here on.
        Mode = WeighingMode::Idle;
        close();
        return;
    }

    // The weighing is complete: a printing failure is told afterwards, and the screen closes.
    QString printFailure;
    try {
        documents::printTicketAndWaybill(record, documents::Printers::Named, this);
    } catch (const PlatformError& e) {
        printFailure = e.text;
    }
    Mode = WeighingMode::Idle;
    close(); // re-reads the weighing and backup lists
    // Refreshed after close() has re-read the weighing and backup lists.
    dm.dataset(Ds::SrgTarti2SonBas).refresh();
    // Shown through Application because this screen is already closed.
    if (!printFailure.isEmpty()) Application::showError(printFailure);
}

void ExitWeighingScreen::closeBackToMain() {
    // A record left without "KAYDET" is dropped with the lists read again.
    WeighingLists::reopenWeighingsAndBackups(dm);
    // Idle makes fillExit refuse every weight until a screen sets its mode again.
    Mode = WeighingMode::Idle;
}
