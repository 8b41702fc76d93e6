/*
 * Runs the general settings screen: each activation re-reads the one-row settings tables and
 * mirrors them in the lists, radio buttons, header edits and field check boxes, and the save
 * buttons each handle one group of settings. Reloading on activation is skipped after the screen's
 * own modal boxes or popups, so unsaved choices survive them. The service groups are locked at
 * construction and again on close, and each show puts a fresh challenge beside an empty code edit.
 * Closing hands the screen to the weighing list when manual correction mode is stored.
 */
#include "TFormGenAyar.h"

#include "ScreenFieldConfig.h"
#include "core/ServiceCode.h"
#include "core/WeightSource.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/DBDatePicker.h"
#include "scale/ui/SerialSettingsGroup.h"
#include "weighing/TFormTartiList.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace {
const QString kSaved = QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!");
// This is the longest header line accepted; KaydetBaslikClick refuses a longer one before anything
// is written.
constexpr int kHeaderWidth = 80;
// The weighing list's manual correction mode in `ManuelTarti`."No".
constexpr int kManualCorrection = 2;

// A value of a one-row settings table; nothing when the table or the field is empty.
std::optional<int> storedValue(const Dataset& table, const QString& field) {
    // A stored 0 is a value; only a closed or empty table or a null field gives nothing.
    if (!table.isOpen() || table.isEmpty() || table.isNull(field)) return std::nullopt;
    return int(table.integer(field));
}

// Checks the choice that stands for `value`; a value of no choice leaves them as they are.
void checkChoice(std::optional<int> value, const QList<std::pair<QRadioButton*, QList<int>>>& map) {
    if (!value) return;
    // The loop does not stop at the first match: every choice whose list holds the value is
    // checked.
    for (const auto& [choice, values] : map)
        if (values.contains(*value)) choice->setChecked(true);
}
} // namespace

TFormGenAyar::TFormGenAyar(TDM& dataModule, Indicators& scales, QWidget* parent)
    : QWidget(parent), dm(dataModule), indicators(scales) {
    setObjectName(QStringLiteral("FormGenAyar"));
    setWindowTitle(QStringLiteral("Genel Ayarlar"));
    // Activation is its own here: back from a list of this screen nothing is read again.
    ScreenLifecycle::attach(
        this,
        {.show = [this] { FormShow(); }, .close = [this] { FormClose(); }, .fixedSize = true});
    // The controls must exist before lockServiceGroups touches the two service groups.
    build();
    lockServiceGroups();
}

TFormGenAyar::~TFormGenAyar() = default;

Dataset& TFormGenAyar::data(const QString& name) const {
    return dm.dataset(name);
}

void TFormGenAyar::writeRow(const QString& table, const std::function<void(Dataset&)>& fill) {
    data(table).writeSingleRow(fill);
}

void TFormGenAyar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // On activation the controls reload unless the flag was cleared on the way out; the flag is
    // then set again so the next activation reloads. Example: a message box from this screen is
    // modal, so leaving for it clears the flag, and returning keeps the unsaved radio choices.
    if (isActiveWindow()) {
        if (reloadOnActivation) runHandler([this] { FormActivate(); });
        reloadOnActivation = true;
        return;
    }
    // Back from this screen's own message box or list, the choices made so far stay.
    reloadOnActivation = !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

void TFormGenAyar::FormShow() {
    EditKod1->clear();
    EditHata1->clear();
    // The code edit is emptied so an entry typed for an earlier challenge does not remain beside
    // the new one.
    EditHata1->setText(ServiceCode::newChallenge());
    EditKod1->setFocus();
}

void TFormGenAyar::FormActivate() {
    loadControls();
}

void TFormGenAyar::lockServiceGroups() {
    // This is called at construction and on close, so the groups start locked on every opening.
    GroupBoxComport->setEnabled(false);
    GroupBoxTartim->hide();
}

void TFormGenAyar::FormClose() {
    lockServiceGroups();
    // A date picked and not saved is dropped.
    Dataset& stamp = data(QStringLiteral("DamgaTarih"));
    // Only a row being edited is cancelled; a browsing one is left alone.
    if (stamp.isOpen() && stamp.state() != Dataset::State::Browse) stamp.cancel();
    // The list's manual correction mode was switched on: the list takes this screen's place.
    if (storedValue(data(Ds::ManuelTarti), QStringLiteral("No")) == kManualCorrection)
        Navigator::instance().handOver<TFormTartiList>(this);
}

void TFormGenAyar::loadControls() {
    // Read again: another station may have changed them since.
    for (const QString& table :
         {Ds::Comm, Ds::Comm2, Ds::FisBaslik, QStringLiteral("Yazici"), Ds::ManuelTarti,
          QStringLiteral("Irsaliye"), Ds::KodTarti, Ds::TartiEkran}) {
        Dataset& source = data(table);
        // Only browsing tables are refreshed, so a row in edit keeps its pending values.
        if (source.isOpen() && source.state() == Dataset::State::Browse) source.refresh();
    }
    GroupBoxComportA->showStored(data(Ds::Comm));
    GroupBoxComportB->showStored(data(Ds::Comm2));
    Dataset& headers = data(Ds::FisBaslik);
    const QList<QLineEdit*> lines = {EditBaslik1, EditBaslik2, EditBaslik3};
    for (int i = 0; i < lines.size(); ++i) {
        const QString field = QStringLiteral("Baslik%1").arg(i + 1);
        // An empty table or a null field leaves the edit's current text.
        if (headers.isOpen() && !headers.isEmpty() && !headers.isNull(field))
            lines.at(i)->setText(headers.text(field));
    }
    const QString no = QStringLiteral("No");
    checkChoice(storedValue(data(QStringLiteral("Yazici")), QStringLiteral("Yazici No")),
                {{RadioBtnEpson, {1}}, {RadioBtnPanasonic, {2}}});
    // Mode 2 shows as the indicator button; saving with that button stores 1, so the correction
    // mode ends.
    checkChoice(storedValue(data(Ds::ManuelTarti), no),
                {{RadioBtnIndicator, {1, kManualCorrection}}, {RadioBtnManuel, {3}}});
    checkChoice(storedValue(data(QStringLiteral("Irsaliye")), no),
                {{RadioBtnIrsEvet, {1}}, {RadioBtnIrsHayir, {2}}});
    checkChoice(storedValue(data(Ds::KodTarti), no), {{RadioBtnKodlu, {1}}, {RadioBtnKodsuz, {2}}});

    // A hidden field's label and heading cannot be edited.
    Dataset& flags = data(Ds::TartiEkran);
    for (const auto& [field, box] : flagBoxes) {
        const std::optional<int> flag = storedValue(flags, field);
        // An absent flag, or any value but 0 and 1, leaves the box and its edits untouched.
        if (flag != 0 && flag != 1) continue;
        // Text fields named after the flag, or after it with a trailing B, are enabled only while
        // the flag is 1.
        box->setChecked(*flag == 1);
        for (const auto& [textField, edit] : textEdits)
            if (textField == field || textField == field + QLatin1Char('B'))
                edit->setEnabled(*flag == 1);
    }
}

void TFormGenAyar::KaydetBaslikClick() {
    const QList<QLineEdit*> lines = {EditBaslik1, EditBaslik2, EditBaslik3};
    for (QLineEdit* line : lines) {
        // The length counts UTF-16 code units; exactly 80 is accepted.
        if (line->text().size() <= kHeaderWidth) continue;
        Messages::error(QStringLiteral("Fiş başlık satırı en fazla 80 karakter olabilir!!!"), this);
        line->setFocus();
        return;
    }
    // All three lines are written, empty ones included.
    writeRow(Ds::FisBaslik, [&](Dataset& row) {
        for (int i = 0; i < lines.size(); ++i)
            row.setValue(QStringLiteral("Baslik%1").arg(i + 1), lines.at(i)->text());
    });
    Messages::info(kSaved, this);
}

void TFormGenAyar::KaydetDamgaTarClick() {
    Dataset& stamp = data(QStringLiteral("DamgaTarih"));
    const QString field = QStringLiteral("DamgaTarihi");
    // The picker writes the picked date into the row; an empty one is refused, not stored
    // and reported as saved.
    if (stamp.isEmpty() || stamp.isNull(field)) {
        // A row left in edit is cancelled before the error is shown.
        if (stamp.state() != Dataset::State::Browse) stamp.cancel();
        Messages::error(QStringLiteral("Damga Tarihini Giriniz!!!"), this);
        JvDBDateTimePicker1->setFocus();
        return;
    }
    // The fill sets nothing because the picked date is already in the row; the refresh then reads
    // back what was stored.
    writeRow(QStringLiteral("DamgaTarih"), [](Dataset&) {});
    stamp.refresh();
    Messages::info(kSaved, this);
}

int TFormGenAyar::saveChoice(const QString& table, const QString& field,
                             const QList<std::pair<QRadioButton*, int>>& choices) {
    // A value of 0 means no button is checked, and the table is then written without changing the
    // field; when several buttons are checked, the last one in the list wins.
    int chosen = 0;
    for (const auto& [choice, value] : choices)
        if (choice->isChecked()) chosen = value;
    writeRow(table, [&](Dataset& row) {
        if (chosen) row.setValue(field, chosen);
    });
    return chosen;
}

void TFormGenAyar::KaydetYaziciClick() {
    saveChoice(QStringLiteral("Yazici"), QStringLiteral("Yazici No"),
               {{RadioBtnEpson, 1}, {RadioBtnPanasonic, 2}});
    Messages::info(kSaved, this);
}

void TFormGenAyar::KaydetTartimClick() {
    const int chosen = saveChoice(Ds::ManuelTarti, QStringLiteral("No"),
                                  {{RadioBtnIndicator, 1}, {RadioBtnManuel, 3}});
    // The weight source is told only when a choice was stored.
    if (chosen) WeightSource::instance().announce(chosen);
    Messages::info(kSaved, this);
}

void TFormGenAyar::KaydetIrsaliyeClick() {
    saveChoice(QStringLiteral("Irsaliye"), QStringLiteral("No"),
               {{RadioBtnIrsEvet, 1}, {RadioBtnIrsHayir, 2}});
    Messages::info(kSaved, this);
}

void TFormGenAyar::KaydetKodsuzClick() {
    // With no choice made the stored style is saved again, which changes nothing.
    const EntryStyle chosen = RadioBtnKodlu->isChecked()    ? EntryStyle::ByCode
                              : RadioBtnKodsuz->isChecked() ? EntryStyle::ByName
                                                            : FieldSettings::storedEntryStyle(dm);
    // Refused (company and product both hidden): the buttons show the stored style again.
    const EntryStyle stored = ScreenFieldConfig::saveEntryStyle(dm, chosen, this);
    // The stored style as its number, 1 or 2, checks the same buttons that loadControls uses.
    checkChoice(int(stored), {{RadioBtnKodlu, {1}}, {RadioBtnKodsuz, {2}}});
}

void TFormGenAyar::KaydetEkrAyarClick() {
    QMap<QString, bool> checked;
    for (const auto& [field, box] : flagBoxes)
        checked.insert(field, box->isChecked());
    ScreenFieldConfig::saveFieldFlags(dm, checked, this);
    // A hidden field's label and heading cannot be edited here.
    for (const auto& [field, edit] : textEdits) {
        // A text field ending in B follows the flag without the B; one with no matching flag keeps
        // its state.
        const QString flag = field.endsWith(QLatin1Char('B')) ? field.chopped(1) : field;
        if (checked.contains(flag)) edit->setEnabled(checked.value(flag));
    }
}

void TFormGenAyar::KaydetEkrAyar2Click() {
    QMap<QString, QString> typed;
    // Every edit's text is passed on; saveTexts trims them and keeps the stored texts for empty
    // ones.
    for (const auto& [field, edit] : textEdits)
        typed.insert(field, edit->text());
    ScreenFieldConfig::saveTexts(dm, typed, this);
}

void TFormGenAyar::BtnFisNoClick() {
    // Anything but Yes, including closing the box, leaves the number unchanged.
    if (Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"),
                       QStringLiteral("Fiş Numarasını Sıfırlamak İstiyormusunuz?"),
                       QMessageBox::Yes | QMessageBox::No, this) != QMessageBox::Yes)
        return;
    writeRow(Ds::FisNo, [](Dataset& row) { row.setValue(QStringLiteral("FisNo"), 0); });
    Messages::info(QStringLiteral("Sıfırlama İşlemi Başarıyla Tamamlandı!!!"), this);
}
