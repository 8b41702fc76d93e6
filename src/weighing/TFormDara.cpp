/*
 * Keeps a stored tare per vehicle plate in the "Daralar" dataset and shows it in a read-only panel
 * beside a grid and navigator. A plate typed into EditPlaka is used either to start a new entry or
 * to find a row. Starting an entry switches the screen into entering mode, where only weighing on
 * indicator A or B, saving and cancelling are usable. Saving writes through StoredTares, re-reads
 * the table and moves to the saved plate. Cancelling or closing re-reads the table, which drops
 * any unsaved row.
 */
#include "TFormDara.h"

#include "WeightInput.h"
#include "core/StoredTares.h"
#include "data/TDM.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "scale/ui/Indicators.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The dataset name and the plate field name are shared by the panel, the grid and each plate
// lookup.
const QString kTares = QStringLiteral("Daralar");
const QString kPlate = QStringLiteral("Plaka");

using ScreenLook::button;
} // namespace

// build must come before setEntering(false), because setEntering touches the widgets that build
// creates. The close hook sends every close through FormClose, and the window keeps a fixed size.
TFormDara::TFormDara(TDM& dataModule, Indicators& scales, QWidget* parent)
    : QWidget(parent), dm(dataModule), indicators(scales) {
    setObjectName(QStringLiteral("FormDara"));
    setWindowTitle(QStringLiteral("Daralar"));
    ScreenLifecycle::attach(this, {.close = [this] { FormClose(); }, .fixedSize = true});
    build();
    setEntering(false);
}

// Looks the dataset up by name on every call instead of keeping a pointer to it.
Dataset& TFormDara::tares() const {
    return dm.dataset(kTares);
}

void TFormDara::build() {
    // The current row of the table: read-only, filled by the program.
    auto* shown = new QFrame(this);
    shown->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(shown);
    // Makes one grey, read-only, unfocusable edit bound to a field of the tare dataset, with a
    // labelled buddy and an accessible name. It returns the edit so the tare field can be given a
    // larger font afterwards.
    auto field = [&](const char* name, const char* labelName, const QString& caption,
                     const QString& fieldName) {
        auto* edit = new DBEdit(shown);
        edit->setObjectName(QLatin1String(name));
        edit->bind(&tares(), fieldName);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ececec; }"));
        auto* label = new QLabel(caption, shown);
        label->setObjectName(QLatin1String(labelName));
        label->setBuddy(edit);
        edit->setAccessibleName(caption);
        form->addRow(label, edit);
        return edit;
    };
    field("DBEditPlaka", "LabelDaraPlaka", QStringLiteral("Plaka"), kPlate);
    DBEdit* tare = field("DBEditBT", "LabelDara", QStringLiteral("Dara"), QStringLiteral("Dara"));
    // Only the tare value is shown larger: 18 point and bold.
    QFont large = tare->font();
    large.setPointSize(18);
    large.setBold(true);
    tare->setFont(large);
    field("DBEditGT", "LabelDaraTarihi", QStringLiteral("Dara Tarihi"),
          QStringLiteral("Dara Tarihi"));
    field("DBEditGS", "LabelDaraSaati", QStringLiteral("Dara Saati"), QStringLiteral("Dara Saati"));

    // The plate typed for an entry or a search, and the buttons.
    EditPlaka = new QLineEdit(this);
    EditPlaka->setObjectName(QStringLiteral("EditPlaka"));
    EditPlaka->setMaxLength(10);
    Capitals::follow(EditPlaka);
    auto* plateLabel = new QLabel(QStringLiteral("Plaka:"), this);
    plateLabel->setObjectName(QStringLiteral("LabelPlaka"));
    plateLabel->setBuddy(EditPlaka);
    EditPlaka->setAccessibleName(QStringLiteral("Plaka"));
    BtnBulPlaka = button(this, "BtnBulPlaka", QStringLiteral("BUL"));
    auto* plateRow = new QHBoxLayout;
    plateRow->addWidget(plateLabel);
    plateRow->addWidget(EditPlaka, 1);
    plateRow->addWidget(BtnBulPlaka);

    BtnYeniKayit = button(this, "BtnYeniKayit", QStringLiteral("Kayıt Giriş"));
    BtnTartim = ScreenLook::bigButton(this, "BtnTartim", QStringLiteral("TARTIM - A"));
    BtnTartimB = ScreenLook::bigButton(this, "BtnTartimB", QStringLiteral("TARTIM - B"));
    BtnKaydet = button(this, "BtnKaydet", QStringLiteral("Kaydet"));
    BtnIptal = button(this, "BtnIptal", QStringLiteral("İptal"));
    BtnSil = button(this, "BtnSil", QStringLiteral("Sil"));
    auto* weigh = new QHBoxLayout;
    weigh->addWidget(BtnTartim);
    weigh->addWidget(BtnTartimB);
    auto* actions = new QGridLayout;
    actions->addWidget(BtnYeniKayit, 0, 0);
    actions->addWidget(BtnKaydet, 0, 1);
    actions->addWidget(BtnIptal, 1, 0);
    actions->addWidget(BtnSil, 1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(shown);
    left->addLayout(plateRow);
    left->addLayout(actions);
    left->addLayout(weigh);
    left->addStretch();

    DBGridDara = new DBGrid(this);
    DBGridDara->setObjectName(QStringLiteral("DBGridDara"));
    // Each column gives its field, caption and width. The plate column is also shaded yellow.
    DBGridDara->bind(&tares(), {{kPlate, QStringLiteral("Plaka"), 95, QColor(Qt::yellow)},
                                {QStringLiteral("Dara"), QStringLiteral("Dara"), 70},
                                {QStringLiteral("Dara Tarihi"), QStringLiteral("Dara Tarihi"), 90},
                                {QStringLiteral("Dara Saati"), QStringLiteral("Dara Saati"), 70}});
    DBGridDara->setMinimumSize(360, 330);
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigatorDara"));
    navigator->bind(&tares());
    DBNavigatorDara = navigator;
    auto* right = new QVBoxLayout;
    right->addWidget(DBGridDara, 1);
    right->addWidget(navigator);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    const std::pair<QPushButton*, void (TFormDara::*)()> handlers[] = {
        {BtnYeniKayit, &TFormDara::BtnYeniKayitClick}, {BtnTartim, &TFormDara::BtnTartimClick},
        {BtnTartimB, &TFormDara::BtnTartimBClick},     {BtnKaydet, &TFormDara::BtnKaydetClick},
        {BtnIptal, &TFormDara::BtnIptalClick},         {BtnSil, &TFormDara::BtnSilClick},
        {BtnBulPlaka, &TFormDara::BtnBulPlakaClick}};
    for (const auto& [control, handler] : handlers)
        HandlerKit::connect(control, &QPushButton::clicked, this, handler);
    HandlerKit::enterMovesOn(EditPlaka);
}

// Entering disables browsing, deleting, searching and plate editing, and enables saving and both
// weigh buttons. Cancel stays enabled in both modes. Because EditPlaka is disabled during entry,
// the plate read again at save time is the one the entry was started with.
void TFormDara::setEntering(bool entering) {
    for (QWidget* browse : {static_cast<QWidget*>(BtnYeniKayit), static_cast<QWidget*>(BtnSil),
                            static_cast<QWidget*>(BtnBulPlaka), static_cast<QWidget*>(DBGridDara),
                            DBNavigatorDara, static_cast<QWidget*>(EditPlaka)})
        browse->setEnabled(!entering);
    for (QPushButton* entry : {BtnKaydet, BtnTartim, BtnTartimB})
        entry->setEnabled(entering);
    BtnIptal->setEnabled(true);
}

// Returns the trimmed plate. When it is empty, the message is shown and focus goes back to the
// plate field; the caller must stop on an empty result.
QString TFormDara::plateOrComplain(const QString& message) {
    const QString plate = EditPlaka->text().trimmed();
    if (plate.isEmpty()) {
        Messages::error(message, this);
        EditPlaka->setFocus();
    }
    return plate;
}

// A plate is required. StoredTares starts the pending row for it, and focus moves to weighing on
// indicator A.
void TFormDara::BtnYeniKayitClick() {
    const QString plate = plateOrComplain(QStringLiteral("Lütfen Bir Değer Giriniz!!!"));
    if (plate.isEmpty()) return;
    StoredTares::startEntry(tares(), plate);
    setEntering(true);
    BtnTartim->setFocus();
}

void TFormDara::weighOn(bool indicatorA, QPushButton* pressed) {
    // true selects indicator A and false selects B. An empty reading leaves the pending row
    // without a tare.
    const QString weight = readIndicator(indicators.side(indicatorA), pressed);
    if (!weight.isEmpty()) StoredTares::fillTare(tares(), weight);
}

void TFormDara::BtnTartimClick() {
    weighOn(true, BtnTartim);
}

void TFormDara::BtnTartimBClick() {
    weighOn(false, BtnTartimB);
}

// The save is refused until a tare has been weighed into the pending row. After saving, the table
// is re-read and the cursor moves to the plate, matched without regard to case.
void TFormDara::BtnKaydetClick() {
    const QString plate = plateOrComplain(QStringLiteral("Lütfen Plaka Giriniz!!!"));
    if (plate.isEmpty()) return;
    if (!StoredTares::weighed(tares())) {
        Messages::error(QStringLiteral("Tartım İşlemini Yapınız!!!"), this);
        BtnTartim->setFocus();
        return;
    }
    StoredTares::save(dm, tares(), plate);
    tares().refresh();
    tares().locate(kPlate, plate, Dataset::CaseInsensitive);
    Messages::info(QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!"), this);
    setEntering(false);
}

void TFormDara::BtnIptalClick() {
    // Back in browse mode with whatever row the re-read table shows.
    tares().refresh(); // drops the pending row
    setEntering(false);
}

// An empty table does nothing. Only a Yes answer deletes the current row, after which the table is
// re-read.
void TFormDara::BtnSilClick() {
    if (tares().isEmpty()) return;
    if (Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"),
                       QStringLiteral("Silmek İstedinize Eminmisiniz"),
                       QMessageBox::Yes | QMessageBox::No, this) != QMessageBox::Yes)
        return;
    tares().remove();
    tares().refresh();
}

void TFormDara::BtnBulPlakaClick() {
    const QString plate = plateOrComplain(QStringLiteral("Lütfen Bir Değer Giriniz!!!"));
    if (plate.isEmpty()) return;
    // A found plate becomes the current row without any message. A miss reports it and returns
    // focus to the plate field.
    if (tares().locate(kPlate, plate, Dataset::CaseInsensitive)) return;
    Messages::info(QStringLiteral("Aranılan kayıt bulunamadı!!!"), this);
    EditPlaka->setFocus();
}

// Leaves the screen in browse mode, with no pending row and an empty plate field.
void TFormDara::FormClose() {
    tares().refresh();
    setEntering(false);
    EditPlaka->clear();
}
