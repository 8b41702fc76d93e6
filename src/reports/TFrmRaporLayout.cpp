// The reports screen's groups, controls and captions, and the wiring of its handlers.
#include "TFrmRapor.h"

#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerKit.h"
#include "platform/widgets/Capitals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Maximum number of characters a code field accepts; codeEdit passes it as the field's maximum
// length.
constexpr int kCodeLength = 9;

// A caption in column 0 of `rows`, its field in column 1 (and a second one in column 2).
QLabel* addRow(QGridLayout* rows, const char* labelName, const QString& caption, QWidget* field,
               QWidget* second = nullptr) {
    // The next free row of the grid, so successive calls stack rows in the order they are made.
    const int r = rows->rowCount();
    // The caption takes the field's parent, so the field must already have one; every field here
    // is created with the group box as its parent.
    auto* label = new QLabel(caption, field->parentWidget());
    if (labelName) label->setObjectName(QLatin1String(labelName));
    // The buddy link lets the caption hand keyboard focus to its field.
    label->setBuddy(field);
    rows->addWidget(label, r, 0);
    rows->addWidget(field, r, 1);
    // The optional second widget fills column 2; the code-and-name rows use it to put the
    // read-only name beside the code.
    if (second) rows->addWidget(second, r, 2);
    return label;
}

// Dates are picked from a popup calendar and shown as day.month.year. Like the other editable
// inputs on this screen, the picker goes through HandlerKit::enterMovesOn.
QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    HandlerKit::enterMovesOn(picker);
    return picker;
}

// HH:MM typed over a mask; the first digit of the hour may stay blank.
QLineEdit* timeEdit(QWidget* parent, const char* name, const QString& text) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // In the mask, '0' is a digit that may be left out and each '9' is a required digit; '_' marks
    // the empty positions while typing.
    edit->setInputMask(QStringLiteral("09:99;_"));
    edit->setText(text);
    // Five characters, the same as the five positions of the mask.
    edit->setMaxLength(5);
    edit->setFixedWidth(70);
    HandlerKit::enterMovesOn(edit);
    return edit;
}

// Fields longer than 10 characters get a 220-pixel minimum width and shorter ones 120, so the
// plate field (10) stays narrow and the 30-character fields are wide. Capitals::follow is applied
// only when `capitals` is true; the plate, shipping place and operator fields ask for it.
QLineEdit* textEdit(QWidget* parent, const char* name, int maxLength, bool capitals) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setMinimumWidth(maxLength > 10 ? 220 : 120);
    if (capitals) Capitals::follow(edit);
    HandlerKit::enterMovesOn(edit);
    return edit;
}

QLineEdit* codeEdit(QWidget* parent, const char* name) {
    // Capitals are off for codes. The fixed width of 90 replaces the 120-pixel minimum that
    // textEdit sets for short fields.
    QLineEdit* edit = textEdit(parent, name, kCodeLength, false);
    edit->setFixedWidth(90);
    return edit;
}

// Display-only partner of a code field. It is read-only and takes no focus, so tabbing passes over
// it, and the grey background sets it apart from the editable fields.
QLineEdit* nameEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ececec; }"));
    edit->setMinimumWidth(220);
    return edit;
}

// A combo box filled with `items`, with its first item current when there is one.
QComboBox* list(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    HandlerKit::enterMovesOn(box);
    return box;
}

// Month numbers padded to two digits ("01" to "12"; 3 becomes "03"), so list index 0 is January
// and the index is the month minus one.
QStringList months() {
    QStringList items;
    for (int m = 1; m <= 12; ++m)
        items << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return items;
}

// Every report button has at least a 110-pixel width and goes through HandlerKit::enterPresses.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(110);
    HandlerKit::enterPresses(b);
    return b;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Month and year lists side by side under one caption.
QWidget* monthAndYear(QWidget* parent, QComboBox* month, QComboBox* year) {
    // Both lists are moved into one zero-margin container, so together they fill a single grid
    // cell under the fields above. The trailing stretch keeps them at the left.
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    month->setParent(pair);
    year->setParent(pair);
    row->addWidget(month);
    row->addWidget(year);
    row->addStretch();
    return pair;
}
} // namespace

// The detailed report takes the left column and the four smaller reports stack in the right one;
// both columns have stretch 1, so they share the width equally. The final stretch pushes the
// right-hand boxes up. buildMenu runs last because it reaches the vertical layout through
// layout(), which exists only once the first line has run.
void TFrmRapor::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    columns->addWidget(buildDetailed(), 1);
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    right->addWidget(buildDaily());
    right->addWidget(buildMonthly());
    right->addWidget(buildByProduct());
    right->addWidget(buildByCompany());
    right->addStretch();
    buildMenu();
}

// All widgets are created first and the rows are then added in display order. The label names keep
// their own numbering, which does not follow that order.
QWidget* TFrmRapor::buildDetailed() {
    QGroupBox* box =
        group(this, "GroupBoxDetayli", QStringLiteral("İki Tarih Arası Detaylı Rapor"));
    auto* rows = new QGridLayout(box);
    DateTimePickerDet1 = datePicker(box, "DateTimePickerDet1");
    DateTimePickerDet2 = datePicker(box, "DateTimePickerDet2");
    MaskEditBasSaati = timeEdit(box, "MaskEditBasSaati", QStringLiteral("00:00"));
    MaskEditBitSaati = timeEdit(box, "MaskEditBitSaati", QStringLiteral("23:59"));
    // The empty first item is selected at start, so the entry/exit filter begins blank.
    ComboBoxDet1 = list(box, "ComboBoxDet1", {QString(), QStringLiteral("G"), QStringLiteral("C")});
    FrmRprDetPlaka = textEdit(box, "FrmRprDetPlaka", 10, true);
    FrmRprDetSevk = textEdit(box, "FrmRprDetSevk", 30, true);
    FrmRprDetOpr = textEdit(box, "FrmRprDetOpr", 30, true);
    EditDFKod = codeEdit(box, "EditDFKod");
    EditDFAdi = nameEdit(box, "EditDFAdi");
    EditDMKod = codeEdit(box, "EditDMKod");
    EditDMAdi = nameEdit(box, "EditDMAdi");
    addRow(rows, "Label1", QStringLiteral("Başlangıç Tarihi :"), DateTimePickerDet1);
    addRow(rows, "Label2", QStringLiteral("Bitiş Tarihi.........:"), DateTimePickerDet2);
    addRow(rows, "Label7", QStringLiteral("Başlangıç Saati :"), MaskEditBasSaati);
    addRow(rows, "Label8", QStringLiteral("Bitiş Saati..........:"), MaskEditBitSaati);
    addRow(rows, "Label9", QStringLiteral("Giriş/Çıkış (G/C).. :"), ComboBoxDet1);
    addRow(rows, "Label3", QStringLiteral("Plaka..................:"), FrmRprDetPlaka);
    // addRow returns the caption it created, so the shipping-place caption can be handed straight
    // on with the key "SevkYeri".
    FieldTexts::followCaption(
        addRow(rows, "Label4", QStringLiteral("Sevk Yeri...........:"), FrmRprDetSevk),
        QStringLiteral("SevkYeri"));
    addRow(rows, "Label5", QStringLiteral("Operatör............:"), FrmRprDetOpr);
    addRow(rows, "Label6", QStringLiteral("Firma Kodu-Adı  :"), EditDFKod, EditDFAdi);
    addRow(rows, "Label10", QStringLiteral("Mamül Kodu-Adı :"), EditDMKod, EditDMAdi);
    auto* buttons = new QHBoxLayout;
    BitBtnDetayli1 = button(box, "BitBtnDetayli1", QStringLiteral("Görüntüle(1)"));
    BitBtnDetayli2 = button(box, "BitBtnDetayli2", QStringLiteral("Görüntüle(2)"));
    BitBtnExel = button(box, "BitBtnExel", QStringLiteral("Exele Aktar"));
    buttons->addWidget(BitBtnDetayli1);
    buttons->addWidget(BitBtnDetayli2);
    buttons->addWidget(BitBtnExel);
    // The button row spans all three columns on the next free row.
    rows->addLayout(buttons, rows->rowCount(), 0, 1, 3);
    // Giving stretch to the empty row after the buttons keeps every filled row at the top of the
    // box when it grows taller.
    rows->setRowStretch(rows->rowCount(), 1);
    return box;
}

QWidget* TFrmRapor::buildDaily() {
    QGroupBox* box = group(this, "GroupBoxGunluk", QStringLiteral("Günlük Rapor"));
    auto* row = new QHBoxLayout(box);
    DateTimePickerGunluk = datePicker(box, "DateTimePickerGunluk");
    BitBtnGunluk = button(box, "BitBtnGunluk", QStringLiteral("Görüntüle"));
    row->addWidget(DateTimePickerGunluk);
    row->addStretch();
    row->addWidget(BitBtnGunluk);
    return box;
}

QWidget* TFrmRapor::buildMonthly() {
    QGroupBox* box = group(this, "GroupBoxAylik", QStringLiteral("Aylık Rapor"));
    auto* row = new QHBoxLayout(box);
    ComBoxAylikAy = list(box, "ComBoxAylikAy", months());
    // The year list gets no items here, so its current index stays -1 until items are added.
    ComBoxAylikYil = list(box, "ComBoxAylikYil", {});
    BitBtnAylik = button(box, "BitBtnAylik", QStringLiteral("Görüntüle"));
    row->addWidget(ComBoxAylikAy);
    row->addWidget(ComBoxAylikYil);
    row->addStretch();
    row->addWidget(BitBtnAylik);
    return box;
}

QWidget* TFrmRapor::buildByProduct() {
    QGroupBox* box = group(this, "GroupBoxMamul", QStringLiteral("Mamül Bazında Aylık Rapor"));
    auto* rows = new QGridLayout(box);
    EditMBMKodu = codeEdit(box, "EditMBMKodu");
    EditMBMKAdi = nameEdit(box, "EditMBMKAdi");
    ComBoxMBAy = list(box, "ComBoxMBAy", months());
    ComBoxMBYil = list(box, "ComBoxMBYil", {});
    addRow(rows, "Label11", QStringLiteral("Mamül Kodu-Adı:"), EditMBMKodu, EditMBMKAdi);
    // The month and year pair sits under columns 1 and 2, leaving column 0 empty so the lists line
    // up with the code field above them.
    rows->addWidget(monthAndYear(box, ComBoxMBAy, ComBoxMBYil), rows->rowCount(), 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    BitBtnMB1 = button(box, "BitBtnMB1", QStringLiteral("Görüntüle(1)"));
    BitBtnMB2 = button(box, "BitBtnMB2", QStringLiteral("Görüntüle(2)"));
    // The leading stretch pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(BitBtnMB1);
    buttons->addWidget(BitBtnMB2);
    rows->addLayout(buttons, rows->rowCount(), 0, 1, 3);
    return box;
}

QWidget* TFrmRapor::buildByCompany() {
    QGroupBox* box = group(this, "GroupBoxFirma", QStringLiteral("Firma Bazında Aylık Rapor"));
    auto* rows = new QGridLayout(box);
    EditFBFKod = codeEdit(box, "EditFBFKod");
    EditFBFAdi = nameEdit(box, "EditFBFAdi");
    ComBoxFBAy = list(box, "ComBoxFBAy", months());
    ComBoxFBYil = list(box, "ComBoxFBYil", {});
    addRow(rows, "Label12", QStringLiteral("Firma Kodu-Adı :"), EditFBFKod, EditFBFAdi);
    rows->addWidget(monthAndYear(box, ComBoxFBAy, ComBoxFBYil), rows->rowCount(), 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    BitBtnFB1 = button(box, "BitBtnFB1", QStringLiteral("Görüntüle(1)"));
    BitBtnFB2 = button(box, "BitBtnFB2", QStringLiteral("Görüntüle(2)"));
    buttons->addStretch();
    buttons->addWidget(BitBtnFB1);
    buttons->addWidget(BitBtnFB2);
    rows->addLayout(buttons, rows->rowCount(), 0, 1, 3);
    return box;
}

// Setting the bar on the layout places it above all the groups. Each menu entry carries its object
// name, its caption and the member function it triggers; the captions are UTF-8 literals because
// they contain Turkish letters, hence fromUtf8.
void TFrmRapor::buildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    layout()->setMenuBar(bar);
    QMenu* menu = bar->addMenu(QStringLiteral("Dizayn"));
    menu->setObjectName(QStringLiteral("Dizayn1"));
    const struct {
        const char* name;
        const char* text;
        void (TFrmRapor::*handler)();
    } entries[] = {{"Detayl1", "Detaylı 1", &TFrmRapor::Detayl1Click},
                   {"Detayl2", "Detaylı 2", &TFrmRapor::Detayl2Click},
                   {"Gnlk1", "Günlük", &TFrmRapor::Gnlk1Click},
                   {"Aylk1", "Aylık", &TFrmRapor::Aylk1Click}};
    for (const auto& e : entries) {
        QAction* action = menu->addAction(QString::fromUtf8(e.text));
        action->setObjectName(QLatin1String(e.name));
        HandlerKit::connect(action, &QAction::triggered, this, e.handler);
    }
}

// Must run after build(), because it reads the button and code-field pointers that build() fills
// in.
void TFrmRapor::connectHandlers() {
    const std::pair<QPushButton*, void (TFrmRapor::*)()> buttons[] = {
        {BitBtnDetayli1, &TFrmRapor::BitBtnDetayli1Click},
        {BitBtnDetayli2, &TFrmRapor::BitBtnDetayli2Click},
        {BitBtnExel, &TFrmRapor::BitBtnExelClick},
        {BitBtnGunluk, &TFrmRapor::BitBtnGunlukClick},
        {BitBtnAylik, &TFrmRapor::BitBtnAylikClick},
        {BitBtnMB1, &TFrmRapor::BitBtnMB1Click},
        {BitBtnMB2, &TFrmRapor::BitBtnMB2Click},
        {BitBtnFB1, &TFrmRapor::BitBtnFB1Click},
        {BitBtnFB2, &TFrmRapor::BitBtnFB2Click}};
    // Each report button is wired to its click handler through the same HandlerKit::connect call.
    for (const auto& [b, handler] : buttons)
        HandlerKit::connect(b, &QPushButton::clicked, this, handler);
    // The company and product code fields of the detailed report get both an enter and an exit
    // handler. The two monthly code fields pass an empty enter handler and get only an exit
    // handler.
    focusSteps = new FocusSteps(this);
    focusSteps->watch(
        EditDFKod, [this] { EditDFKodEnter(); }, [this] { EditDFKodExit(); });
    focusSteps->watch(
        EditDMKod, [this] { EditDMKodEnter(); }, [this] { EditDMKodExit(); });
    focusSteps->watch(EditFBFKod, {}, [this] { EditFBFKodExit(); });
    focusSteps->watch(EditMBMKodu, {}, [this] { EditMBMKoduExit(); });
}
