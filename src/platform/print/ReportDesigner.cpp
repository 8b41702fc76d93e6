/*
 * Builds the report designer dialog: a toolbar, the DesignerCanvas over the template, and three
 * property group boxes for the selected object, its band and the page. Data moves in two
 * directions. loadPanels copies the template into the widgets while `loading` is set, and the
 * apply slots copy widget values back into `tmpl`, then refresh or rebuild the canvas and mark the
 * dialog modified. The canvas holds the selection; current() turns its band and object indices
 * into a pointer into `tmpl`. Canvas signals for dragging, nudging, deleting and selection changes
 * feed the same reload and apply paths.
 */
#include "ReportDesigner.h"

#include "DesignerCanvas.h"
#include "ReportPreview.h"
#include "platform/Errors.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace report {
namespace {
// Keyboard tracking is off, so valueChanged fires on Enter, on focus loss or on a step, not on
// every typed digit. Without this the apply slots would write half-typed numbers into the
// template.
QDoubleSpinBox* spin(const QString& name, double min, double max, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setDecimals(2);
    box->setKeyboardTracking(false);
    return box;
}

// Rounds to two decimals, matching the spin boxes. Ten 0.1 mm nudges from 12.0 can sum to
// 12.999999999999998, which this turns into 13.0.
double rounded(double v) {
    return std::round(v * 100) / 100;
}


} // namespace

// The template is loaded in the initializer list, so a load error throws before any widget exists.
ReportDesigner::ReportDesigner(const QString& templatePath, const ReportData& previewData,
                               QWidget* parent)
    : QDialog(parent), file(templatePath), data(previewData),
      tmpl(ReportTemplate::load(templatePath)) {
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı - ") + QFileInfo(file).fileName());
    resize(1200, 760);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    bar->addAction(QStringLiteral("Metin Ekle"), this, &ReportDesigner::addTextObject)
        ->setObjectName(QStringLiteral("ActionAddText"));
    bar->addAction(QStringLiteral("Alan Ekle"), this, &ReportDesigner::addFieldObject)
        ->setObjectName(QStringLiteral("ActionAddField"));
    bar->addAction(QStringLiteral("Nesneyi Sil"), this, &ReportDesigner::deleteSelected)
        ->setObjectName(QStringLiteral("ActionDelete"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Bant Ekle"), this, &ReportDesigner::addBand)
        ->setObjectName(QStringLiteral("ActionAddBand"));
    bar->addAction(QStringLiteral("Bandı Sil"), this, &ReportDesigner::deleteBand)
        ->setObjectName(QStringLiteral("ActionDeleteBand"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Büyüt"), this, [this] { view->zoomBy(1.25); })
        ->setObjectName(QStringLiteral("ActionZoomIn"));
    bar->addAction(QStringLiteral("Küçült"), this, [this] { view->zoomBy(0.8); })
        ->setObjectName(QStringLiteral("ActionZoomOut"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Önizleme"), this, &ReportDesigner::showPreview)
        ->setObjectName(QStringLiteral("ActionPreview"));
    bar->addAction(QStringLiteral("Kaydet"), this, &ReportDesigner::save)
        ->setObjectName(QStringLiteral("ActionSave"));
    bar->addAction(QStringLiteral("Kapat"), this, &ReportDesigner::reject)
        ->setObjectName(QStringLiteral("ActionClose"));

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    // The canvas keeps a reference to `tmpl`. Later edits to the template reach the screen only
    // through refreshObject or rebuild.
    view = new DesignerCanvas(tmpl, this);
    body->addWidget(view, 1);

    auto* panel = new QWidget;
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(buildObjectPanel());
    panelLayout->addWidget(buildBandPanel());
    panelLayout->addWidget(buildPagePanel());
    panelLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(340);
    body->addWidget(scroll);

    connect(view, &DesignerCanvas::selectionMoved, this, &ReportDesigner::loadPanels);
    // A drag has already written the new position into the template, so the only work left here is
    // to flag the change and show the new values.
    connect(view, &DesignerCanvas::objectMoved, this, [this] {
        markModified();
        loadPanels();
    });
    connect(view, &DesignerCanvas::nudge, this, &ReportDesigner::nudgeSelected);
    connect(view, &DesignerCanvas::deleteRequested, this, &ReportDesigner::deleteSelected);
    // The first band is selected so the band panel starts enabled. With no bands the selection
    // stays at -1 and the band panel starts disabled.
    if (!tmpl.bands.isEmpty()) view->setSelectedBand(0);
    loadPanels();
    view->setFocus();
}

// The canvas is a child of the dialog, but QDialog's destructor deletes children only after the
// `tmpl` member is gone. Deleting the canvas here keeps it from outliving the template it refers
// to.
ReportDesigner::~ReportDesigner() {
    // The canvas draws from this dialog's template: it goes first.
    delete view;
    view = nullptr;
}

bool ReportDesigner::open(const QString& templatePath, const ReportData& previewData,
                          QWidget* parent) {
    // wasSaved reports whether any save succeeded during the session, even if later edits were
    // then discarded on close.
    ReportDesigner designer(templatePath, previewData, parent);
    designer.exec();
    return designer.wasSaved();
}

QWidget* ReportDesigner::buildObjectPanel() {
    objectBox = new QGroupBox(QStringLiteral("Nesne"), this);
    auto* form = new QFormLayout(objectBox);
    editText = new QLineEdit(objectBox);
    editText->setObjectName(QStringLiteral("EditText"));
    form->addRow(QStringLiteral("Metin"), editText);
    comboField = new QComboBox(objectBox);
    comboField->setObjectName(QStringLiteral("ComboField"));
    // Each data source contributes one entry per column, in the form [source."column"]. Names for
    // which source() returns null add nothing, and the list is sorted afterwards.
    for (const QString& name : data.names()) {
        if (const DataSource* src = data.source(name))
            for (const QString& column : src->columns())
                comboField->addItem(QStringLiteral("[%1.\"%2\"]").arg(name, column));
    }
    comboField->model()->sort(0);
    auto* insertField = new QPushButton(QStringLiteral("Metne Ekle"), objectBox);
    insertField->setObjectName(QStringLiteral("BtnInsertField"));
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(comboField, 1);
    fieldRow->addWidget(insertField);
    form->addRow(QStringLiteral("Alan"), fieldRow);
    // QLineEdit::insert writes at the cursor and does not emit editingFinished, so the panel is
    // applied explicitly.
    connect(insertField, &QPushButton::clicked, this, [this] {
        editText->insert(comboField->currentText());
        applyObjectPanel();
    });

    // X may go down to -1000, Y cannot go below zero, and width and height keep a 0.1 minimum.
    spinX = spin(QStringLiteral("SpinX"), -1000, 10000, objectBox);
    spinY = spin(QStringLiteral("SpinY"), 0, 10000, objectBox);
    spinWidth = spin(QStringLiteral("SpinWidth"), 0.1, 10000, objectBox);
    spinHeight = spin(QStringLiteral("SpinHeight"), 0.1, 10000, objectBox);
    form->addRow(QStringLiteral("Sol"), spinX);
    form->addRow(QStringLiteral("Üst"), spinY);
    form->addRow(QStringLiteral("Genişlik"), spinWidth);
    form->addRow(QStringLiteral("Yükseklik"), spinHeight);

    comboFont = new QComboBox(objectBox);
    comboFont->setObjectName(QStringLiteral("ComboFont"));
    comboFont->setEditable(true);
    // The empty first entry lets an object have no family; applyObjectPanel stores it as an empty
    // trimmed string.
    comboFont->addItem(QString());
    comboFont->addItems(QFontDatabase::families());
    form->addRow(QStringLiteral("Yazı tipi"), comboFont);
    spinFontSize = spin(QStringLiteral("SpinFontSize"), 0, 200, objectBox);
    // At the minimum of 0, the box shows this text in place of a number, and 0 is what gets stored
    // as fontSize.
    spinFontSize->setSpecialValueText(QStringLiteral("sayfanınki"));
    form->addRow(QStringLiteral("Boyut (pt)"), spinFontSize);
    auto* styles = new QHBoxLayout;
    checkBold = new QCheckBox(QStringLiteral("Kalın"), objectBox);
    checkBold->setObjectName(QStringLiteral("CheckBold"));
    checkItalic = new QCheckBox(QStringLiteral("İtalik"), objectBox);
    checkItalic->setObjectName(QStringLiteral("CheckItalic"));
    checkUnderline = new QCheckBox(QStringLiteral("Altı çizili"), objectBox);
    checkUnderline->setObjectName(QStringLiteral("CheckUnderline"));
    styles->addWidget(checkBold);
    styles->addWidget(checkItalic);
    styles->addWidget(checkUnderline);
    form->addRow(QString(), styles);
    comboAlign = new QComboBox(objectBox);
    comboAlign->setObjectName(QStringLiteral("ComboAlign"));
    // The item order (0 left, 1 centre, 2 right) must match the aligns[] table in applyObjectPanel
    // and the index chosen in loadPanels.
    comboAlign->addItems({QStringLiteral("Sol"), QStringLiteral("Orta"), QStringLiteral("Sağ")});
    form->addRow(QStringLiteral("Hizalama"), comboAlign);
    comboFormat = new QComboBox(objectBox);
    comboFormat->setObjectName(QStringLiteral("ComboFormat"));
    comboFormat->setEditable(true);
    comboFormat->addItems(
        {QString(), QStringLiteral("%2.n"), QStringLiteral("%2.2n"), QStringLiteral("dd.MM.yy")});
    form->addRow(QStringLiteral("Biçim"), comboFormat);
    editFrame = new QLineEdit(objectBox);
    editFrame->setObjectName(QStringLiteral("EditFrame"));
    editFrame->setPlaceholderText(QStringLiteral("l t r b"));
    form->addRow(QStringLiteral("Çerçeve"), editFrame);

    // Each of these signals runs the whole applyObjectPanel, which rewrites every field of the
    // object, not only the one whose widget changed.
    connect(editText, &QLineEdit::editingFinished, this, &ReportDesigner::applyObjectPanel);
    connect(editFrame, &QLineEdit::editingFinished, this, &ReportDesigner::applyObjectPanel);
    for (QDoubleSpinBox* box : {spinX, spinY, spinWidth, spinHeight, spinFontSize})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::applyObjectPanel);
    for (QCheckBox* box : {checkBold, checkItalic, checkUnderline})
        connect(box, &QCheckBox::toggled, this, &ReportDesigner::applyObjectPanel);
    for (QComboBox* box : {comboFont, comboFormat})
        connect(box, &QComboBox::currentTextChanged, this, &ReportDesigner::applyObjectPanel);
    connect(comboAlign, &QComboBox::currentIndexChanged, this, &ReportDesigner::applyObjectPanel);
    return objectBox;
}

QWidget* ReportDesigner::buildBandPanel() {
    bandBox = new QGroupBox(QStringLiteral("Bant"), this);
    auto* form = new QFormLayout(bandBox);
    comboBandKind = new QComboBox(bandBox);
    comboBandKind->setObjectName(QStringLiteral("ComboBandKind"));
    for (BandKind kind : allBandKinds())
        comboBandKind->addItem(bandKindName(kind), int(kind));
    form->addRow(QStringLiteral("Tür"), comboBandKind);
    spinBandHeight = spin(QStringLiteral("SpinBandHeight"), 0.1, 10000, bandBox);
    form->addRow(QStringLiteral("Yükseklik"), spinBandHeight);
    comboDataset = new QComboBox(bandBox);
    comboDataset->setObjectName(QStringLiteral("ComboDataset"));
    comboDataset->setEditable(true);
    comboDataset->addItem(QString());
    comboDataset->addItems(data.names());
    form->addRow(QStringLiteral("Veri kümesi"), comboDataset);
    editCondition = new QLineEdit(bandBox);
    editCondition->setObjectName(QStringLiteral("EditCondition"));
    form->addRow(QStringLiteral("Grup koşulu"), editCondition);
    checkNewPage = new QCheckBox(QStringLiteral("Her grup yeni sayfada"), bandBox);
    checkNewPage->setObjectName(QStringLiteral("CheckNewPage"));
    form->addRow(QString(), checkNewPage);

    connect(comboBandKind, &QComboBox::currentIndexChanged, this, &ReportDesigner::applyBandPanel);
    connect(spinBandHeight, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::applyBandPanel);
    connect(comboDataset, &QComboBox::currentTextChanged, this, &ReportDesigner::applyBandPanel);
    connect(editCondition, &QLineEdit::editingFinished, this, &ReportDesigner::applyBandPanel);
    connect(checkNewPage, &QCheckBox::toggled, this, &ReportDesigner::applyBandPanel);
    return bandBox;
}

QWidget* ReportDesigner::buildPagePanel() {
    auto* box = new QGroupBox(QStringLiteral("Sayfa (mm)"), this);
    auto* form = new QFormLayout(box);
    // Both arrays follow the spinPage order. Width and height start at 10, while margins may go as
    // low as -50. Width and height step by 1 and margins by 0.5.
    const char* names[] = {"SpinPageWidth", "SpinPageHeight",  "SpinMarginLeft",
                           "SpinMarginTop", "SpinMarginRight", "SpinMarginBottom"};
    const char* labels[] = {"Genişlik",  "Yükseklik", "Sol kenar",
                            "Üst kenar", "Sağ kenar", "Alt kenar"};
    for (int i = 0; i < 6; ++i) {
        spinPage[i] = spin(QLatin1String(names[i]), i < 2 ? 10 : -50, 2000, box);
        spinPage[i]->setSingleStep(i < 2 ? 1.0 : 0.5);
        form->addRow(QString::fromUtf8(labels[i]), spinPage[i]);
        connect(spinPage[i], &QDoubleSpinBox::valueChanged, this, &ReportDesigner::applyPagePanel);
    }
    editPrinter = new QLineEdit(box);
    editPrinter->setObjectName(QStringLiteral("EditPrinter"));
    editPrinter->setPlaceholderText(QStringLiteral("varsayılan yazıcı"));
    form->addRow(QStringLiteral("Yazıcı"), editPrinter);
    connect(editPrinter, &QLineEdit::editingFinished, this, &ReportDesigner::applyPagePanel);
    checkPrintDialog = new QCheckBox(QStringLiteral("Yazdırmadan önce yazıcı penceresi"), box);
    checkPrintDialog->setObjectName(QStringLiteral("CheckPrintDialog"));
    form->addRow(QString(), checkPrintDialog);
    connect(checkPrintDialog, &QCheckBox::toggled, this, &ReportDesigner::applyPagePanel);
    return box;
}

// Returns null when either index is out of range, for example when only a band is selected. The
// pointer points into a QList and stops being valid after any append, insert or removeAt on that
// band's objects.
TextObject* ReportDesigner::current() {
    const int band = selectedBand();
    const int index = selectedObject();
    if (band < 0 || band >= tmpl.bands.size() || index < 0 ||
        index >= tmpl.bands[band].objects.size())
        return nullptr;
    return &tmpl.bands[band].objects[index];
}

int ReportDesigner::selectedBand() const {
    return view->selectedBand();
}

int ReportDesigner::selectedObject() const {
    const DesignObjectItem* item = view->selectedObject();
    // Only the object index comes from the item. The band index comes from the canvas's own
    // selected band.
    return item ? item->objectIndex() : -1;
}

void ReportDesigner::selectObject(int band, int index) {
    view->select(band, index);
}

void ReportDesigner::loadPanels() {
    // The setValue, setText and setChecked calls below emit change signals. Without the flag,
    // those signals would run the apply slots and write a half-loaded panel back into the
    // template.
    loading = true;
    const PageSetup& page = tmpl.page;
    const bool chars = page.units == Units::Characters;
    auto* form = static_cast<QFormLayout*>(objectBox->layout());
    form->labelForField(spinX)->setProperty("text", chars ? QStringLiteral("Sütun")
                                                          : QStringLiteral("Sol (mm)"));
    form->labelForField(spinY)->setProperty("text", chars ? QStringLiteral("Satır")
                                                          : QStringLiteral("Üst (mm)"));
    form->labelForField(spinWidth)->setProperty("text", chars ? QStringLiteral("Genişlik (sütun)")
                                                              : QStringLiteral("Genişlik (mm)"));
    form->labelForField(spinHeight)
        ->setProperty("text", chars ? QStringLiteral("Yükseklik (satır)")
                                    : QStringLiteral("Yükseklik (mm)"));
    // In character units, each spin step is one column or line. Otherwise it is 0.5 mm.
    for (QDoubleSpinBox* box : {spinX, spinY, spinWidth, spinHeight, spinBandHeight})
        box->setSingleStep(chars ? 1.0 : 0.5);

    const TextObject* o = current();
    // When no object is selected, the box is only disabled; its widgets keep their previous
    // values.
    objectBox->setEnabled(o != nullptr);
    if (o) {
        editText->setText(o->text);
        spinX->setValue(o->x);
        spinY->setValue(o->y);
        spinWidth->setValue(o->width);
        spinHeight->setValue(o->height);
        comboFont->setCurrentText(o->fontFamily);
        spinFontSize->setValue(o->fontSize);
        checkBold->setChecked(o->bold);
        checkItalic->setChecked(o->italic);
        checkUnderline->setChecked(o->underline);
        // The centre flag is tested first, so an alignment holding both centre and right shows as
        // centre. Anything else shows as left.
        comboAlign->setCurrentIndex((o->align & Qt::AlignHCenter) ? 1
                                    : (o->align & Qt::AlignRight) ? 2
                                                                  : 0);
        comboFormat->setCurrentText(o->format);
        editFrame->setText(frameText(o->frame));
    }
    const int band = selectedBand();
    const bool hasBand = band >= 0 && band < tmpl.bands.size();
    bandBox->setEnabled(hasBand);
    if (hasBand) {
        const Band& b = tmpl.bands[band];
        // findData gives -1 for a kind missing from the list, which leaves the combo with no
        // selection.
        comboBandKind->setCurrentIndex(comboBandKind->findData(int(b.kind)));
        spinBandHeight->setValue(b.height);
        comboDataset->setCurrentText(b.dataset);
        editCondition->setText(b.condition);
        checkNewPage->setChecked(b.newPage);
    }
    // The values are listed in spinPage order: width, height, left, top, right, bottom.
    const double values[] = {page.width,     page.height,      page.marginLeft,
                             page.marginTop, page.marginRight, page.marginBottom};
    for (int i = 0; i < 6; ++i)
        spinPage[i]->setValue(values[i]);
    editPrinter->setText(page.printer);
    checkPrintDialog->setChecked(page.printDialog);
    loading = false;
}

void ReportDesigner::markModified() {
    modified = true;
    setWindowTitle(QStringLiteral("Rapor Tasarımı - ") + QFileInfo(file).fileName() +
                   QStringLiteral(" *"));
}

void ReportDesigner::applyObjectPanel() {
    if (loading) return;
    TextObject* o = current();
    if (!o) return;
    o->text = editText->text();
    o->x = spinX->value();
    o->y = spinY->value();
    o->width = spinWidth->value();
    o->height = spinHeight->value();
    o->fontFamily = comboFont->currentText().trimmed();
    o->fontSize = spinFontSize->value();
    o->bold = checkBold->isChecked();
    o->italic = checkItalic->isChecked();
    o->underline = checkUnderline->isChecked();
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The max guards against index -1, which the combo reports when it has no current item.
    o->align = aligns[std::max(0, comboAlign->currentIndex())];
    o->format = comboFormat->currentText().trimmed();
    o->frame = parseFrame(editFrame->text());
    // An object edit does not move any band, so refreshing the single item is enough.
    view->refreshObject(selectedBand(), selectedObject());
    markModified();
}

void ReportDesigner::applyBandPanel() {
    if (loading) return;
    const int band = selectedBand();
    if (band < 0 || band >= tmpl.bands.size()) return;
    Band& b = tmpl.bands[band];
    b.kind = BandKind(comboBandKind->currentData().toInt());
    b.height = spinBandHeight->value();
    b.dataset = comboDataset->currentText().trimmed();
    b.condition = editCondition->text();
    b.newPage = checkNewPage->isChecked();
    // A change of height or kind can shift the tops of every band below, so every item is rebuilt.
    rebuildKeepingSelection();
    markModified();
}

// The canvas drawn again after a band or page change, with the same band or object selected.
void ReportDesigner::rebuildKeepingSelection() {
    // Rebuilding recreates every item, so the selected indices are read first and then applied
    // again.
    const int band = selectedBand();
    const int object = selectedObject();
    view->rebuild();
    if (object >= 0)
        view->select(band, object);
    else
        view->setSelectedBand(band);
}

void ReportDesigner::applyPagePanel() {
    if (loading) return;
    PageSetup& p = tmpl.page;
    p.width = spinPage[0]->value();
    p.height = spinPage[1]->value();
    p.marginLeft = spinPage[2]->value();
    p.marginTop = spinPage[3]->value();
    p.marginRight = spinPage[4]->value();
    p.marginBottom = spinPage[5]->value();
    p.printer = editPrinter->text().trimmed();
    p.printDialog = checkPrintDialog->isChecked();
    rebuildKeepingSelection();
    markModified();
}

// In character units, a step is always one column or line and `fine` is ignored. In millimetres, a
// step is 1, or 0.1 with `fine`.
void ReportDesigner::nudgeSelected(int dx, int dy, bool resize, bool fine) {
    TextObject* o = current();
    if (!o) return;
    const bool chars = tmpl.page.units == Units::Characters;
    const double step = chars ? 1.0 : (fine ? 0.1 : 1.0);
    if (resize) {
        // A size never drops below one step. With width 0.15 mm, fine and dx = -1, the result is
        // max(0.1, 0.05) = 0.1.
        o->width = rounded(std::max(step, o->width + dx * step));
        o->height = rounded(std::max(step, o->height + dy * step));
    } else {
        // Position is clamped at 1 in character units and at 0 in millimetres. With x = 0.3 mm and
        // dx = -1 (not fine), the result is max(0, -0.7) = 0.
        o->x = rounded(std::max(chars ? 1.0 : 0.0, o->x + dx * step));
        o->y = rounded(std::max(0.0, o->y + dy * step));
    }
    view->refreshObject(selectedBand(), selectedObject());
    // Reloading shows the new numbers. The loading flag stops that reload from running
    // applyObjectPanel again.
    loadPanels();
    markModified();
}

void ReportDesigner::addTextObject() {
    // With no bands, a master data band (16 lines or 50 mm high) is created so the new object has
    // a band to live in.
    if (tmpl.bands.isEmpty()) {
        Band band;
        band.kind = BandKind::MasterData;
        band.height = tmpl.page.units == Units::Characters ? 16 : 50;
        tmpl.bands.append(band);
    }
    int band = selectedBand();
    // With no valid band selected, the object goes into the first band.
    if (band < 0 || band >= tmpl.bands.size()) band = 0;
    const bool chars = tmpl.page.units == Units::Characters;
    TextObject o;
    o.x = chars ? 1 : 0;
    o.y = 0;
    o.width = chars ? 10 : 30;
    o.height = chars ? 1 : 5;
    o.text = QStringLiteral("Metin");
    tmpl.bands[band].objects.append(o);
    // A new item is needed, so the canvas is fully rebuilt, and the object just appended (the
    // band's last index) is selected.
    view->rebuild();
    view->select(band, int(tmpl.bands[band].objects.size()) - 1);
    markModified();
}

void ReportDesigner::addFieldObject() {
    const QString field = comboField->currentText();
    addTextObject();
    // With an empty field list, the new object keeps its default text.
    if (field.isEmpty()) return;
    if (TextObject* o = current()) {
        o->text = field;
        view->refreshObject(selectedBand(), selectedObject());
        loadPanels();
    }
}

void ReportDesigner::deleteSelected() {
    const int band = selectedBand();
    const int index = selectedObject();
    // current() checks both indices, so the removeAt below runs only on a valid pair.
    if (!current()) return;
    tmpl.bands[band].objects.removeAt(index);
    view->rebuild();
    // Only the band stays selected, which disables the object panel on the following reload.
    view->setSelectedBand(band);
    loadPanels();
    markModified();
}

void ReportDesigner::addBand() {
    Band band;
    band.kind = BandKind(comboBandKind->currentData().toInt());
    band.height = tmpl.page.units == Units::Characters ? 2 : 10;
    // The new band goes right after the selected one, or at the end when none is selected. Its
    // kind is taken from the band panel's combo. With band 2 selected, it is inserted at 3 and
    // becomes the selection.
    const int at = selectedBand() < 0 ? int(tmpl.bands.size()) : selectedBand() + 1;
    tmpl.bands.insert(at, band);
    view->setSelectedBand(at);
    view->rebuild();
    loadPanels();
    markModified();
}

void ReportDesigner::deleteBand() {
    const int band = selectedBand();
    if (band < 0 || band >= tmpl.bands.size()) return;
    if (!Messages::confirm(QStringLiteral("Seçili bant ve içindeki nesneler silinsin mi?"), this))
        return;
    tmpl.bands.removeAt(band);
    // The band now at the same index is selected, or the last band if the deleted one was last, or
    // -1 when none remain. With 3 bands, deleting index 2 selects 1.
    view->setSelectedBand(tmpl.bands.isEmpty() ? -1 : std::min(band, int(tmpl.bands.size()) - 1));
    view->rebuild();
    loadPanels();
    markModified();
}

void ReportDesigner::showPreview() {
    try {
        // The template is run against the live preview data. An error from preparing or previewing
        // is shown instead of propagating out of the slot.
        ReportPreview::showModal(prepare(tmpl, data), this);
    } catch (const PlatformError& e) {
        Messages::error(e.text, this);
    }
}

bool ReportDesigner::save() {
    try {
        // On failure, `modified` stays set and the title keeps its asterisk.
        tmpl.save(file);
    } catch (const PlatformError& e) {
        Messages::error(e.text, this);
        return false;
    }
    modified = false;
    saved = true;
    setWindowTitle(QStringLiteral("Rapor Tasarımı - ") + QFileInfo(file).fileName());
    return true;
}

void ReportDesigner::reject() {
    if (modified) {
        const auto answer =
            Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"),
                           QStringLiteral("Şablondaki değişiklikler kaydedilsin mi?"),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        // Cancel keeps the dialog open. Yes saves and keeps the dialog open if saving fails. No
        // closes and discards the changes.
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes && !save()) return;
    }
    QDialog::reject();
}

} // namespace report
