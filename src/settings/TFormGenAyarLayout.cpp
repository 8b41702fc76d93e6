// The groups of the settings screen and the wiring of their buttons.
#include "TFormGenAyar.h"

#include "data/Names.h"
#include "data/TDM.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerKit.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBDatePicker.h"
#include "scale/IndicatorPresets.h"
#include "scale/ui/SerialSettingsGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Every save and action button of the screen, except the indicator finder, is made here: the
// object name is set from `name`, and the minimum width of 90 keeps the short "Kaydet" buttons the
// same width as one another.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(90);
    HandlerKit::enterPresses(b);
    return b;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// `maxLength` caps what the user can type: 80 for the header lines, 24 for the screen labels, and
// 6 and 12 for the two lock fields.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// A caption that is the buddy label of its field.
QLabel* caption(QWidget* parent, const QString& text, QWidget* field) {
    // The field must already have its object name, because the label's name is derived from it;
    // for example EditBaslik1 gives LabelEditBaslik1. The caption text also becomes the field's
    // accessible name.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label") + field->objectName());
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

// A control that is locked away keeps its place, so unlocking it moves nothing.
void keepPlaceWhenHidden(QWidget* control) {
    // Without retainSizeWhenHidden, the layout would collapse a hidden control's space, and
    // showing it later would shift its neighbours.
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

// The save button at the bottom right of a group.
void addSaveRow(QBoxLayout* layout, QPushButton* save) {
    // The leading stretch takes up all the free width, so the save button sits flush right.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(save);
    layout->addLayout(row);
}

// Two choices and their save, the choices side by side.
QGroupBox* choiceGroup(QWidget* parent, const char* name, const QString& title, QRadioButton* first,
                       QRadioButton* second, QPushButton* save) {
    // Radio buttons are exclusive among siblings that share a parent, so moving the pair into
    // their own group box makes the two choices exclude only each other, not the radios of the
    // other groups made on `box`.
    QGroupBox* g = group(parent, name, title);
    first->setParent(g);
    second->setParent(g);
    save->setParent(g);
    auto* layout = new QHBoxLayout(g);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    layout->addWidget(save);
    return g;
}
} // namespace

// The left column gets 3 parts of the width and the right column 2, and the serial group takes the
// spare height of the left column. The handlers are connected last, once every button pointer they
// use has been set.
void TFormGenAyar::build() {
    auto* left = new QVBoxLayout;
    left->addWidget(buildHeaderGroup());
    left->addWidget(buildSerialGroup(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildFieldGroups());
    right->addWidget(buildChoiceGroups());
    right->addWidget(buildLockGroup());
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buildBottomRow());
    connectHandlers();
}

QWidget* TFormGenAyar::buildHeaderGroup() {
    QGroupBox* g = group(this, "GroupBoxBaslik", QStringLiteral("Fiş Başlık Bilgileri"));
    auto* form = new QFormLayout;
    int line = 1;
    // `line` runs 1, 2, 3 alongside the three members, giving the names EditBaslik1 to EditBaslik3
    // and the captions Başlık-1 to Başlık-3.
    for (QLineEdit** target : {&EditBaslik1, &EditBaslik2, &EditBaslik3}) {
        // The name is built before the edit is made because `caption` below reads it back from the
        // edit's object name.
        const QByteArray name = "EditBaslik" + QByteArray::number(line);
        *target = edit(g, name.constData(), 80);
        Capitals::follow(*target);
        form->addRow(caption(g, QStringLiteral("Başlık-%1").arg(line), *target), *target);
        ++line;
    }
    // Enter moves on from the header lines instead of pressing a button.
    for (QLineEdit* e : {EditBaslik1, EditBaslik2, EditBaslik3})
        HandlerKit::enterMovesOn(e);
    // The save button is made after the three edits, so their Enter handling is already in place.
    KaydetBaslik = button(g, "KaydetBaslik", QStringLiteral("Kaydet"));
    auto* layout = new QVBoxLayout(g);
    layout->addLayout(form);
    addSaveRow(layout, KaydetBaslik);
    return g;
}

// An empty suffix means indicator A. The object name then gets "A" appended while the combo box
// name gets nothing, so A gives GroupBoxComportA and ComboBoxInd, and B gives GroupBoxComportB and
// ComboBoxIndB. GroupBoxComport must exist before this is called, because it becomes the parent.
SerialSettingsGroup* TFormGenAyar::buildLinkGroup(const QString& title, const QString& suffix) {
    auto* g = new SerialSettingsGroup(title, {suffix}, GroupBoxComport);
    g->setObjectName(QStringLiteral("GroupBoxComport") + (suffix.isEmpty() ? "A" : suffix));
    auto* presets = new QComboBox(g);
    presets->setObjectName(QStringLiteral("ComboBoxInd") + suffix);
    // The combo box lists the presets in the order indicatorPresets returns them, so a row index
    // in the combo box is also an index into that list.
    for (const IndicatorPreset& preset : indicatorPresets())
        presets->addItem(preset.name);
    // With no current item the placeholder "Seçiniz" shows, so no preset appears chosen until the
    // user picks one.
    presets->setCurrentIndex(-1);
    presets->setPlaceholderText(QStringLiteral("Seçiniz"));
    auto* find = new QPushButton(QStringLiteral("BUL"), g);
    find->setObjectName(suffix.isEmpty() ? QStringLiteral("BtnIndBul")
                                         : QStringLiteral("BtnIndBulB"));
    HandlerKit::enterPresses(find);
    find->setAccessibleName(QStringLiteral("İndikatörü bul"));
    find->setToolTip(QStringLiteral("Hattı birkaç saniye dinler ve gelen karakterlere uyan "
                                    "indikatörü önerir; Kaydet'e basılana kadar hiçbir şey "
                                    "saklanmaz."));
    // The preset combo box and the find button share one row; the stretch factor of 1 lets the
    // combo box take all the width the button leaves.
    auto* presetRow = new QWidget(g);
    auto* presetLayout = new QHBoxLayout(presetRow);
    presetLayout->setContentsMargins(0, 0, 0, 0);
    presetLayout->addWidget(presets, 1);
    presetLayout->addWidget(find);
    g->addRow("LabelIndikatorler", QStringLiteral("İNDİKATÖRLER"), presetRow)->setBuddy(presets);
    // The save button's object name and member depend on the link: KaydetParametre for A and
    // BitBtn2 for B.
    QPushButton* save =
        button(g, suffix.isEmpty() ? "KaydetParametre" : "BitBtn2", QStringLiteral("Kaydet"));
    auto* buttons = new QWidget(g);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 4, 0, 0);
    row->addStretch();
    row->addWidget(save);
    g->addRow(buttons);
    // The widgets made here are stored into the A or B members by the same empty-suffix test, so
    // the handlers and Link can reach them by link.
    if (suffix.isEmpty()) {
        ComboBoxInd = presets;
        BtnIndBul = find;
        KaydetParametre = save;
    } else {
        ComboBoxIndB = presets;
        BtnIndBulB = find;
        BitBtn2 = save;
    }
    return g;
}

QWidget* TFormGenAyar::buildSerialGroup() {
    // GroupBoxComport is made first because both link groups are parented to it in buildLinkGroup.
    GroupBoxComport = group(this, "GroupBoxComport", QStringLiteral("Comport Parametreleri"));
    GroupBoxComportA = buildLinkGroup(QStringLiteral("Comport - A"), QString());
    GroupBoxComportB = buildLinkGroup(QStringLiteral("Comport - B"), QStringLiteral("B"));

    QGroupBox* stamp = group(GroupBoxComport, "GroupBoxDamga", QStringLiteral("DAMGA TARİHİ"));
    JvDBDateTimePicker1 = new DBDatePicker(stamp);
    JvDBDateTimePicker1->setObjectName(QStringLiteral("JvDBDateTimePicker1"));
    // The picker edits the DamgaTarihi field of the DamgaTarih dataset directly, so that dataset
    // must already be reachable through `data` when the screen is built.
    JvDBDateTimePicker1->bind(&data(QStringLiteral("DamgaTarih")), QStringLiteral("DamgaTarihi"));
    KaydetDamgaTar = button(stamp, "KaydetDamgaTar", QStringLiteral("Kaydet"));
    JvDBDateTimePicker1->setMinimumWidth(130);
    auto* stampLayout = new QHBoxLayout(stamp);
    stampLayout->addWidget(caption(stamp, QStringLiteral("Damga zamanı:"), JvDBDateTimePicker1));
    stampLayout->addWidget(JvDBDateTimePicker1);
    stampLayout->addStretch();
    stampLayout->addWidget(KaydetDamgaTar);

    // A and B sit side by side above the stamp date row, and the trailing stretch keeps them at
    // the top when the column is taller.
    auto* links = new QHBoxLayout;
    links->addWidget(GroupBoxComportA);
    links->addWidget(GroupBoxComportB);
    auto* layout = new QVBoxLayout(GroupBoxComport);
    layout->addLayout(links);
    layout->addWidget(stamp);
    layout->addStretch();
    return GroupBoxComport;
}

// The four choice groups form a 2×2 grid: waybill and weighing source in row 0, printer and record
// mode in row 1.
QWidget* TFormGenAyar::buildChoiceGroups() {
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    RadioBtnIrsEvet = radio(box, "RadioBtnIrsEvet", QStringLiteral("EVET"));
    RadioBtnIrsHayir = radio(box, "RadioBtnIrsHayir", QStringLiteral("HAYIR"));
    KaydetIrsaliye = button(box, "KaydetIrsaliye", QStringLiteral("Kaydet"));
    GroupBoxIrsaliye = choiceGroup(box, "GroupBoxIrsaliye", QStringLiteral("İrsaliye"),
                                   RadioBtnIrsEvet, RadioBtnIrsHayir, KaydetIrsaliye);
    RadioBtnIndicator = radio(box, "RadioBtnIndicator", QStringLiteral("INDIKATOR"));
    RadioBtnManuel = radio(box, "RadioBtnManuel", QStringLiteral("ELLE"));
    KaydetTartim = button(box, "KaydetTartim", QStringLiteral("Kaydet"));
    GroupBoxTartim = choiceGroup(box, "GroupBoxTartim", QStringLiteral("Tartım"), RadioBtnIndicator,
                                 RadioBtnManuel, KaydetTartim);
    // The weighing source group keeps its cell while hidden, so when the service lock shows it,
    // the other groups do not move.
    keepPlaceWhenHidden(GroupBoxTartim);
    // Kept for the tables the rest of the program reads; no action of the program shows them.
    RadioBtnEpson = radio(box, "RadioBtnEpson", QStringLiteral("EPSON LX 300"));
    RadioBtnPanasonic = radio(box, "RadioBtnPanasonic", QStringLiteral("PANASONİC"));
    KaydetYazici = button(box, "KaydetYazici", QStringLiteral("Kaydet"));
    GroupBoxYazici = choiceGroup(box, "GroupBoxYazici", QStringLiteral("Yazıcı"), RadioBtnEpson,
                                 RadioBtnPanasonic, KaydetYazici);
    RadioBtnKodlu = radio(box, "RadioBtnKodlu", QStringLiteral("KODLU"));
    RadioBtnKodsuz = radio(box, "RadioBtnKodsuz", QStringLiteral("KODSUZ"));
    KaydetKodsuz = button(box, "KaydetKodsuz", QStringLiteral("Kaydet"));
    GroupBoxKayit = choiceGroup(box, "GroupBoxKayit", QStringLiteral("Kayıt"), RadioBtnKodlu,
                                RadioBtnKodsuz, KaydetKodsuz);
    layout->addWidget(GroupBoxIrsaliye, 0, 0);
    layout->addWidget(GroupBoxTartim, 0, 1);
    layout->addWidget(GroupBoxYazici, 1, 0);
    layout->addWidget(GroupBoxKayit, 1, 1);
    // Neither of these two groups keeps its place, so with both hidden row 1 of the grid takes no
    // space.
    GroupBoxYazici->hide();
    GroupBoxKayit->hide();
    return box;
}

// The upper group holds the on/off flags of the `TartiEkran` fields, and the lower group holds the
// label texts of the `TartiEkran2` fields; each pairs a field name with its control for loading
// and saving.
QWidget* TFormGenAyar::buildFieldGroups() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox* flags = group(box, "GroupBoxEkranAyar", QStringLiteral("Tartı Ekranı Ayarı"));
    const QList<std::tuple<QString, const char*, QString>> boxes = {
        {QStringLiteral("Firma"), "CheckBoxFirma", QStringLiteral("Firma Kodu-Adı")},
        {QStringLiteral("Mamul"), "CheckBoxMamul", QStringLiteral("Mamul Kodu-Adı")},
        {QStringLiteral("Sofor"), "CheckBoxSofor", QStringLiteral("Şoför")},
        {QStringLiteral("SevkYeri"), "CheckBoxSevkY", QStringLiteral("Sevk Yeri")},
        {QStringLiteral("AracTipi"), "CheckBoxAracTipi", QStringLiteral("Araç Tipi")},
        {QStringLiteral("IrsaliyeNo"), "CheckBoxIrsNo", QStringLiteral("İrsaliye No")},
        {QStringLiteral("Ucret"), "CheckBoxUcret", QStringLiteral("Ücret")},
        {QStringLiteral("GC"), "CheckBoxGC", QStringLiteral("G/C")},
        {QStringLiteral("Operator"), "CheckBoxOpr", QStringLiteral("Operatör")}};
    auto* grid = new QGridLayout;
    // The grid fills column by column, five rows each: the index before the append gives the cell,
    // so Firma to AracTipi fill column 0 and IrsaliyeNo to Operator take rows 0 to 3 of column 1.
    for (const auto& [field, name, text] : boxes) {
        auto* check = new QCheckBox(text, flags);
        check->setObjectName(QLatin1String(name));
        // The three fields the site names take their headings' texts.
        if (field == QLatin1String("Sofor") || field == QLatin1String("SevkYeri") ||
            field == QLatin1String("AracTipi"))
            FieldTexts::followCaption(check, field + QLatin1Char('B'));
        grid->addWidget(check, int(flagBoxes.size()) % 5, int(flagBoxes.size()) / 5);
        flagBoxes.append({field, check});
    }
    // The operator is always recorded: the user cannot switch it off.
    flagBoxes.last().second->setEnabled(false);
    KaydetEkrAyar = button(flags, "KaydetEkrAyar", QStringLiteral("Kaydet"));
    auto* flagLayout = new QVBoxLayout(flags);
    flagLayout->addLayout(grid);
    addSaveRow(flagLayout, KaydetEkrAyar);

    QGroupBox* texts = group(box, "GroupBoxEkranAyar2", QStringLiteral("Tartı Ekranı Ayarı"));
    // The lambda captures by reference, so it fills the `texts` group and appends to `textEdits`
    // in row order: the three plain fields first, then the three B fields.
    auto textColumn = [&](const char* name, const QString& title,
                          const QList<std::tuple<QString, const char*, QString>>& rows) {
        QGroupBox* column = group(texts, name, title);
        auto* form = new QFormLayout(column);
        for (const auto& [field, editName, text] : rows) {
            QLineEdit* e = edit(column, editName, 24);
            HandlerKit::enterMovesOn(e);
            form->addRow(caption(column, text, e), e);
            textEdits.append({field, e});
        }
        return column;
    };
    auto* columns = new QHBoxLayout;
    columns->addWidget(textColumn(
        "GroupBoxTartimGoruntusu", QStringLiteral("Tartım Görüntüsü"),
        {{QStringLiteral("Sofor"), "EditLabelSofor", QStringLiteral("Şoför..................:")},
         {QStringLiteral("SevkYeri"), "EditLabelSevkY", QStringLiteral("Sevk Yeri............:")},
         {QStringLiteral("AracTipi"), "EditLabelAracTipi",
          QStringLiteral("Araç Tipi............:")}}));
    columns->addWidget(textColumn(
        "GroupBoxBaslikGoruntusu", QStringLiteral("Başlık Görüntüsü"),
        {{QStringLiteral("SoforB"), "EditLabelSoforB", QStringLiteral("Şoför")},
         {QStringLiteral("SevkYeriB"), "EditLabelSevkYB", QStringLiteral("Sevk Yeri")},
         {QStringLiteral("AracTipiB"), "EditLabelAracTipiB", QStringLiteral("Araç Tipi")}}));
    KaydetEkrAyar2 = button(texts, "KaydetEkrAyar2", QStringLiteral("Kaydet"));
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->addLayout(columns);
    addSaveRow(textLayout, KaydetEkrAyar2);

    layout->addWidget(flags);
    layout->addWidget(texts);
    return box;
}

QWidget* TFormGenAyar::buildLockGroup() {
    QGroupBox* g = group(this, "GroupBoxKod", QStringLiteral("ComPort Ayar"));
    // EditHata1 only displays a value; it is read only and takes no focus, so Tab moves straight
    // to EditKod1, where the answering code is typed.
    EditHata1 = edit(g, "EditHata1", 6);
    EditHata1->setReadOnly(true);
    EditHata1->setFocusPolicy(Qt::NoFocus);
    // Read out over the telephone to the service staff.
    EditHata1->setStyleSheet(QStringLiteral("QLineEdit { background: #ececec; }"));
    // The displayed value is enlarged, bolded and spaced two pixels per letter so each character
    // can be told apart when read aloud.
    QFont readable = EditHata1->font();
    readable.setPointSize(readable.pointSize() + 2);
    readable.setBold(true);
    readable.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    EditHata1->setFont(readable);
    EditKod1 = edit(g, "EditKod1", 12);
    HandlerKit::enterMovesOn(EditKod1);
    BitBtn1 = button(g, "BitBtn1", QStringLiteral("TAMAM"));
    auto* layout = new QGridLayout(g);
    layout->addWidget(caption(g, QStringLiteral("Hata"), EditHata1), 0, 0);
    layout->addWidget(caption(g, QStringLiteral("Kod"), EditKod1), 0, 1);
    layout->addWidget(EditHata1, 1, 0);
    layout->addWidget(EditKod1, 1, 1);
    layout->addWidget(BitBtn1, 1, 2);
    return g;
}

// The bottom row holds the ticket-number reset, the two indicator tests with their shared result
// field, and the archive transfer button.
QWidget* TFormGenAyar::buildBottomRow() {
    auto* row = new QWidget(this);
    BtnFisNo = button(row, "BtnFisNo", QStringLiteral("Fiş No Sıfırla"));
    BitIndTest = button(row, "BitIndTest", QStringLiteral("İNDİKATÖR TEST - A"));
    BitIndTestB = button(row, "BitIndTestB", QStringLiteral("İNDİKATÖR TEST - B"));
    // EditIndTest shows the test reading in large right-aligned digits and starts at "0"; 32767 is
    // QLineEdit's own default maximum length, so the text is effectively uncapped.
    EditIndTest = edit(row, "EditIndTest", 32767);
    EditIndTest->setReadOnly(true);
    EditIndTest->setFocusPolicy(Qt::NoFocus);
    EditIndTest->setAlignment(Qt::AlignRight);
    EditIndTest->setAccessibleName(QStringLiteral("İndikatör test sonucu"));
    QFont large = EditIndTest->font();
    large.setPointSize(22);
    large.setBold(true);
    EditIndTest->setFont(large);
    EditIndTest->setFixedWidth(170);
    EditIndTest->setText(QStringLiteral("0"));
    BtnAktar = button(row, "BtnAktar", QStringLiteral("Aktar"));
    // BtnAktar starts hidden but keeps its place, so the archive transfer unlock can show it
    // without shifting the row.
    keepPlaceWhenHidden(BtnAktar);
    BtnAktar->hide();
    for (QPushButton* b : {BitIndTest, BitIndTestB})
        b->setMinimumHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BtnFisNo);
    layout->addStretch();
    layout->addWidget(BitIndTest);
    layout->addWidget(BitIndTestB);
    layout->addWidget(EditIndTest);
    layout->addStretch();
    layout->addWidget(BtnAktar);
    return row;
}

// The table pairs each button with its slot; every pointer in it must already be set, which
// `build` ensures by calling this last.
void TFormGenAyar::connectHandlers() {
    const std::pair<QPushButton*, void (TFormGenAyar::*)()> buttons[] = {
        {KaydetBaslik, &TFormGenAyar::KaydetBaslikClick},
        {KaydetParametre, &TFormGenAyar::KaydetParametreClick},
        {BitBtn2, &TFormGenAyar::BitBtn2Click},
        {KaydetDamgaTar, &TFormGenAyar::KaydetDamgaTarClick},
        {KaydetYazici, &TFormGenAyar::KaydetYaziciClick},
        {KaydetTartim, &TFormGenAyar::KaydetTartimClick},
        {KaydetIrsaliye, &TFormGenAyar::KaydetIrsaliyeClick},
        {KaydetKodsuz, &TFormGenAyar::KaydetKodsuzClick},
        {KaydetEkrAyar, &TFormGenAyar::KaydetEkrAyarClick},
        {KaydetEkrAyar2, &TFormGenAyar::KaydetEkrAyar2Click},
        {BtnFisNo, &TFormGenAyar::BtnFisNoClick},
        {BitIndTest, &TFormGenAyar::BitIndTestClick},
        {BitIndTestB, &TFormGenAyar::BitIndTestBClick},
        {BtnIndBul, &TFormGenAyar::BtnIndBulClick},
        {BtnIndBulB, &TFormGenAyar::BtnIndBulBClick},
        {BitBtn1, &TFormGenAyar::BitBtn1Click},
        {BtnAktar, &TFormGenAyar::BtnAktarClick}};
    for (const auto& [control, handler] : buttons)
        HandlerKit::connect(control, &QPushButton::clicked, this, handler);
    // The combo boxes use `activated`, which Qt emits only for a user's choice and not when the
    // index is set in code, so filling the controls does not apply a preset.
    HandlerKit::connect(ComboBoxInd, &QComboBox::activated, this, &TFormGenAyar::ComboBoxIndClick);
    HandlerKit::connect(ComboBoxIndB, &QComboBox::activated, this,
                        &TFormGenAyar::ComboBoxIndBClick);
}
