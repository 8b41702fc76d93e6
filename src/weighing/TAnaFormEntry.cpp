// The entry panel of the main screen: the free and busy states, the plate search that
// prepares a new record, company and product by code or by name, and the field rules.
#include "TAnaForm.h"

#include "platform/ui/HandlerGuard.h"
#include "data/TDM.h"
#include "core/FirstWeighing.h"
#include "core/ReservedCodes.h"
#include "platform/FieldCodec.h"
#include "platform/ui/Messages.h"
#include "platform/SiteSettings.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"
#include "settings/ScreenFieldConfig.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
const QString kCompanyCode = QStringLiteral("Firma Kodu");
const QString kProductCode = QStringLiteral("Mamul Kodu");

bool editable(const Dataset& record) {
    return record.isOpen() &&
           (record.state() == Dataset::State::Insert || record.state() == Dataset::State::Edit);
}

void setLocked(QWidget* control, bool locked) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setReadOnly(locked);
    if (auto* list = qobject_cast<DBLookupEdit*>(control)) {
        list->lineEdit()->setReadOnly(locked);
        list->setProperty("locked", locked);
    }
    control->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}
} // namespace

Dataset& TAnaForm::data(const char* name) const {
    return dataModule.dataset(QLatin1String(name));
}

QList<QWidget*> TAnaForm::lockableFields() const {
    return {DBEditSofor, DBEditSevkY, DBEditFKod, DBEditMKod,  DBLkpEditF, DBLkpEditM,
            DBEditIrsNo, DBEditArac,  DBEditGC,   DBEditUcret, DBEditOpr};
}

void TAnaForm::lockEntryFields() {
    for (QWidget* control : lockableFields())
        setLocked(control, true);
}

void TAnaForm::unlockEntryFields() {
    const int style = ScreenFieldConfig::storedEntryStyle(dataModule);
    for (QWidget* control : {static_cast<QWidget*>(DBEditSofor), static_cast<QWidget*>(DBEditSevkY),
                             static_cast<QWidget*>(DBEditIrsNo), static_cast<QWidget*>(DBEditArac),
                             static_cast<QWidget*>(DBEditGC), static_cast<QWidget*>(DBEditUcret),
                             static_cast<QWidget*>(DBEditOpr)})
        setLocked(control, false);
    if (style == 1) {
        setLocked(DBEditFKod, false);
        setLocked(DBEditMKod, false);
    } else if (style == 2) {
        setLocked(DBLkpEditF, false);
        setLocked(DBLkpEditM, false);
    }
}

void TAnaForm::makeFree() {
    for (QWidget* control :
         {static_cast<QWidget*>(Btn2Tarti), static_cast<QWidget*>(BtnDaraTarti),
          static_cast<QWidget*>(BtnTartim), static_cast<QWidget*>(BtnKaydet),
          static_cast<QWidget*>(DBGrid1Tarti), static_cast<QWidget*>(DBGridTarti2)})
        control->setEnabled(true);
    setMenusEnabled(true);
}

void TAnaForm::makeBusy() {
    for (QWidget* control :
         {static_cast<QWidget*>(Btn2Tarti), static_cast<QWidget*>(BtnDaraTarti),
          static_cast<QWidget*>(DBGrid1Tarti), static_cast<QWidget*>(DBGridTarti2)})
        control->setEnabled(false);
    BtnTartim->setEnabled(true);
    BtnKaydet->setEnabled(true);
    setMenusEnabled(false);
}

// A handler sends the focus back to the field being left. The focus may already have
// reached the next control; neither that control's exit step nor the field's enter step
// runs on the way back.
void TAnaForm::returnFocus(QWidget* control) {
    returningFocus = true;
    control->setFocus(Qt::OtherFocusReason);
    returningFocus = false;
}

// Message boxes of exit steps wait until the focus change is over.
void TAnaForm::later(std::function<void()> step) {
    QTimer::singleShot(0, this, [step = std::move(step)] { runHandler(step); });
}

bool TAnaForm::entryEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            watched->property("enterMovesOn").toBool()) {
            focusNextPrevChild(true);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A locked name list does not open.
        if (watched->property("locked").toBool()) return true;
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == PanelFirma || static_cast<QObject*>(PanelFirma) == watched->parent())
            Label4Click();
        return false;
    default:
        return false;
    }
}

// The field of this screen that `widget` belongs to (an editable list's own line edit counts
// as the list), or null for any other control.
QWidget* TAnaForm::entryFieldOf(QWidget* widget) const {
    const QList<QWidget*> fields = {EditPlaka,  DBEditFKod, DBEditMKod, DBLkpEditF,
                                    DBLkpEditM, DBEditGC,   DBEditIrsNo};
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (fields.contains(w)) return w;
    return nullptr;
}

// The enter and exit steps follow the focus between the controls of this screen. A list's
// popup, a message box, a menu or another window is no move between fields: the field keeps
// its place and nothing runs until the focus lands on another control here.
void TAnaForm::focusMoved(QWidget* old, QWidget* now) {
    if (returningFocus || !old || !now || old->window() != this || now->window() != this) return;
    QWidget* left = entryFieldOf(old);
    QWidget* entered = entryFieldOf(now);
    if (left == entered) return;
    runHandler([&] {
        if (left == EditPlaka)
            EditPlakaExit();
        else if (left == DBEditFKod)
            DBEditFKodExit();
        else if (left == DBEditMKod)
            DBEditMKodExit();
        else if (left == DBLkpEditF)
            DBLkpEditFExit();
        else if (left == DBLkpEditM)
            DBLkpEditMExit();
        else if (left == DBEditGC)
            DBEditGCExit();
        else if (left == DBEditIrsNo)
            DBEditIrsNoExit();
    });
    // An exit step may have sent the focus elsewhere; then this field was not entered.
    if (!entered || entryFieldOf(QApplication::focusWidget()) != entered) return;
    runHandler([&] {
        if (entered == EditPlaka)
            EditPlakaEnter();
        else if (entered == DBLkpEditF)
            DBLkpEditFEnter();
        else if (entered == DBLkpEditM)
            DBLkpEditMEnter();
    });
}

void TAnaForm::EditPlakaEnter() {
    if (!Btn2Tarti->isEnabled()) return;
    // Display only: the record itself does not change.
    EditPlaka->clear();
    for (DBEdit* shown :
         {DBEditFisNo, DBEditSofor, DBEditSevkY, DBEditFKod, DBEditFAdi, DBEditMKod, DBEditMAdi,
          DBEditIrsNo, DBEditArac, DBEditGC, DBEditUcret, DBEditOpr, DBEditGT, DBEditGS, DBEditBT})
        shown->clear();
    DBLkpEditF->clearEntry();
    DBLkpEditM->clearEntry();
}

void TAnaForm::EditPlakaExit() {
    const QString plate = EditPlaka->text().trimmed();
    if (plate.isEmpty()) return;
    Mode = WeighingMode::FirstWeighing;
    Dataset& record = data("SrgTarti1");
    record.refresh(); // a record prepared earlier and not saved is dropped
    if (record.locate(QStringLiteral("Plaka"), plate, Dataset::CaseInsensitive)) {
        Mode = WeighingMode::Idle;
        makeFree();
        lockEntryFields();
        returnFocus(EditPlaka);
        later([this] { Messages::error(QStringLiteral("Bu Aracın 1.Tartısı Yapılmış!!!"), this); });
        return;
    }
    makeBusy();
    unlockEntryFields();
    FirstWeighing::prepare(dataModule, plate);
    focusFirstShownField();
}

void TAnaForm::focusFirstShownField() {
    Dataset& flags = data("TartiEkran");
    const int style = ScreenFieldConfig::storedEntryStyle(dataModule);
    const QMap<QString, QWidget*> plainFields = {
        {QStringLiteral("Sofor"), DBEditSofor},   {QStringLiteral("SevkYeri"), DBEditSevkY},
        {QStringLiteral("AracTipi"), DBEditArac}, {QStringLiteral("IrsaliyeNo"), DBEditIrsNo},
        {QStringLiteral("Ucret"), DBEditUcret},   {QStringLiteral("GC"), DBEditGC},
        {QStringLiteral("Operator"), DBEditOpr}};
    for (const QString& flag : ScreenFieldConfig::entryOrder()) {
        if (flags.isEmpty() || flags.integer(flag) != 1) continue;
        const bool company = flag == QLatin1String("Firma");
        if (company || flag == QLatin1String("Mamul")) {
            if (style == 1) {
                (company ? DBEditFKod : DBEditMKod)->setFocus(Qt::TabFocusReason);
            } else if (style == 2) {
                DBLkpEditF->clearEntry();
                DBLkpEditM->clearEntry();
                (company ? DBLkpEditF : DBLkpEditM)->setFocus(Qt::TabFocusReason);
            }
            return;
        }
        plainFields.value(flag)->setFocus(Qt::TabFocusReason);
        return;
    }
    // Nothing shown: the focus goes on in tab order, where the move had taken it.
}

void TAnaForm::codeLeft(DBEdit* code, const QString& listName, const QString& nameField,
                        const QString& shownField) {
    Dataset& record = data("SrgTarti1");
    const QString text = code->text().trimmed();
    if (code->isReadOnly() || !editable(record) || text.isEmpty()) return;
    if (text.toLongLong() <= 0) {
        returnFocus(code);
        return;
    }
    Dataset& list = dataModule.dataset(listName);
    if (list.locate(code->field(), text, Dataset::CaseInsensitive | Dataset::PartialKey)) {
        record.setValue(nameField, list.value(shownField));
        return;
    }
    returnFocus(code);
    later([this] { Messages::info(QStringLiteral("Aranılan kayıt bulunamadı!!!"), this); });
}

void TAnaForm::DBEditFKodExit() {
    codeLeft(DBEditFKod, QStringLiteral("SrgFirmalar"), QStringLiteral("Firma Adı"),
             QStringLiteral("Firma adi"));
}

void TAnaForm::DBEditMKodExit() {
    codeLeft(DBEditMKod, QStringLiteral("SrgMamul"), QStringLiteral("Mamul Adı"),
             QStringLiteral("Mamul Adi"));
}

void TAnaForm::lookupEntered(DBLookupEdit* list) {
    // As if the operator pressed F9: the list opens once the focus has arrived.
    QTimer::singleShot(0, list, [list] {
        if (list->hasFocus() && list->isVisible() && list->count() > 0) list->showPopup();
    });
}

void TAnaForm::DBLkpEditFEnter() {
    lookupEntered(DBLkpEditF);
}

void TAnaForm::DBLkpEditMEnter() {
    lookupEntered(DBLkpEditM);
}

void TAnaForm::lookupLeft(DBLookupEdit* list, const QString& listName, const QString& codeField,
                          const QString& nameField, const QString& shownField) {
    Dataset& record = data("SrgTarti1");
    if (list->property("locked").toBool() || !editable(record)) return;
    const QString typed = list->currentText().trimmed();
    // The entry whose name is the typed text, by Turkish case rules.
    int index = list->hasSelection() ? list->currentIndex() : -1;
    const QString wanted = FieldCodec::turkishUpper(typed);
    for (int i = 0; index < 0 && !typed.isEmpty() && i < list->count(); ++i)
        if (FieldCodec::turkishUpper(list->itemText(i)) == wanted) index = i;
    if (index < 0) {
        const ReservedCodes::Entry entry = ReservedCodes::fromNameList(false, {}, typed);
        record.setValue(codeField, entry.code);
        record.setValue(nameField, entry.name);
        return;
    }
    const QVariant key = list->itemData(index);
    record.setValue(codeField, key);
    Dataset& source = dataModule.dataset(listName);
    if (source.locate(codeField, key, Dataset::CaseInsensitive | Dataset::PartialKey))
        record.setValue(nameField, source.value(shownField));
}

void TAnaForm::DBLkpEditFExit() {
    lookupLeft(DBLkpEditF, QStringLiteral("SrgFirmalar"), kCompanyCode, QStringLiteral("Firma Adı"),
               QStringLiteral("Firma adi"));
}

void TAnaForm::DBLkpEditMExit() {
    lookupLeft(DBLkpEditM, QStringLiteral("SrgMamul"), kProductCode, QStringLiteral("Mamul Adı"),
               QStringLiteral("Mamul Adi"));
}

void TAnaForm::DBEditGCExit() {
    const QString text = DBEditGC->text();
    if (DBEditGC->isReadOnly() || text.isEmpty() || text == QLatin1String("G") ||
        text == QLatin1String("C"))
        return;
    returnFocus(DBEditGC);
}

void TAnaForm::DBEditIrsNoExit() {
    const QString text = DBEditIrsNo->text();
    if (DBEditIrsNo->isReadOnly()) return;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') continue;
        returnFocus(DBEditIrsNo);
        later([this] { Messages::error(QStringLiteral("Sadece rakam giriniz!!!"), this); });
        return;
    }
}

void TAnaForm::Label4Click() {
    const QString address = SiteSettings::value(QStringLiteral("maker/url"), QString());
    if (!address.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(address));
}
