/*
 * Builds a screen for keeping coded records from a Layout. It holds entry edits bound to the list
 * dataset, a RecordActions button column, a grid, a navigator, a row with code and name searches,
 * and a list-report button. RecordActions runs the new, change, delete, save and cancel steps; it
 * calls back through two rules that pass what the edits hold (typed) to MasterRecords for checking
 * and storing. Its enteringChanged signal lets this screen lock browsing while a record is
 * pending. Closing the window drops any pending record and refreshes the sorted list that other
 * screens read.
 */
#include "MasterDataScreen.h"

#include "RecordActions.h"
#include "core/MasterRecords.h"
#include "data/TDM.h"
#include "documents/ListReport.h"
#include "platform/Errors.h"
#include "platform/FieldCodec.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
// This matches the nine-digit limit of the validator on the code edit.
constexpr int kCodeLength = 9;
const QString kNotFound = QStringLiteral("Aranılan kayıt bulunamadı!!!");
const QString kNoValue = QStringLiteral("Lütfen Bir Değer Giriniz!!!");

// "Firma Adı....:" is read out as "Firma Adı".
QString spoken(const QString& caption) {
    // Only the trailing run is removed; dots or colons inside the caption stay.
    static const QRegularExpression trailing(QStringLiteral("[.:\\s]+$"));
    return QString(caption).remove(trailing);
}

// The buddy lets the label's shortcut focus the edit. The edit also gets the caption, without its
// trailing dots, as its accessible name.
QLabel* captionFor(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    buddy->setAccessibleName(spoken(text));
    return label;
}

using FieldCodec::withoutLeadingBlanks;
} // namespace

// spec copies the Layout, but its kind is a reference, so the Kind must outlive the screen. build
// must run before connectHandlers and setEntering, because both use the widgets that build
// creates.
MasterDataScreen::MasterDataScreen(TDM& dataModule, const Layout& layout, QWidget* parent)
    : QWidget(parent), dm(dataModule), spec(layout), list(dataModule.dataset(layout.kind.list)) {
    setObjectName(QLatin1String(spec.objectName));
    setWindowTitle(spec.caption);
    build();
    connectHandlers();
    setEntering(false);
    ScreenLifecycle::attach(
        this, {.activate = [this] { FormActivate(); }, .close = [this] { FormClose(); }});
}

void MasterDataScreen::build() {
    auto* top = new QHBoxLayout;
    top->addWidget(buildEntries(), 1);
    // RecordActions is created after buildEntries, so edits.first() exists; a Layout needs at
    // least one entry. Both rules read the edits at the moment Kaydet is clicked: refusal first,
    // then save.
    actions =
        new RecordActions(list,
                          {[this] { return MasterRecords::refusal(spec.kind, list, typed()); },
                           [this] { return MasterRecords::save(spec.kind, list, typed()); }},
                          this);
    actions->setFirstField(edits.first());
    connect(actions, &RecordActions::enteringChanged, this, &MasterDataScreen::setEntering);
    top->addWidget(actions);

    grid = new DBGrid(this);
    grid->setObjectName(QLatin1String(spec.grid));
    QList<DatasetModel::Column> columns;
    for (int i = 0; i < spec.kind.fields.size(); ++i) {
        const QString& field = spec.kind.fields[i].name;
        const FieldDef* def = list.definition().field(field);
        // The width is the field width times six, kept between 100 and 360. For example, a width
        // of 10 gives 60, raised to 100; 40 gives 240; 80 gives 480, capped at 360. A field with
        // no definition or no width gets 90.
        const int width = def && def->width > 0 ? std::clamp(def->width * 6, 100, 360) : 90;
        // value(i) gives an empty title when columnTitles is shorter than the list of fields.
        columns.append({field, spec.columnTitles.value(i), width});
    }
    grid->bind(&list, columns);
    grid->setMinimumHeight(260);
    navigator = new DBNavigator(this);
    navigator->setObjectName(QLatin1String(spec.navigator));
    navigator->bind(&list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(buildSearches());
    layout->addWidget(grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigator);
    bottom->addStretch();
    layout->addLayout(bottom);
    resize(760, 560);
}

QWidget* MasterDataScreen::buildEntries() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelKayit"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QGridLayout(panel);
    rows->setContentsMargins(10, 8, 10, 8);
    rows->setVerticalSpacing(4);
    // Entry i is bound to field i of the kind, so the entries may not outnumber the fields. Entry
    // 0 is always treated as the code.
    for (int i = 0; i < spec.entries.size(); ++i) {
        const Entry& entry = spec.entries[i];
        auto* edit = new DBEdit(panel);
        edit->setObjectName(QLatin1String(entry.edit));
        edit->bind(&list, spec.kind.fields[i].name);
        edit->setUpperCase(entry.upperCase);
        HandlerKit::enterMovesOn(edit);
        if (i == 0) {
            // A code is a whole number: nothing else can be typed into it, as in the code
            // edits of the weighing screens.
            edit->setMaxLength(kCodeLength);
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
            edit->setFixedWidth(110);
        }
        rows->addWidget(captionFor(panel, entry.label, entry.caption, edit), i, 0);
        rows->addWidget(edit, i, 1, Qt::AlignLeft);
        // maxLength is read after bind, so it reflects whatever limit the edit has by then. Over
        // 20 characters gets the wide edit.
        if (i > 0) edit->setMinimumWidth(edit->maxLength() > 20 ? 380 : 160);
        edits.append(edit);
    }
    rows->setColumnStretch(1, 1);
    // The stretch goes on the row below the last entry, which keeps the entries packed at the top.
    rows->setRowStretch(int(spec.entries.size()), 1);
    return panel;
}

QWidget* MasterDataScreen::buildSearches() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelBul"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(10, 6, 10, 6);
    // The lambda captures by reference and fills the pointer members through its reference
    // parameters.
    auto searchField = [&](const Search& search, QLineEdit*& edit, QPushButton*& find, int width) {
        edit = new QLineEdit(panel);
        edit->setObjectName(QLatin1String(search.edit));
        edit->setMaxLength(search.maxLength);
        edit->setFixedWidth(width);
        Capitals::follow(edit);
        find = ScreenLook::button(panel, search.button, QStringLiteral("BUL"));
        find->setMinimumWidth(50);
        line->addWidget(captionFor(panel, search.label, search.caption, edit));
        line->addWidget(edit);
        line->addWidget(find);
        line->addSpacing(16);
    };
    // The code search is as wide as the code edit.
    searchField(spec.byCode, codeSearch, codeFind, 110);
    searchField(spec.byName, nameSearch, nameFind, 220);
    line->addStretch();
    listButton = ScreenLook::button(panel, spec.listButton, spec.listCaption);
    line->addWidget(listButton);
    return panel;
}

// Only the search and list buttons are wired here; RecordActions wires its own buttons.
void MasterDataScreen::connectHandlers() {
    using S = MasterDataScreen;
    HandlerKit::connect(codeFind, &QPushButton::clicked, this, &S::findByCode);
    HandlerKit::connect(nameFind, &QPushButton::clicked, this, &S::findByName);
    HandlerKit::connect(listButton, &QPushButton::clicked, this, &S::showList);
}

void MasterDataScreen::setEntering(bool entering) {
    // A search or a list report would move off the pending record or read the list again
    // under it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{codeFind, nameFind, grid, navigator, listButton})
        w->setEnabled(!entering);
    // Shaded while read-only, as the weighing screens show what cannot be typed into.
    for (DBEdit* edit : edits) {
        edit->setReadOnly(!entering);
        // While entering, an empty style sheet restores the edit's normal look.
        edit->setStyleSheet(entering ? QString()
                                     : QStringLiteral("QLineEdit { background: #ececec; }"));
    }
}

// ---- window events ----

int MasterDataScreen::editMode() const {
    // This only forwards; the mode itself lives in RecordActions.
    return actions->editMode();
}

void MasterDataScreen::FormActivate() {
    // On activation the cursor is placed in the code search.
    codeSearch->setFocus();
}

void MasterDataScreen::FormClose() {
    actions->dropPending(); // an unsaved new or changed record is dropped
    // The weighing screens' name lists read this one: they show the changes from now on.
    dm.dataset(spec.kind.sortedList).refresh();
}

// ---- record actions ----

MasterRecords::Typed MasterDataScreen::typed() const {
    MasterRecords::Typed texts;
    // edits[i] pairs with fields[i], as in buildEntries. The texts are taken as shown, without
    // trimming.
    for (int i = 0; i < edits.size(); ++i)
        texts.insert(spec.kind.fields[i].name, edits[i]->text());
    return texts;
}

// ---- finding ----

void MasterDataScreen::findByName() {
    const QString text = nameSearch->text();
    // Text made only of blanks counts as no value. The text that is searched for below is the
    // unchanged text, not the trimmed one.
    if (withoutLeadingBlanks(text).isEmpty()) {
        Messages::error(kNoValue, this);
        nameSearch->setFocus();
        return;
    }
    // The search matches a case-insensitive prefix of the name. On a match, the list's current row
    // moves and the bound grid and edits follow it.
    if (!list.locate(spec.kind.nameField(), text, Dataset::CaseInsensitive | Dataset::PartialKey)) {
        Messages::info(kNotFound, this);
        nameSearch->setFocus();
    }
}

// The checks run in order: a blank entry, then non-digits, then an exact match on the code field.
void MasterDataScreen::findByCode() {
    const QString text = codeSearch->text();
    if (withoutLeadingBlanks(text).isEmpty()) {
        Messages::error(kNoValue, this);
        codeSearch->setFocus();
        return;
    }
    if (!FieldCodec::onlyDigits(text)) {
        Messages::error(QStringLiteral("Sadece rakam giriniz!!!"), this);
        codeSearch->setFocus();
        return;
    }
    if (!list.locate(spec.kind.codeField(), text)) {
        Messages::info(kNotFound, this);
        codeSearch->setFocus();
    }
}

// ---- the list report ----

void MasterDataScreen::showList() {
    // The report reads the same dataset the grid shows, under the layout and data-band names given
    // by the Layout.
    documents::showListReport(list, spec.reportObject, spec.reportDataset, this);
}
