/*
 * Builds and runs the entry panel for a weighing record: plate, ticket number, company and
 * product, then the optional fields, with the bound edits tied to `rec`. Company and product each
 * appear either as a code with its name or as a name list, chosen by the entry style. The
 * constructor lays out the rows, chains the tab order, hooks focus handlers on FocusSteps and
 * locks the controls; unlock reopens only the pair that fits the stored style. FieldLayout and
 * FieldTexts signals show or hide groups and retitle captions while the program runs. Leaving a
 * code or a name list writes the code and name into the record.
 */
#include "EntryFields.h"

#include "CodeLookup.h"
#include "core/FieldSettings.h"
#include "core/ReservedCodes.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/FieldCodec.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {
// Shared by the code fields, the ticket number and the fee, so they line up.
constexpr int kCodeWidth = 90;
const QString kShaded = QStringLiteral("QLineEdit { background: #ececec; }");

// "Sevk Yeri............:" is read out as "Sevk Yeri".
QString spoken(const QString& caption) {
    // Only the trailing run of dots, colons, spaces and dashes goes: "Firma Kodu -Adı.:" becomes
    // "Firma Kodu -Adı", and its inner dash stays.
    static const QRegularExpression trailing(QStringLiteral("[.:\\s-]+$"));
    return QString(caption).remove(trailing);
}

// A locked name list also gets the "locked" property. eventFilter and lookupLeft read it to block
// mouse opening and to ignore leaving.
void setLocked(QWidget* control, bool locked) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setReadOnly(locked);
    if (auto* list = qobject_cast<DBLookupEdit*>(control)) {
        list->lineEdit()->setReadOnly(locked);
        list->setProperty("locked", locked);
    }
    control->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

// What the operator never types: read-only, shaded, no tab stop.
void makeShown(DBEdit* edit, Qt::FocusPolicy focus = Qt::NoFocus) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(focus);
    edit->setStyleSheet(kShaded);
}

// Zero margins keep nested rows flush with the grid's columns.
QHBoxLayout* rowLayout() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    return row;
}
} // namespace

EntryFields::EntryFields(TDM& dataModule, Dataset& record, const Options& options,
                         FocusSteps& steps, QWidget* parent)
    : QFrame(parent), dm(dataModule), rec(record), focusSteps(steps), suffix(options.suffix) {
    // The field configuration reaches every group through these, wherever the group is.
    connect(&FieldLayout::instance(), &FieldLayout::styleChanged, this,
            &EntryFields::applyEntryStyle);
    connect(&FieldLayout::instance(), &FieldLayout::flagsChanged, this,
            [this](const QMap<QString, int>& flags, EntryStyle style) {
                for (const QString& flag : FieldSettings::flagOrder())
                    if (flags.contains(flag)) applyFlag(flag, flags.value(flag), style);
            });
    connect(&FieldTexts::instance(), &FieldTexts::changed, this,
            [this](const QMap<QString, QString>& texts) {
                for (auto it = texts.cbegin(); it != texts.cend(); ++it)
                    applyCaptionText(it.key(), it.value());
            });
    // The suffix keeps object names distinct when more than one panel exists.
    setObjectName(QStringLiteral("PanelGiris") + suffix);
    setFrameShape(QFrame::StyledPanel);
    grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // buildRows must come first: chainTabOrder, watchFields and lock all use the widgets it
    // creates.
    buildRows(options);
    chainTabOrder();
    watchFields();
    lock();
}

EntryFields::~EntryFields() = default;

// Making the field the label's buddy gives it the caption's spoken text as its accessible name.
QLabel* EntryFields::caption(const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name) + suffix);
    label->setBuddy(buddy);
    buddy->setAccessibleName(spoken(text));
    return label;
}

// Every bound edit turns its text to capitals, and its name carries the panel's suffix.
DBEdit* EntryFields::field(const char* name, const QString& fieldName) {
    auto* edit = new DBEdit(this);
    edit->setObjectName(QLatin1String(name) + suffix);
    edit->bind(&rec, fieldName);
    edit->setUpperCase(true);
    return edit;
}

// The list's name is taken as given, without the suffix. It starts hidden and gets the panel as
// event filter, so a locked list ignores mouse presses.
DBLookupEdit* EntryFields::nameList(const QString& name, Dataset& list, const QString& key,
                                    const QString& shown) {
    auto* lookup = new DBLookupEdit(this);
    lookup->setObjectName(name);
    lookup->bindList(&list, key, shown);
    lookup->lineEdit()->setMaxLength(50);
    Capitals::follow(lookup->lineEdit());
    lookup->hide();
    lookup->installEventFilter(this);
    return lookup;
}

void EntryFields::buildRows(const Options& options) {
    int row = 0;
    // Plate and ticket number.
    plateBound = options.plate == Plate::Bound;
    if (plateBound) {
        auto* bound = field("DBEditPlaka", Fld::Plaka);
        plateEdit = bound;
    } else {
        plateEdit = new QLineEdit(this);
        plateEdit->setObjectName(QStringLiteral("EditPlaka") + suffix);
        Capitals::follow(plateEdit);
    }
    plateEdit->setMaxLength(10);
    plateEdit->setFixedWidth(150);
    fisNo = field("DBEditFisNo", Fld::FisNo);
    makeShown(fisNo);
    fisNo->setFixedWidth(kCodeWidth);
    {
        auto* line = rowLayout();
        line->addWidget(plateEdit);
        line->addStretch();
        line->addWidget(caption("LabelFisNo", QStringLiteral("Fiş No:"), fisNo));
        line->addWidget(fisNo);
        grid->addWidget(
            caption("LabelPlaka", QStringLiteral("Plaka..................:"), plateEdit), row, 0);
        grid->addLayout(line, row++, 1);
    }

    // Company and product: code and name, or a name list in the same place.
    auto entryRow = [&](const char* codeName, const char* nameName, const QString& listName,
                        const char* labelName, const QString& text, const QString& codeField,
                        const QString& nameField, Dataset& sorted, const QString& shownField,
                        DBEdit*& code, DBEdit*& name, DBLookupEdit*& list) {
        // The validator lets only up to nine digits through, so the code field never holds
        // letters.
        code = field(codeName, codeField);
        code->setMaxLength(9);
        code->setFixedWidth(kCodeWidth);
        // Codes are whole numbers of at most nine digits; the names come from the lists.
        code->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,9}")), code));
        name = field(nameName, nameField);
        // The name can be clicked into but is never a tab stop.
        makeShown(name, Qt::ClickFocus);
        // The list's key is the code field, so each entry's item data is the code that lookupLeft
        // writes back.
        list = nameList(listName, sorted, codeField, shownField);
        auto* line = rowLayout();
        line->addWidget(code);
        line->addWidget(name, 1);
        line->addWidget(list, 1);
        QLabel* label = caption(labelName, text, code);
        list->setAccessibleName(spoken(text));
        grid->addWidget(label, row, 0);
        grid->addLayout(line, row++, 1);
        return label;
    };
    companyGroup.source = Ds::SrgFirmalar;
    companyGroup.codeField = Fld::FirmaKodu;
    companyGroup.nameField = options.companyName;
    companyGroup.shownField = Fld::ListFirmaAdi;
    productGroup.source = Ds::SrgMamul;
    productGroup.codeField = Fld::MamulKodu;
    productGroup.nameField = options.productName;
    productGroup.shownField = Fld::ListMamulAdi;
    companyGroup.label =
        entryRow("DBEditFKod", "DBEditFAdi", options.companyList, "LabelFKodAd",
                 QStringLiteral("Firma Kodu -Adı.:"), Fld::FirmaKodu, options.companyName,
                 dm.dataset(Ds::SrgFirmalarAdSirala), Fld::ListFirmaAdi, fKod, fAdi, lkpF);
    productGroup.label =
        entryRow("DBEditMKod", "DBEditMAdi", options.productList, "LabelMKodAd",
                 QStringLiteral("Mamül Kodu-Adı:"), Fld::MamulKodu, options.productName,
                 dm.dataset(Ds::SrgMamulAdSirala), Fld::ListMamulAdi, mKod, mAdi, lkpM);

    // The optional fields, one a row; `width` 0 takes the whole row.
    auto simpleRow = [&](const char* name, const QString& fieldName, const char* labelName,
                         const QString& text, const QString& flag, int width) {
        DBEdit* edit = field(name, fieldName);
        QLabel* label = caption(labelName, text, edit);
        auto* line = rowLayout();
        line->addWidget(edit, width ? 0 : 1);
        if (width) {
            edit->setFixedWidth(width);
            line->addStretch();
        }
        grid->addWidget(label, row, 0);
        grid->addLayout(line, row++, 1);
        // Records the flag's edit and caption for applyFlag and focusFirstShownField.
        simpleFlags.insert(flag, {edit, label});
        return edit;
    };
    sofor = simpleRow("DBEditSofor", QStringLiteral("Sofor"), "LabelSofor",
                      QStringLiteral("Şoför..................:"), QStringLiteral("Sofor"), 0);
    sevkY = simpleRow("DBEditSevkY", QStringLiteral("Sevk Yeri"), "LabelSevkY",
                      QStringLiteral("Sevk Yeri............:"), QStringLiteral("SevkYeri"), 0);
    arac = simpleRow("DBEditArac", QStringLiteral("Arac Tipi"), "LabelAracTipi",
                     QStringLiteral("Araç Tipi............:"), QStringLiteral("AracTipi"), 0);
    irsNo = simpleRow("DBEditIrsNo", QStringLiteral("Irsaliye No"), "LabelIrsNo",
                      QStringLiteral("Irsaliye No..........:"), QStringLiteral("IrsaliyeNo"), 130);
    ucret =
        simpleRow("DBEditUcret", QStringLiteral("Ucret"), "LabelUcret",
                  QStringLiteral("Ücret...................:"), QStringLiteral("Ucret"), kCodeWidth);
    ucret->setMaxLength(5);
    gc = simpleRow("DBEditGC", QStringLiteral("GC"), "LabelGC",
                   QStringLiteral("G/C.....................:"), QStringLiteral("GC"), 40);
    opr = simpleRow("DBEditOpr", QStringLiteral("Operator"), "LabelOpr",
                    QStringLiteral("Operatör.............:"), QStringLiteral("Operator"), 0);
    // Only these three captions can be renamed through FieldTexts.
    captionOfText = {
        {QStringLiteral("Sofor"), simpleFlags.value(QStringLiteral("Sofor")).second},
        {QStringLiteral("SevkYeri"), simpleFlags.value(QStringLiteral("SevkYeri")).second},
        {QStringLiteral("AracTipi"), simpleFlags.value(QStringLiteral("AracTipi")).second}};
    grid->setColumnStretch(1, 1);
    // After the build, row is 10 (rows 0 to 9 are used), so the stretch sits on row 18, below the
    // rows addShownRow adds from row 10 on.
    grid->setRowStretch(row + 8, 1); // rows added later stay at the top
}

// Adds one line of read-only fields below the panel's own rows. Fields marked ClearedWithGroup are
// also cleared by clearShown.
QList<DBEdit*> EntryFields::addShownRow(const QList<ShownField>& fields, Clearing clearing) {
    auto* line = rowLayout();
    QList<DBEdit*> edits;
    for (const ShownField& shown : fields) {
        DBEdit* edit = field(shown.name, shown.field);
        makeShown(edit);
        QLabel* label = caption(shown.label, shown.caption, edit);
        line->addWidget(label);
        line->addWidget(edit, 1);
        edits.append(edit);
        if (clearing == ClearedWithGroup) shownFields.append(edit);
    }
    // The rows below the group's own, in the order they are added.
    int row = 10;
    // Steps to the first row with nothing in column 0. The placeholder added below makes each
    // added row count as filled.
    while (grid->itemAtPosition(row, 0))
        ++row;
    grid->addLayout(line, row, 0, 1, 2);
    // Occupies column 0 too, so the next added row goes below.
    grid->addWidget(new QWidget(this), row, 0);
    return edits;
}

void EntryFields::addBesideDirection(QWidget* first, QWidget* second) {
    // Row 8 is the G/C row. Its last item is the stretch, so inserting at count() - 1 puts both
    // widgets right after the G/C field.
    auto* line = static_cast<QHBoxLayout*>(grid->itemAtPosition(8, 1)->layout());
    line->insertWidget(line->count() - 1, first);
    line->insertWidget(line->count() - 1, second);
    besideDirection = {first, second};
    // Rebuilt so the two new widgets join the tab order after G/C.
    chainTabOrder();
}

// Tab order: plate, company, product, the optional fields (with what stands beside the
// direction), then the names.
void EntryFields::chainTabOrder() {
    // besideDirection is empty until addBesideDirection has run, and then adds nothing to the
    // chain.
    QList<QWidget*> chain = {fisNo, plateEdit, fKod, lkpF,  mKod,  lkpM,
                             sofor, sevkY,     arac, irsNo, ucret, gc};
    chain << besideDirection << opr << fAdi << mAdi;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void EntryFields::watchFields() {
    for (QWidget* control : optionalFields())
        HandlerKit::enterMovesOn(control);
    HandlerKit::enterMovesOn(plateEdit);
    // FocusSteps runs each exit handler when the focus leaves the field; the name lists also get
    // an enter handler.
    focusSteps.watch(fKod, {}, [this] { DBEditFKodExit(); });
    focusSteps.watch(mKod, {}, [this] { DBEditMKodExit(); });
    focusSteps.watch(
        lkpF, [this] { DBLkpEditFEnter(); }, [this] { DBLkpEditFExit(); });
    focusSteps.watch(
        lkpM, [this] { DBLkpEditMEnter(); }, [this] { DBLkpEditMExit(); });
    focusSteps.watch(gc, {}, [this] { DBEditGCExit(); });
    focusSteps.watch(irsNo, {}, [this] { DBEditIrsNoExit(); });
}

QList<QWidget*> EntryFields::optionalFields() const {
    return {sofor, sevkY, fKod, mKod, lkpF, lkpM, irsNo, arac, gc, ucret, opr};
}

void EntryFields::lock() {
    locked = true;
    for (QWidget* control : optionalFields())
        setLocked(control, true);
    // The plate is locked with the rest only when it is bound to the record.
    if (plateBound) setLocked(plateEdit, true);
}

void EntryFields::unlock() {
    locked = false;
    if (plateBound) setLocked(plateEdit, false);
    // The codes and the lists stay locked here; only the pair that fits the stored style is opened
    // below, and style None leaves both pairs locked.
    for (QWidget* control : optionalFields())
        if (control != fKod && control != mKod && control != lkpF && control != lkpM)
            setLocked(control, false);
    const EntryStyle style = FieldSettings::storedEntryStyle(dm);
    if (style == EntryStyle::ByCode) {
        setLocked(fKod, false);
        setLocked(mKod, false);
    } else if (style == EntryStyle::ByName) {
        setLocked(lkpF, false);
        setLocked(lkpM, false);
    }
}

// Clears the controls, the extra shown rows marked for clearing, and both lists' entries.
void EntryFields::clearShown() {
    plateEdit->clear();
    for (DBEdit* shown : {fisNo, sofor, sevkY, fKod, fAdi, mKod, mAdi, irsNo, arac, gc, ucret, opr})
        shown->clear();
    for (DBEdit* shown : shownFields)
        shown->clear();
    lkpF->clearEntry();
    lkpM->clearEntry();
}

void EntryFields::showNamesInLists() {
    const QString company = rec.text(companyGroup.nameField);
    const QString product = rec.text(productGroup.nameField);
    // The reserved no-name value is shown as an empty list text.
    showNamesAsText(company == ReservedCodes::kNoName ? QString() : company,
                    product == ReservedCodes::kNoName ? QString() : product);
}

void EntryFields::showNamesAsText(const QString& company, const QString& product) {
    // The index is reset first, so the text shown is not tied to an earlier entry.
    lkpF->setCurrentIndex(-1);
    lkpF->setEditText(company);
    lkpM->setCurrentIndex(-1);
    lkpM->setEditText(product);
}

void EntryFields::focusFirstShownField() {
    const QMap<QString, int> flags = FieldSettings::storedFlags(dm);
    const EntryStyle style = FieldSettings::storedEntryStyle(dm);
    // Focuses the first flag in entry order whose stored value is 1. For company or product the
    // control depends on the style, and style None focuses nothing.
    for (const QString& flag : FieldSettings::entryOrder()) {
        if (flags.value(flag) != 1) continue;
        const bool company = flag == QLatin1String("Firma");
        if (company || flag == QLatin1String("Mamul")) {
            if (style == EntryStyle::ByCode) {
                (company ? fKod : mKod)->setFocus(Qt::TabFocusReason);
            } else if (style == EntryStyle::ByName) {
                lkpF->clearEntry();
                lkpM->clearEntry();
                (company ? lkpF : lkpM)->setFocus(Qt::TabFocusReason);
            }
            return;
        }
        simpleFlags.value(flag).first->setFocus(Qt::TabFocusReason);
        return;
    }
    // Nothing shown: the focus goes on in tab order, where the move had taken it.
}

// Edits are taken only while the record is open and in insert or edit state.
bool EntryFields::editable() const {
    return rec.isOpen() &&
           (rec.state() == Dataset::State::Insert || rec.state() == Dataset::State::Edit);
}

const EntryFields::Group& EntryFields::group(bool company) const {
    return company ? companyGroup : productGroup;
}

// The company is checked before the product. Empty and reserved codes pass; the first code not
// found brings the message, takes the focus, and makes the result false.
bool EntryFields::codesKnown() {
    for (bool company : {true, false}) {
        const Group& g = group(company);
        const QString code = rec.text(g.codeField);
        if (code.isEmpty() || ReservedCodes::isSpecial(code)) continue;
        if (dm.dataset(g.source).locate(g.codeField, code,
                                        Dataset::CaseInsensitive | Dataset::PartialKey))
            continue;
        Messages::info(QStringLiteral("Aranılan kayıt bulunamadı!!!"), window());
        g.code->setFocus();
        return false;
    }
    return true;
}

void EntryFields::codeLeft(const Group& g) {
    // A locked code field or a record that cannot be edited does nothing.
    if (g.code->isReadOnly() || !editable()) return;
    CodeLookup{dm.dataset(g.source), g.codeField, g.shownField, rec, g.nameField}.codeLeft(
        g.code, focusSteps);
}

void EntryFields::DBEditFKodExit() {
    codeLeft(group(true));
}

void EntryFields::DBEditMKodExit() {
    codeLeft(group(false));
}

void EntryFields::lookupEntered(DBLookupEdit* list) {
    // As if the operator pressed F9: the list opens once the focus has arrived.
    QTimer::singleShot(0, list, [list] {
        if (list->hasFocus() && list->isVisible() && list->count() > 0) list->showPopup();
    });
}

void EntryFields::DBLkpEditFEnter() {
    lookupEntered(lkpF);
}

void EntryFields::DBLkpEditMEnter() {
    lookupEntered(lkpM);
}

void EntryFields::lookupLeft(const Group& g) {
    // The locked property covers name lists, which have no read-only state of their own.
    if (g.list->property("locked").toBool() || !editable()) return;
    const QString typed = g.list->currentText().trimmed();
    // The entry whose name is the typed text, by Turkish case rules.
    int index = g.list->hasSelection() ? g.list->currentIndex() : -1;
    const QString wanted = FieldCodec::turkishUpper(typed);
    for (int i = 0; index < 0 && !typed.isEmpty() && i < g.list->count(); ++i)
        if (FieldCodec::turkishUpper(g.list->itemText(i)) == wanted) index = i;
    if (index < 0) {
        // No entry matches: the code and name written come from ReservedCodes for the typed text.
        const ReservedCodes::Entry entry = ReservedCodes::fromNameList(false, {}, typed);
        rec.setValue(g.codeField, entry.code);
        rec.setValue(g.nameField, entry.name);
        return;
    }
    const QVariant key = g.list->itemData(index);
    rec.setValue(g.codeField, key);
    Dataset& source = dm.dataset(g.source);
    // If the code is not found in the source, only the code is written and the record keeps its
    // earlier name.
    if (source.locate(g.codeField, key, Dataset::CaseInsensitive | Dataset::PartialKey))
        rec.setValue(g.nameField, source.value(g.shownField));
}

void EntryFields::DBLkpEditFExit() {
    lookupLeft(group(true));
}

void EntryFields::DBLkpEditMExit() {
    lookupLeft(group(false));
}

void EntryFields::DBEditGCExit() {
    const QString text = gc->text();
    // Empty, "G" or "C" is accepted; any other text sends the focus back.
    if (gc->isReadOnly() || text.isEmpty() || text == QLatin1String("G") ||
        text == QLatin1String("C"))
        return;
    focusSteps.returnFocus(gc);
}

void EntryFields::DBEditIrsNoExit() {
    if (irsNo->isReadOnly() || FieldCodec::onlyDigits(irsNo->text())) return;
    focusSteps.returnFocus(irsNo);
    // The message is deferred, as in CodeLookup, so it appears after the focus has gone back.
    HandlerKit::later(
        this, [this] { Messages::error(QStringLiteral("Sadece rakam giriniz!!!"), window()); });
}

bool EntryFields::eventFilter(QObject* watched, QEvent* event) {
    // A locked name list does not open.
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        watched->property("locked").toBool())
        return true;
    return QFrame::eventFilter(watched, event);
}

// ---- the screen field configuration ----

void EntryFields::showCompanyStyle(bool company, bool byCode) {
    const Group& g = group(company);
    g.code->setVisible(byCode);
    g.name->setVisible(byCode);
    g.list->setVisible(!byCode);
    // The caption's buddy follows the visible control, so its shortcut reaches the right field.
    g.label->setBuddy(byCode ? static_cast<QWidget*>(g.code) : g.list);
}

void EntryFields::applyEntryStyle(EntryStyle style) {
    // Style None leaves the controls as they are.
    if (style == EntryStyle::None) return;
    showCompanyStyle(true, style == EntryStyle::ByCode);
    showCompanyStyle(false, style == EntryStyle::ByCode);
}

void EntryFields::applyFlag(const QString& flag, int value, EntryStyle style) {
    const bool company = flag == QLatin1String("Firma");
    if (company || flag == QLatin1String("Mamul")) {
        const Group& g = group(company);
        // A value of 0 hides the code, the name, the list and the caption together.
        if (value == 0) {
            for (QWidget* w : {static_cast<QWidget*>(g.code), static_cast<QWidget*>(g.name),
                               static_cast<QWidget*>(g.list), static_cast<QWidget*>(g.label)})
                w->setVisible(false);
            return;
        }
        // Only the controls of the style in use are shown; the others keep their state.
        if (style == EntryStyle::ByCode) {
            g.code->setVisible(true);
            g.name->setVisible(true);
            g.label->setBuddy(g.code);
        } else if (style == EntryStyle::ByName) {
            g.list->setVisible(true);
            g.label->setBuddy(g.list);
        }
        g.label->setVisible(true);
        return;
    }
    // Flags with no simple row of their own are ignored.
    if (!simpleFlags.contains(flag)) return;
    const auto [edit, label] = simpleFlags.value(flag);
    edit->setVisible(value != 0);
    label->setVisible(value != 0);
}

void EntryFields::applyCaptionText(const QString& textField, const QString& text) {
    QLabel* label = captionOfText.value(textField);
    if (!label) return;
    label->setText(text);
    // The buddy's accessible name follows the new caption.
    if (label->buddy()) label->buddy()->setAccessibleName(spoken(text));
}
