/*
 * Builds and runs the card definition screen. Entry fields, a grid and a navigator are all bound
 * to one cards dataset, and a RecordActions panel drives new, change, delete, save and cancel on
 * it. RecordActions reports when entering starts or ends through enteringChanged, and setEntering
 * then locks or unlocks the browsing controls and the typed fields. While a card is entered,
 * leaving the company or product code fills in its name through CodeLookup. The tare button reads
 * indicator A and either writes the weight into the card being entered or only shows it while
 * browsing. Closing drops any pending card and resumes the live display of indicator A.
 */
#include "TFormKartTan.h"

#include "core/CardDefinitions.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "documents/ListReport.h"
#include "masterdata/RecordActions.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/serial/SerialLink.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "scale/WeightReading.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "weighing/CodeLookup.h"
#include "weighing/WeightInput.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Card = CardDefinitions;

namespace {
// Grey background for fields that take no typing; setEntering also puts it on the typed fields
// while browsing and clears it while entering.
const QString kReadOnlyLook = QStringLiteral("QLineEdit { background: #ececec; }");

// Caps the edit at `length` characters and accepts digits only; the validator is parented to the
// edit, so it lives as long as the edit does. For length 8 the pattern is [0-9]{0,8}, so an empty
// field is still accepted while typing.
void digitsOnly(QLineEdit* edit, int length) {
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(length)), edit));
}
} // namespace

// The order of the body matters: buildEntries runs before buildButtons because setFirstField needs
// DBEditKartID, connectHandlers needs every button and field already built, and setEntering(false)
// puts the screen into browsing before it is first shown.
TFormKartTan::TFormKartTan(TDM& dataModule, Indicators& scales, QWidget* parent)
    : QWidget(parent), dm(dataModule), indicators(scales), focusSteps(new FocusSteps(this)) {
    setObjectName(QStringLiteral("FormKartTan"));
    setWindowTitle(QStringLiteral("Kart Tanımlama"));

    auto* top = new QHBoxLayout;
    top->addWidget(buildEntries(), 1);
    top->addWidget(buildButtons());

    DBGridKartTan = new DBGrid(this);
    DBGridKartTan->setObjectName(QStringLiteral("DBGridKartTan"));
    QList<DatasetModel::Column> columns;
    // Each column is headed by its field name; the name columns (fields ending in "adi", any case)
    // get width 200 and all others 90.
    for (const QString& field : {Card::KartID, Card::Plaka, Card::FirmaKodu, Card::FirmaAdi,
                                 Card::MamulKodu, Card::MamulAdi, Card::Sofor, Card::SevkYeri,
                                 Card::GirisTarihi, Card::GirisSaati, Card::GirisTartisi})
        columns.append(
            {field, field, field.endsWith(QLatin1String("adi"), Qt::CaseInsensitive) ? 200 : 90});
    // The grid and the navigator bind to the same dataset as the entry fields, so all of them
    // follow the current card.
    DBGridKartTan->bind(&cards(), columns);
    DBGridKartTan->setMinimumHeight(240);
    DBNavigatorKartTan = new DBNavigator(this);
    DBNavigatorKartTan->setObjectName(QStringLiteral("DBNavigatorKartTan"));
    DBNavigatorKartTan->bind(&cards());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(buildSearch());
    layout->addWidget(DBGridKartTan, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigatorKartTan);
    bottom->addStretch();
    layout->addLayout(bottom);
    resize(860, 620);

    connectHandlers();
    setEntering(false);
    // ScreenLifecycle calls FormActivate when the window is activated and FormClose when it
    // closes.
    ScreenLifecycle::attach(
        this, {.activate = [this] { FormActivate(); }, .close = [this] { FormClose(); }});
}

// Every part of the screen works on this one dataset of the data module, looked up again by
// Card::kList on each call.
Dataset& TFormKartTan::cards() const {
    return dm.dataset(Card::kList);
}

// Creates an entry bound to one field of the cards dataset, with an object name so it can be found
// by name.
DBEdit* TFormKartTan::addField(const char* name, const QString& field) {
    auto* edit = new DBEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->bind(&cards(), field);
    return edit;
}

QWidget* TFormKartTan::buildEntries() {
    DBEditKartID = addField("DBEditKartID", Card::KartID);
    DBEditPlaka = addField("DBEditPlaka", Card::Plaka);
    DBEditFKodu = addField("DBEditFKodu", Card::FirmaKodu);
    DBEditFAdi = addField("DBEditFAdi", Card::FirmaAdi);
    DBEditMKodu = addField("DBEditMKodu", Card::MamulKodu);
    DBEditMAdi = addField("DBEditMAdi", Card::MamulAdi);
    DBEditSofor = addField("DBEditSofor", Card::Sofor);
    DBEditSevkYer = addField("DBEditSevkYer", Card::SevkYeri);
    DBEditGT = addField("DBEditGT", Card::GirisTarihi);
    DBEditGS = addField("DBEditGS", Card::GirisSaati);
    DBEditBT = addField("DBEditBT", Card::GirisTartisi);

    // A card id is what the reader sends, digits only; codes are whole numbers.
    digitsOnly(DBEditKartID, 8);
    digitsOnly(DBEditFKodu, 9);
    digitsOnly(DBEditMKodu, 9);
    // These six are the fields the user types into: capitals only, and Enter moves focus on to the
    // next one.
    for (DBEdit* edit :
         {DBEditKartID, DBEditPlaka, DBEditFKodu, DBEditMKodu, DBEditSofor, DBEditSevkYer}) {
        edit->setUpperCase(true);
        HandlerKit::enterMovesOn(edit);
    }
    DBEditFAdi->setUpperCase(true);
    DBEditMAdi->setUpperCase(true);
    // Filled by the program only: the names from the lists, the tare from the scale.
    for (DBEdit* shown : {DBEditFAdi, DBEditMAdi, DBEditGT, DBEditGS, DBEditBT}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
        shown->setStyleSheet(kReadOnlyLook);
    }

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelKart"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QGridLayout(panel);
    rows->setContentsMargins(10, 8, 10, 8);
    rows->setVerticalSpacing(4);
    // Places a caption at `column` and its entry at the next column, spanning `span` columns. The
    // caption becomes the entry's buddy and its accessible name, and the label is returned so it
    // can be kept.
    auto row = [&](int at, int column, const char* labelName, const QString& caption, DBEdit* edit,
                   int span = 1) {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(QLatin1String(labelName));
        label->setBuddy(edit);
        edit->setAccessibleName(caption);
        rows->addWidget(label, at, column);
        rows->addWidget(edit, at, column + 1, 1, span);
        return label;
    };
    row(0, 0, "LabelKartID", QStringLiteral("Kart ID"), DBEditKartID);
    row(1, 0, "LabelPlaka", QStringLiteral("Plaka"), DBEditPlaka);
    row(2, 0, "LabelFKodu", QStringLiteral("Firma Kodu"), DBEditFKodu);
    row(2, 2, "LabelFAdi", QStringLiteral("Firma Adı"), DBEditFAdi);
    row(3, 0, "LabelMKodu", QStringLiteral("Mamül Kodu"), DBEditMKodu);
    row(3, 2, "LabelMAdi", QStringLiteral("Mamül Adı"), DBEditMAdi);
    // The captions the site gives these two fields replace these at start-up.
    LabelSofor = row(4, 0, "LabelSofor", QStringLiteral("Şoför"), DBEditSofor, 3);
    LabelSevkY = row(5, 0, "LabelSevkY", QStringLiteral("Sevk Yeri"), DBEditSevkYer, 3);
    FieldTexts::followCaption(LabelSofor, QStringLiteral("Sofor"));
    FieldTexts::followCaption(LabelSevkY, QStringLiteral("SevkYeri"));
    row(6, 0, "LabelGT", QStringLiteral("Tarih"), DBEditGT);
    row(6, 2, "LabelGS", QStringLiteral("Saat"), DBEditGS);
    row(7, 0, "LabelBT", QStringLiteral("Dara"), DBEditBT);
    // The short code, date, time and tare fields get one fixed width.
    for (DBEdit* code :
         {DBEditKartID, DBEditPlaka, DBEditFKodu, DBEditMKodu, DBEditGT, DBEditGS, DBEditBT})
        code->setFixedWidth(120);
    DBEditFAdi->setMinimumWidth(280);
    DBEditMAdi->setMinimumWidth(280);
    QFont large = DBEditBT->font();
    large.setPointSize(16);
    large.setBold(true);
    DBEditBT->setFont(large);
    // Fixing the height after the font is enlarged keeps the tare field as tall as its 16-point
    // bold text needs, whatever the layout offers.
    DBEditBT->setFixedHeight(DBEditBT->sizeHint().height());
    // Column 3 holds the two names, which take the spare width.
    rows->setColumnStretch(3, 1);
    return panel;
}

QWidget* TFormKartTan::buildButtons() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // RecordActions gets the refusal check and the save of CardDefinitions for the cards dataset;
    // the rules for when a card is refused and how it is stored live there.
    actions = new RecordActions(
        cards(),
        {[this] { return Card::refusal(dm, cards()); }, [this] { return Card::save(cards()); }},
        panel);
    actions->setFirstField(DBEditKartID);
    connect(actions, &RecordActions::enteringChanged, this, &TFormKartTan::setEntering);
    column->addWidget(actions, 1);
    BtnTartim = ScreenLook::bigButton(panel, "BtnTartim", QStringLiteral("DARA TARTI"));
    column->addWidget(BtnTartim);
    return panel;
}

QWidget* TFormKartTan::buildSearch() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelBul"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(10, 6, 10, 6);
    EditKartID = new QLineEdit(panel);
    EditKartID->setObjectName(QStringLiteral("EditKartID"));
    EditKartID->setMaxLength(10);
    EditKartID->setFixedWidth(120);
    Capitals::follow(EditKartID);
    auto* label = new QLabel(QStringLiteral("Kart ID :"), panel);
    label->setObjectName(QStringLiteral("LabelBulKartID"));
    label->setBuddy(EditKartID);
    EditKartID->setAccessibleName(QStringLiteral("Kart ID"));
    BtnBulKartID = ScreenLook::button(panel, "BtnBulKartID", QStringLiteral("BUL"));
    BtnBulKartID->setMinimumWidth(50);
    BtnKartTanList = ScreenLook::button(panel, "BtnKartTanList", QStringLiteral("Kart Listesi"));
    line->addWidget(label);
    line->addWidget(EditKartID);
    line->addWidget(BtnBulKartID);
    line->addStretch();
    line->addWidget(BtnKartTanList);
    return panel;
}

void TFormKartTan::connectHandlers() {
    using S = TFormKartTan;
    HandlerKit::connect(BtnBulKartID, &QPushButton::clicked, this, &S::BtnBulKartIDClick);
    HandlerKit::connect(BtnKartTanList, &QPushButton::clicked, this, &S::BtnKartTanListClick);
    HandlerKit::connect(BtnTartim, &QPushButton::clicked, this, &S::BtnTartimClick);
    // The name look-ups run when focus leaves a code field.
    focusSteps->watch(DBEditFKodu, {}, [this] { DBEditFKoduExit(); });
    focusSteps->watch(DBEditMKodu, {}, [this] { DBEditMKoduExit(); });
}

// While entering, the find button, grid and navigator are disabled so the current card cannot
// change during entry, and the six typed fields take input without the grey look. The name, date,
// time and tare fields stay read-only in both states.
void TFormKartTan::setEntering(bool entering) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{BtnBulKartID, DBGridKartTan, DBNavigatorKartTan})
        w->setEnabled(!entering);
    for (DBEdit* edit :
         {DBEditKartID, DBEditPlaka, DBEditFKodu, DBEditMKodu, DBEditSofor, DBEditSevkYer}) {
        edit->setReadOnly(!entering);
        edit->setStyleSheet(entering ? QString() : kReadOnlyLook);
    }
}

int TFormKartTan::editMode() const {
    return actions->editMode();
}

// ---- window events ----

void TFormKartTan::FormActivate() {
    // Focus lands on the new button, so a card can be started at once.
    actions->newButton()->setFocus();
}

void TFormKartTan::FormClose() {
    actions->dropPending(); // an unsaved new or changed card is dropped
    // A tare weighing that could not open its port left the live display stopped; its next
    // tick opens the link again and reports a port that still fails.
    indicators.a().resume();
}

// ---- look-ups and finding ----

void TFormKartTan::DBEditFKoduExit() {
    // Only while a card is new or changed; while browsing the code fields are read-only and
    // nothing is looked up.
    if (!actions->entering()) return;
    // The look-up is given the list dataset with its code and name fields and the card's code and
    // name fields, so the code left in DBEditFKodu brings over the company name.
    CodeLookup{dm.dataset(Ds::SrgFirmalar), Card::FirmaKodu, Fld::ListFirmaAdi, cards(),
               Card::FirmaAdi}
        .codeLeft(DBEditFKodu, *focusSteps);
}

void TFormKartTan::DBEditMKoduExit() {
    if (!actions->entering()) return;
    // The same look-up for the product: the product list's name goes into the card's product name.
    CodeLookup{dm.dataset(Ds::SrgMamul), Card::MamulKodu, Fld::ListMamulAdi, cards(),
               Card::MamulAdi}
        .codeLeft(DBEditMKodu, *focusSteps);
}

void TFormKartTan::BtnBulKartIDClick() {
    const QString text = EditKartID->text();
    // A blank search is refused; otherwise the text is passed on as typed, spaces included.
    if (text.trimmed().isEmpty()) {
        Messages::error(QStringLiteral("Lütfen Bir Değer Giriniz!!!"), this);
        EditKartID->setFocus();
        return;
    }
    // A partial, case-insensitive match: searching "123" can make a card such as "12345678"
    // current.
    if (!cards().locate(Card::KartID, text, Dataset::CaseInsensitive | Dataset::PartialKey)) {
        Messages::info(Card::kNotFound, this);
        EditKartID->setFocus();
    }
}

void TFormKartTan::BtnKartTanListClick() {
    // Prints the cards dataset through the named list report and its report dataset name.
    documents::showListReport(cards(), QStringLiteral("frxReportKartTanList"),
                              QStringLiteral("frxDBDatasetKartTanimla"), this);
}

// ---- the tare ----

void TFormKartTan::BtnTartimClick() {
    QString weight;
    try {
        weight = readIndicator(indicators.a(), BtnTartim);
    } catch (const SerialAccessError& e) {
        Messages::error(WeightMessages::portFault + QStringLiteral("\n\n") + e.text, this);
        return;
    } catch (const PlatformError&) {
        // The live display of indicator A stays stopped until this screen closes.
        Messages::error(WeightMessages::portFault, this);
        return;
    }
    // An empty weight means no reading was taken, and the card and the fields stay as they were.
    if (weight.isEmpty()) return;
    // In insert or edit state the tare is written into the card itself through fillTare.
    if (cards().state() != Dataset::State::Browse) {
        Card::fillTare(cards(), weight);
        return;
    }
    // Browsing: the weight is shown, not stored; the next card shown replaces it.
    DBEditGT->setText(Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
    // left(5) keeps the first five characters, so "14:32:07" becomes "14:32".
    DBEditGS->setText(Clock::timeText().left(5));
    // As the stored field would show it: "09500" is 9500 kg.
    DBEditBT->setText(cards()
                          .convertForField(*cards().definition().field(Card::GirisTartisi), weight)
                          .toString());
}
