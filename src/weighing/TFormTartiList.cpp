// The weighing list's layout, opening and closing. Finding is in TFormTartiListFind.cpp,
// cancelling and correcting in TFormTartiListChange.cpp.
#include "TFormTartiList.h"

#include "EntryFields.h"
#include "TAnaForm.h"
#include "core/WeighingLists.h"
#include "core/WeightSource.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "documents/SpreadsheetExport.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/BlankPicker.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBGrid.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
using ScreenLook::button;
using Column = DatasetModel::Column;

// The lists' names for the exit side of a completed weighing.
const QString kExitDate = QStringLiteral("ÇıkışTarihi");
const QString kExitWeight = QStringLiteral("Çıkış Tartısı");

// One page's differences: the list name, which buildPage resolves through dm.dataset; the grid's
// object name; the grid columns, each a field name, a heading and a width; the rows of shown
// fields placed under the field group; and the field group's options.
struct PageLook {
    const QString* list;
    const char* grid;
    QList<Column> columns;
    QList<QList<EntryFields::ShownField>> shownRows;
    EntryFields::Options options;
};

// Three shown fields for the entry side: date, time and weight. Each gives a label name, an edit
// name, a caption and the field it shows. The field names are parameters because the cancelled
// list spells its entry date and weight without Turkish letters ("Giris Tarihi", "Giris Tartisi").
QList<EntryFields::ShownField> entrySide(const QString& date, const QString& time,
                                         const QString& weight, const QString& weightCaption) {
    return {{"LabelGirisTarihi", "DBEditGT", QStringLiteral("Tarih"), date},
            {"LabelGirisSaati", "DBEditGS", QStringLiteral("Saat"), time},
            {"LabelGirisTartisi", "DBEditBT", weightCaption, weight}};
}
// The exit side always shows Fld::CikisSaati as its time; only the date and weight field names
// differ between the completed and cancelled lists.
QList<EntryFields::ShownField> exitSide(const QString& date, const QString& weight) {
    return {{"LabelCikisTarihi", "DBEditCT", QStringLiteral("Tarih"), date},
            {"LabelCikisSaati", "DBEditCS", QStringLiteral("Saat"), Fld::CikisSaati},
            {"LabelCikisTartisi", "DBEditIT", QStringLiteral("Çıkış Tartısı"), weight}};
}

// The cancelled page's list name has no Ds constant, so it is kept here; BitBtnIptExelClick looks
// the list up by the same name.
const QString kCancelledList = QStringLiteral("TartiIptal");

// What tells the three pages apart: list, grid columns, shown fields and control names.
PageLook lookOf(int index) {
    // The short headings the grids put over the entry and exit weight columns.
    const QString giris = QStringLiteral("Giriş");
    const QString cikis = QStringLiteral("Çıkış");
    switch (index) {
    // Page 1, the open weighings: only the entry side is shown, and the options carry an empty
    // suffix and the unsuffixed lookup names.
    case 0:
        return {&Ds::SrgTarti1,
                "DBGridTarti1",
                {{Fld::FisNo, Fld::FisNo, 60},
                 {Fld::Plaka, Fld::Plaka, 90},
                 {Fld::FirmaAdi, Fld::FirmaAdi, 160},
                 {Fld::MamulAdi, Fld::MamulAdi, 140},
                 {QStringLiteral("Irsaliye No"), QStringLiteral("Irsaliye No"), 80},
                 {Fld::GirisTarihi, Fld::GirisTarihi, 85},
                 {Fld::GirisTartisi, giris, 70}},
                {entrySide(Fld::GirisTarihi, Fld::GirisSaati, Fld::GirisTartisi,
                           QStringLiteral("Giriş Tartısı"))},
                {QString(), QStringLiteral("DBLkpEditF"), QStringLiteral("DBLkpEditM"),
                 EntryFields::Plate::Bound}};
    // Page 2, the completed weighings: entry side, exit side and a NET row, with control names
    // suffixed "2" to match buildPages' suffix for this page.
    case 1:
        return {&Ds::SrgTarti2,
                "DBGridTarti2",
                {{Fld::FisNo, Fld::FisNo, 60},
                 {Fld::Plaka, Fld::Plaka, 90},
                 {Fld::FirmaAdi, Fld::FirmaAdi, 150},
                 {Fld::MamulAdi, Fld::MamulAdi, 130},
                 {Fld::GirisTarihi, Fld::GirisTarihi, 85},
                 {kExitDate, kExitDate, 85},
                 {Fld::GirisTartisi, giris, 65},
                 {kExitWeight, cikis, 65},
                 {Fld::Net, Fld::Net, 65}},
                {entrySide(Fld::GirisTarihi, Fld::GirisSaati, Fld::GirisTartisi,
                           QStringLiteral("Giriş Tartısı")),
                 exitSide(kExitDate, kExitWeight),
                 {{"LabelNet", "DBEditNT", QStringLiteral("NET"), Fld::Net}}},
                {QStringLiteral("2"), QStringLiteral("DBLkpEditF2"), QStringLiteral("DBLkpEditM2"),
                 EntryFields::Plate::Bound}};
    // Any index other than 0 or 1 gives the cancelled list. Its company and product fields are
    // named "Firma Adi" and "Mamul Adi", so the options override the default names the field group
    // would otherwise look for.
    default: {
        EntryFields::Options options{QStringLiteral("3"), QStringLiteral("DBLkpEditFIpt"),
                                     QStringLiteral("DBLkpEditMIpt"), EntryFields::Plate::Bound};
        options.companyName = QStringLiteral("Firma Adi");
        options.productName = QStringLiteral("Mamul Adi");
        return {&kCancelledList,
                "DBGridIptal",
                {{Fld::FisNo, Fld::FisNo, 60},
                 {Fld::Plaka, Fld::Plaka, 90},
                 {QStringLiteral("Firma Adi"), QStringLiteral("Firma Adi"), 150},
                 {QStringLiteral("Mamul Adi"), QStringLiteral("Mamul Adi"), 130},
                 {QStringLiteral("Giris Tarihi"), QStringLiteral("Giris Tarihi"), 85},
                 {Fld::CikisTarihi, Fld::CikisTarihi, 85},
                 {QStringLiteral("Giris Tartisi"), giris, 65},
                 {Fld::CikisTartisi, cikis, 65},
                 {Fld::Net, Fld::Net, 65}},
                {entrySide(QStringLiteral("Giris Tarihi"), Fld::GirisSaati,
                           QStringLiteral("Giris Tartisi"), QStringLiteral("Giriş Tartısı")),
                 exitSide(Fld::CikisTarihi, Fld::CikisTartisi),
                 {{"LabelNet", "DBEditNT", QStringLiteral("NET"), Fld::Net}}},
                options};
    }
    }
}
} // namespace

// Order matters here. FocusSteps must exist before buildPages, because every page's EntryFields is
// given *focusSteps. connectHandlers needs the buttons buildPages creates.
// setManualControlsVisible touches the manual controls built on pages 1 and 2.
TFormTartiList::TFormTartiList(TDM& dataModule, QWidget* parent) : QWidget(parent), dm(dataModule) {
    setObjectName(QStringLiteral("FormTartiList"));
    setWindowTitle(QStringLiteral("TARTIM LİSTESİ"));
    ScreenLifecycle::attach(this,
                            {.show = [this] { FormShow(); }, .close = [this] { FormClose(); }});
    focusSteps = new FocusSteps(this);
    buildPages();
    connectHandlers();
    // Hidden until FormShow finds the manual correction mode, or the weight source switches to
    // list correction.
    setManualControlsVisible(false);
    // The manual correction controls follow the source chosen on the settings screen.
    connect(&WeightSource::instance(), &WeightSource::changed, this,
            [this](int kind) { setManualControlsVisible(kind == WeightSource::ListCorrection); });
}

TFormTartiList::~TFormTartiList() = default;

// Each tab caption is also the page's accessible name. The suffixes "", "2" and "3" end the
// control names of pages 1 to 3.
void TFormTartiList::buildPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const QString captions[] = {QStringLiteral("1. Tartı Listesi"),
                                QStringLiteral("2.Tatı Listesi"), QStringLiteral("İptal Listesi")};
    const QString suffixes[] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
    // page.index is set before buildPage, because buildPage reads it through lookOf and in its
    // page-specific branches.
    for (int i = 0; i < 3; ++i) {
        pages[i].index = i;
        PageControl1->addTab(buildPage(pages[i], captions[i], suffixes[i]), captions[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1);
    resize(1000, 720);
}

// Adds a caption label and then a field of at most 10 characters to the given row; the caller
// appends its buttons after them. The accessible name is the caption without its colon, so
// "Plaka:" gives "Plaka".
QLineEdit* TFormTartiList::searchField(QWidget* parent, const char* name, const QString& caption,
                                       QLayout* into) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(10);
    field->setFixedWidth(120);
    Capitals::follow(field);
    HandlerKit::enterMovesOn(field);
    auto* label = new QLabel(caption, parent);
    // The label is named "Label" plus the field's name, e.g. "LabelEditBulF2".
    label->setObjectName(QStringLiteral("Label") + QLatin1String(name));
    label->setBuddy(field);
    field->setAccessibleName(QString(caption).remove(u':'));
    into->addWidget(label);
    into->addWidget(field);
    return field;
}

QWidget* TFormTartiList::buildPage(Page& page, const QString& caption, const QString& suffix) {
    const PageLook look = lookOf(page.index);
    // The page keeps a pointer to the dataset dm holds under that name; the grid, the field group
    // and every handler work through it.
    page.list = &dm.dataset(*look.list);
    page.tab = new QWidget(this);
    page.tab->setObjectName(QStringLiteral("TabSheet%1").arg(page.index + 1));
    page.tab->setAccessibleName(caption);

    page.grid = new DBGrid(page.tab);
    page.grid->setObjectName(QLatin1String(look.grid));
    page.grid->bind(page.list, look.columns);
    page.grid->setMinimumHeight(220);

    // The field group edits the page's own list and shares the form's FocusSteps with the other
    // pages.
    page.fields = new EntryFields(dm, *page.list, look.options, *focusSteps, page.tab);
    for (const QList<EntryFields::ShownField>& row : look.shownRows)
        page.fields->addShownRow(row, EntryFields::KeptWhenCleared);
    HandlerKit::enterMovesOn(page.fields->plate());

    auto* buttons = new QFrame(page.tab);
    buttons->setObjectName(QStringLiteral("PanelButon") + suffix);
    buttons->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(buttons);
    // Only pages 1 and 2 get Düzelt, İptal Et, Kaydet and Vazgeç. On the cancelled page these stay
    // null, which connectHandlers, browse and BtnVazgecClick check.
    if (page.index < 2) {
        page.correct = button(buttons, qPrintable("BtnDuzelt" + suffix), QStringLiteral("Düzelt"));
        page.cancel =
            button(buttons, qPrintable("BtnIptalEt" + suffix), QStringLiteral("İptal Et"));
        page.save = button(buttons, qPrintable("BtnKaydet" + suffix), QStringLiteral("Kaydet"));
        page.back = button(buttons, qPrintable("BtnVazgec" + suffix), QStringLiteral("Vazgeç"));
        for (QPushButton* b : {page.correct, page.cancel, page.save, page.back})
            column->addWidget(b);
    }
    auto* plateSearch = new QHBoxLayout;
    // The plate search field is numbered by page (EditBul1 to EditBul3), while the buttons use the
    // suffix ("", "2", "3").
    page.search = searchField(buttons, qPrintable("EditBul" + QString::number(page.index + 1)),
                              QStringLiteral("Plaka:"), plateSearch);
    page.find = button(buttons, qPrintable("BtnBul" + suffix), QStringLiteral("BUL"));
    plateSearch->addWidget(page.find);
    column->addLayout(plateSearch);

    // Page 1 gets an export button, listed as a list action so a correction disables it. It also
    // gets the manual entry weight (at most 5 characters) with its TAMAM button, parented to the
    // field group and placed beside its direction.
    if (page.index == 0) {
        BitBtnT1Exel = button(buttons, "BitBtnT1Exel", QStringLiteral("Exele Aktar"));
        column->addWidget(BitBtnT1Exel);
        page.listActions = {BitBtnT1Exel};
        EditManuel = new QLineEdit(page.fields);
        EditManuel->setObjectName(QStringLiteral("EditManuel"));
        EditManuel->setMaxLength(5);
        EditManuel->setFixedWidth(90);
        EditManuel->setAccessibleName(QStringLiteral("Elle tartım"));
        HandlerKit::enterMovesOn(EditManuel);
        BtnManuel = button(page.fields, "BtnManuel", QStringLiteral("TAMAM"));
        page.fields->addBesideDirection(EditManuel, BtnManuel);
        page.manualButtons = {BtnManuel};
    } else if (page.index == 1) {
        BtnBulD2 = button(buttons, "BtnBulD2", QStringLiteral("SONRAKİ"));
        plateSearch->addWidget(BtnBulD2);
        auto* ticketSearch = new QHBoxLayout;
        EditBulF2 = searchField(buttons, "EditBulF2", QStringLiteral("Fiş No:"), ticketSearch);
        BtnBulF2 = button(buttons, "BtnBulF2", QStringLiteral("BUL"));
        BtnBulFS2 = button(buttons, "BtnBulFS2", QStringLiteral("SONRAKİ"));
        ticketSearch->addWidget(BtnBulF2);
        ticketSearch->addWidget(BtnBulFS2);
        column->addLayout(ticketSearch);
        page.listActions = {BtnBulF2, BtnBulD2, BtnBulFS2};
    } else {
        BtnVazgec3 = button(buttons, "BtnVazgec3", QStringLiteral("VAZGEÇ"));
        BitBtnIptExel = button(buttons, "BitBtnIptExel", QStringLiteral("Exele Aktar"));
        column->addWidget(BtnVazgec3);
        column->addWidget(BitBtnIptExel);
    }
    column->addStretch();

    auto* lower = new QHBoxLayout;
    auto* detail = new QVBoxLayout;
    detail->addWidget(page.fields);
    // buildManualWeighings fills first and second, so it must run before their apply buttons
    // become page 2's manual buttons.
    if (page.index == 1) {
        manualWeighings = buildManualWeighings(page.tab);
        detail->addWidget(manualWeighings);
        page.manualButtons = {first.apply, second.apply};
    }
    lower->addLayout(detail, 1);
    lower->addWidget(buttons);
    auto* layout = new QVBoxLayout(page.tab);
    layout->addWidget(page.grid, 1);
    layout->addLayout(lower);
    // The manual TAMAM buttons start disabled; BtnDuzeltClick enables them for the page being
    // corrected.
    for (QPushButton* manual : page.manualButtons)
        manual->setEnabled(false);
    return page.tab;
}

// Builds one row of page 2's manual entry: a weight of at most 5 characters, a date picker
// (dd.MM.yyyy, with a calendar) and a time picker (HH:mm:ss). Number 1 gives "1.TARTI",
// "EditManuelT1" and "BtnManuelT1". The struct returned holds only pointers; the widgets belong to
// parent.
TFormTartiList::ManualWeighing TFormTartiList::manualWeighing(QWidget* parent, int number,
                                                              QLayout* into) {
    const QString n = QString::number(number);
    ManualWeighing manual;
    manual.label = new QLabel(n + QStringLiteral(".TARTI"), parent);
    manual.label->setObjectName(QStringLiteral("LabelManuelT") + n);
    manual.weight = new QLineEdit(parent);
    manual.weight->setObjectName(QStringLiteral("EditManuelT") + n);
    manual.weight->setMaxLength(5);
    manual.weight->setFixedWidth(80);
    manual.weight->setAccessibleName(manual.label->text());
    manual.label->setBuddy(manual.weight);
    HandlerKit::enterMovesOn(manual.weight);
    manual.date = new QDateEdit(parent);
    manual.date->setObjectName(QStringLiteral("DateTimePickerT") + n);
    manual.date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    manual.date->setCalendarPopup(true);
    manual.time = new QTimeEdit(parent);
    manual.time->setObjectName(QStringLiteral("DateTimePickerTS") + n);
    manual.time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The pickers can show blank. A change by the operator ends the blank state, and
    // applyManualWeighing refuses a picker that is still blank.
    BlankPicker::endBlankOnChange(manual.date);
    BlankPicker::endBlankOnChange(manual.time);
    manual.apply = button(parent, qPrintable("BtnManuelT" + n), QStringLiteral("TAMAM"));
    for (QWidget* w : {static_cast<QWidget*>(manual.label), static_cast<QWidget*>(manual.weight),
                       static_cast<QWidget*>(manual.date), static_cast<QWidget*>(manual.time),
                       static_cast<QWidget*>(manual.apply)})
        into->addWidget(w);
    return manual;
}

QWidget* TFormTartiList::buildManualWeighings(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelManuel"));
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* firstRow = new QHBoxLayout;
    auto* secondRow = new QHBoxLayout;
    first = manualWeighing(panel, 1, firstRow);
    second = manualWeighing(panel, 2, secondRow);
    // The trailing stretch keeps each row's controls packed to the left.
    firstRow->addStretch();
    secondRow->addStretch();
    rows->addLayout(firstRow);
    rows->addLayout(secondRow);
    return panel;
}

// Each lambda captures a pointer into the member array pages, which lives as long as the form. The
// find button and the grid's cell clicks are wired on every page.
void TFormTartiList::connectHandlers() {
    for (Page& page : pages) {
        Page* p = &page;
        HandlerKit::connect(page.find, &QPushButton::clicked, this, [this, p] { BtnBulClick(*p); });
        connect(page.grid, &DBGrid::cellClicked, this,
                [this, p] { runHandler([&] { CellClick(*p); }); });
        // The cancelled page has no Düzelt, İptal Et, Kaydet or Vazgeç, so its loop ends here.
        if (!page.correct) continue;
        HandlerKit::connect(page.correct, &QPushButton::clicked, this,
                            [this, p] { BtnDuzeltClick(*p); });
        HandlerKit::connect(page.cancel, &QPushButton::clicked, this,
                            [this, p] { BtnIptalEtClick(*p); });
        HandlerKit::connect(page.save, &QPushButton::clicked, this,
                            [this, p] { BtnKaydetClick(*p); });
        HandlerKit::connect(page.back, &QPushButton::clicked, this,
                            [this, p] { BtnVazgecClick(*p); });
    }
    // The cancelled page's VAZGEÇ calls the shared handler with that page. Because the page has no
    // Düzelt, the handler skips browse and only cancels edits and rereads.
    HandlerKit::connect(BtnVazgec3, &QPushButton::clicked, this,
                        [this] { BtnVazgecClick(cancelled); });
    HandlerKit::connect(BtnBulF2, &QPushButton::clicked, this, &TFormTartiList::BtnBulF2Click);
    HandlerKit::connect(BtnBulD2, &QPushButton::clicked, this, &TFormTartiList::BtnBulD2Click);
    HandlerKit::connect(BtnBulFS2, &QPushButton::clicked, this, &TFormTartiList::BtnBulFS2Click);
    HandlerKit::connect(BtnManuel, &QPushButton::clicked, this, &TFormTartiList::BtnManuelClick);
    HandlerKit::connect(first.apply, &QPushButton::clicked, this,
                        &TFormTartiList::BtnManuelT1Click);
    HandlerKit::connect(second.apply, &QPushButton::clicked, this,
                        &TFormTartiList::BtnManuelT2Click);
    HandlerKit::connect(BitBtnT1Exel, &QPushButton::clicked, this,
                        &TFormTartiList::BitBtnT1ExelClick);
    HandlerKit::connect(BitBtnIptExel, &QPushButton::clicked, this,
                        &TFormTartiList::BitBtnIptExelClick);
}

// ---- opening and closing ----

void TFormTartiList::FormShow() {
    // Opened from one of the main screen's grids, the lists are not reopened, so they stay on the
    // weighing chosen there.
    const bool keepRows =
        Mode == WeighingMode::ListFromOpenGrid || Mode == WeighingMode::ListFromCompletedGrid;
    // Opened from a grid of the main screen, the lists stand on the weighing chosen there.
    if (!keepRows) WeighingLists::reopenWithCancelled(dm);
    // A row remembered from an earlier showing is dropped.
    remembered.reset();
    showNames();
    PageControl1->setCurrentIndex(0);
    // Tabs left disabled by a correction that was still open at closing are enabled again.
    for (Page& page : pages)
        PageControl1->setTabEnabled(page.index, true);
    // Only the two pages that can be corrected need the browse state. The cancelled page has no
    // buttons that a correction switches off.
    browse(open);
    browse(completed);
    open.search->setFocus();
    // In manual mode the completed page comes forward. If the form was opened from a grid, the
    // checks below then choose the page, so ListFromOpenGrid still ends on page 1 with focus on
    // its Düzelt.
    const bool manual = manualCorrectionMode();
    setManualControlsVisible(manual);
    if (manual) {
        PageControl1->setCurrentIndex(1);
        completed.correct->setFocus();
    }
    if (Mode == WeighingMode::ListFromOpenGrid) {
        PageControl1->setCurrentIndex(0);
        open.correct->setFocus();
    } else if (Mode == WeighingMode::ListFromCompletedGrid) {
        PageControl1->setCurrentIndex(1);
        completed.correct->setFocus();
    }
}

void TFormTartiList::FormClose() {
    // A correction left open is dropped: the lists are shared with the main screen, which
    // would otherwise store it with its next move.
    if (correcting(open) || correcting(completed)) {
        for (Page* page : {&open, &completed})
            if (correcting(*page)) page->list->cancel();
        WeighingLists::reopenWithCancelled(dm);
    }
    Mode = WeighingMode::Idle;
    // The manual correction mode lasts one showing: "No" is set back to 1, so manualCorrectionMode
    // is false until the settings screen sets 2 again.
    if (manualCorrectionMode()) {
        Dataset& source = dm.dataset(Ds::ManuelTarti);
        source.editSingleRow().setValue(QStringLiteral("No"), 1);
        source.post();
        setManualControlsVisible(false);
    }
}

// False when ManuelTarti is closed or has no row; true only when its "No" is 2.
bool TFormTartiList::manualCorrectionMode() const {
    Dataset& source = dm.dataset(Ds::ManuelTarti);
    return source.isOpen() && !source.isEmpty() && source.integer(QStringLiteral("No")) == 2;
}

// Each control by itself as well as their panel: the settings screen shows and hides them by
// name too.
void TFormTartiList::setManualControlsVisible(bool visible) {
    // Every control in this list is created by buildPages, so this may run only after it, as the
    // constructor does.
    QList<QWidget*> controls = {EditManuel, BtnManuel, manualWeighings};
    for (const ManualWeighing* manual : {&first, &second})
        controls << manual->label << manual->weight << manual->date << manual->time
                 << manual->apply;
    for (QWidget* control : controls)
        control->setVisible(visible);
}

void TFormTartiList::BitBtnT1ExelClick() {
    // Refused while page 1 is being corrected, because refreshing its list would drop the open
    // edit.
    if (correcting(open)) return;
    // Read again first, so the workbook holds what the database holds now.
    Dataset& open = dm.dataset(Ds::SrgTarti1);
    open.refresh();
    documents::exportToSpreadsheet(open, this);
}

// The cancelled page has no correction, so it needs no guard before its refresh.
void TFormTartiList::BitBtnIptExelClick() {
    Dataset& cancelled = dm.dataset(kCancelledList);
    cancelled.refresh();
    documents::exportToSpreadsheet(cancelled, this);
}
