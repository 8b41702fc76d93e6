#include "TFormTartim2.h"

#include "EntryFields.h"
#include "ScreenLook.h"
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
#include "platform/widgets/DBEdit.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TAnaForm& mainScreen() {
    TAnaForm* main = ScreenRegistry::find<TAnaForm>();
    if (!main) throw PlatformError(QStringLiteral("Ana ekran bulunamadı."));
    return *main;
}
} // namespace

TFormTartim2::TFormTartim2(TDM& dataModule, QWidget* parent) : QWidget(parent), dm(dataModule) {
    setObjectName(QStringLiteral("FormTartim2"));
    setWindowTitle(QStringLiteral("2. TARTI EKRANI"));
    setAttribute(Qt::WA_QuitOnClose, false);
    focusSteps = new FocusSteps(this);
    build();
    setFixedSize(sizeHint());
}

void TFormTartim2::build() {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    fields = new EntryFields(dm, record, {}, *focusSteps, this);
    EditPlaka = fields->plate();
    weights = new WeightInput(dm, fields);
    fields->addBesideDirection(weights->manualEdit(), weights->manualButton());
    // The entry side as the first weighing stored it, the exit side and net filled here.
    fields->addShownRow(
        {{"LabelGirisTarihi", "DBEditGT", QStringLiteral("Giriş Tarihi"), Fld::GirisTarihi},
         {"LabelGirisSaati", "DBEditGS", QStringLiteral("Saat"), Fld::GirisSaati},
         {"LabelGirisTartisi", "DBEditBT", QStringLiteral("Giriş Tartısı"), Fld::GirisTartisi}});
    const QList<DBEdit*> exitSide = fields->addShownRow(
        {{"LabelCikisTarihi", "DBEditCT", QStringLiteral("Çıkış Tarihi"), Fld::CikisTarihi},
         {"LabelCikisSaati", "DBEditCS", QStringLiteral("Saat"), Fld::CikisSaati},
         {"LabelCikisTartisi", "DBEditIT", QStringLiteral("Çıkış Tartısı"), Fld::CikisTartisi}},
        EntryFields::KeptWhenCleared);
    const QList<DBEdit*> net = fields->addShownRow(
        {{"LabelNet", "DBEditNT", QStringLiteral("NET"), Fld::Net}}, EntryFields::KeptWhenCleared);
    for (DBEdit* weight : {exitSide.last(), net.last()}) {
        QFont bold = weight->font();
        bold.setBold(true);
        weight->setFont(bold);
    }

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

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    fields->setMinimumWidth(520);
    layout->addWidget(fields, 1);
    layout->addWidget(buttons);

    HandlerKit::connect(BtnTartim, &QPushButton::clicked, this, &TFormTartim2::k);
    HandlerKit::connect(BtnTartimB, &QPushButton::clicked, this, &TFormTartim2::BtnTartimBClick);
    HandlerKit::connect(BtnKaydet, &QPushButton::clicked, this, &TFormTartim2::BtnKaydetClick);
    HandlerKit::connect(weights->manualButton(), &QPushButton::clicked, this,
                        &TFormTartim2::BtnManuelClick);
    focusSteps->watch(EditPlaka, {}, [this] { EditPlakaExit(); });
}

void TFormTartim2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    ScreenLook::centre(this);
    runHandler([this] { FormShow(); });
}

void TFormTartim2::closeEvent(QCloseEvent* event) {
    runHandler([this] { FormClose(); });
    event->accept();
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
    // Moving to another record stores what was typed on the one being left; it stays open.
    if (record.locate(Fld::Plaka, plate, Dataset::CaseInsensitive)) {
        fields->showNamesInLists();
        record.edit();
        BtnTartim->setFocus();
        return;
    }
    fields->clearShown(); // display only: the stored record keeps its values
    HandlerKit::later(this, [this] {
        const auto answer = Messages::show(
            Messages::Kind::Question, QStringLiteral("BİLGİ"),
            QStringLiteral("Aranılan kayıt bulunamadı!!!\rDevam etmek istiyormusunuz?"),
            QMessageBox::Yes | QMessageBox::No, this);
        if (answer == QMessageBox::Yes)
            focusSteps->returnFocus(EditPlaka);
        else
            close();
    });
}

void TFormTartim2::fillExit(const QString& weight) {
    if (weight.isEmpty() || Mode != WeighingMode::SecondWeighing) return;
    SecondWeighing::fillExit(dm.dataset(Ds::SrgTarti1), weight);
}

void TFormTartim2::k() {
    fillExit(weights->read(mainScreen().indicatorA(), BtnTartim));
}

void TFormTartim2::BtnTartimBClick() {
    fillExit(weights->read(mainScreen().indicatorB(), BtnTartimB));
}

void TFormTartim2::BtnManuelClick() {
    if (!weights->manualMode()) return;
    const QString weight = weights->typed();
    if (weight.isEmpty()) return;
    fillExit(weight);
    BtnKaydet->setFocus();
}

void TFormTartim2::BtnKaydetClick() {
    if (Mode == WeighingMode::Idle) return;
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    if (Mode == WeighingMode::SecondWeighing) {
        // The field configuration is not consulted here: an empty code is "none given".
        WeighingRecord::completeEntries(record, true, true);
        if (!SecondWeighing::readyToSave(record, EditPlaka->text())) {
            Messages::error(QStringLiteral("Eksik Bilgi Girdiniz!!!"), this);
            BtnKaydet->setFocus();
            return;
        }
        if (!fields->codesKnown()) return;
    }
    quietly({&record, &dm.dataset(Ds::SrgGenelYed)}, [&] {
        SecondWeighing::save(dm, {weights->manualMode(), Mode});
    });

    // The weighing is complete: a printing failure is told afterwards, and the screen closes.
    QString printFailure;
    try {
        documents::printTicketAndWaybill(record, documents::Printers::Named, this);
    } catch (const PlatformError& e) {
        printFailure = e.text;
    }
    Mode = WeighingMode::Idle;
    close(); // re-reads the weighing and backup lists
    dm.dataset(Ds::SrgTarti2SonBas).refresh();
    if (!printFailure.isEmpty()) Application::showError(printFailure);
}

void TFormTartim2::FormClose() {
    // A record left without "KAYDET" is dropped with the lists read again.
    WeighingLists::reopenWeighingsAndBackups(dm);
    if (TAnaForm* main = ScreenRegistry::find<TAnaForm>()) main->returnFrom(this);
    Mode = WeighingMode::Idle;
}
