#include "MasterDataScreen.h"

#include "core/MasterRecords.h"
#include "data/TDM.h"
#include "documents/ReportLayouts.h"
#include "platform/Errors.h"
#include "platform/FieldCodec.h"
#include "platform/print/ReportPreview.h"
#include "platform/report/ReportData.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "weighing/ScreenLook.h"
#include "weighing/TAnaForm.h"

#include <QApplication>
#include <QCloseEvent>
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
constexpr int kCodeLength = 9;
const QString kNotFound = QStringLiteral("Aranılan kayıt bulunamadı!!!");
const QString kNoValue = QStringLiteral("Lütfen Bir Değer Giriniz!!!");

// "Firma Adı....:" is read out as "Firma Adı".
QString spoken(const QString& caption) {
    static const QRegularExpression trailing(QStringLiteral("[.:\\s]+$"));
    return QString(caption).remove(trailing);
}

QLabel* captionFor(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    buddy->setAccessibleName(spoken(text));
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(100);
    HandlerKit::enterPresses(b);
    return b;
}

using FieldCodec::withoutLeadingBlanks;
} // namespace

MasterDataScreen::MasterDataScreen(TDM& dataModule, const Layout& layout, QWidget* parent)
    : QWidget(parent), dm(dataModule), spec(layout), list(dataModule.dataset(layout.kind.list)) {
    setObjectName(QLatin1String(spec.objectName));
    setWindowTitle(spec.caption);
    setAttribute(Qt::WA_QuitOnClose, false);
    build();
    connectHandlers();
    setEntering(false);
}

void MasterDataScreen::build() {
    auto* top = new QHBoxLayout;
    top->addWidget(buildEntries(), 1);
    top->addWidget(buildButtons());

    grid = new DBGrid(this);
    grid->setObjectName(QLatin1String(spec.grid));
    QList<DatasetModel::Column> columns;
    for (int i = 0; i < spec.kind.fields.size(); ++i) {
        const QString& field = spec.kind.fields[i].name;
        const FieldDef* def = list.definition().field(field);
        const int width = def && def->width > 0 ? std::clamp(def->width * 6, 100, 360) : 90;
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
        if (i > 0) edit->setMinimumWidth(edit->maxLength() > 20 ? 380 : 160);
        edits.append(edit);
    }
    rows->setColumnStretch(1, 1);
    rows->setRowStretch(int(spec.entries.size()), 1);
    return panel;
}

QWidget* MasterDataScreen::buildButtons() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    BtnYeniKayit = button(panel, "BtnYeniKayit", QStringLiteral("Yeni Kayıt"));
    BtnDegistir = button(panel, "BtnDegistir", QStringLiteral("Değiştir"));
    BtnSil = button(panel, "BtnSil", QStringLiteral("Sil"));
    BtnKaydet = button(panel, "BtnKaydet", QStringLiteral("Kaydet"));
    BtnIptal = button(panel, "BtnIptal", QStringLiteral("İptal"));
    for (QPushButton* b : {BtnYeniKayit, BtnDegistir, BtnSil, BtnKaydet, BtnIptal})
        column->addWidget(b);
    column->addStretch();
    return panel;
}

QWidget* MasterDataScreen::buildSearches() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelBul"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(10, 6, 10, 6);
    auto searchField = [&](const Search& search, QLineEdit*& edit, QPushButton*& find, int width) {
        edit = new QLineEdit(panel);
        edit->setObjectName(QLatin1String(search.edit));
        edit->setMaxLength(search.maxLength);
        edit->setFixedWidth(width);
        Capitals::follow(edit);
        find = button(panel, search.button, QStringLiteral("BUL"));
        find->setMinimumWidth(50);
        line->addWidget(captionFor(panel, search.label, search.caption, edit));
        line->addWidget(edit);
        line->addWidget(find);
        line->addSpacing(16);
    };
    searchField(spec.byCode, codeSearch, codeFind, 110);
    searchField(spec.byName, nameSearch, nameFind, 220);
    line->addStretch();
    listButton = button(panel, spec.listButton, spec.listCaption);
    line->addWidget(listButton);
    return panel;
}

void MasterDataScreen::connectHandlers() {
    using S = MasterDataScreen;
    HandlerKit::connect(BtnYeniKayit, &QPushButton::clicked, this, &S::BtnYeniKayitClick);
    HandlerKit::connect(BtnDegistir, &QPushButton::clicked, this, &S::BtnDegistirClick);
    HandlerKit::connect(BtnSil, &QPushButton::clicked, this, &S::BtnSilClick);
    HandlerKit::connect(BtnKaydet, &QPushButton::clicked, this, &S::BtnKaydetClick);
    HandlerKit::connect(BtnIptal, &QPushButton::clicked, this, &S::BtnIptalClick);
    HandlerKit::connect(codeFind, &QPushButton::clicked, this, &S::findByCode);
    HandlerKit::connect(nameFind, &QPushButton::clicked, this, &S::findByName);
    HandlerKit::connect(listButton, &QPushButton::clicked, this, &S::showList);
}

void MasterDataScreen::setEntering(bool entering) {
    BtnYeniKayit->setEnabled(!entering);
    BtnDegistir->setEnabled(!entering);
    BtnSil->setEnabled(!entering);
    BtnKaydet->setEnabled(entering);
    BtnIptal->setEnabled(true);
    // A search or a list report would move off the pending record or read the list again
    // under it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{codeFind, nameFind, grid, navigator, listButton})
        w->setEnabled(!entering);
    // Shaded while read-only, as the weighing screens show what cannot be typed into.
    for (DBEdit* edit : edits) {
        edit->setReadOnly(!entering);
        edit->setStyleSheet(entering ? QString()
                                     : QStringLiteral("QLineEdit { background: #ececec; }"));
    }
}

// ---- window events ----

void MasterDataScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) ScreenLook::centre(this);
}

void MasterDataScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        const QWidget* modal = QApplication::activeModalWidget();
        toModal = modal && modal != this;
        return;
    }
    // A message box or the report preview closing hands the window back; the focus stays
    // where the handler that opened it put it.
    if (std::exchange(toModal, false)) return;
    runHandler([this] { FormActivate(); });
}

void MasterDataScreen::closeEvent(QCloseEvent* event) {
    runHandler([this] { FormClose(); });
    event->accept();
}

void MasterDataScreen::FormActivate() {
    codeSearch->setFocus();
}

void MasterDataScreen::FormClose() {
    list.refresh(); // an unsaved new or changed record is dropped
    setEntering(false);
    mode = 0;
    if (TAnaForm* main = ScreenRegistry::find<TAnaForm>()) main->returnFrom(this);
    // The weighing screens' name lists read this one: they show the changes from now on.
    dm.dataset(spec.kind.sortedList).refresh();
}

// ---- record actions ----

void MasterDataScreen::startEntry() {
    setEntering(true);
    edits.first()->setFocus();
}

void MasterDataScreen::BtnYeniKayitClick() {
    list.append();
    startEntry();
}

void MasterDataScreen::BtnDegistirClick() {
    list.edit();
    startEntry();
    mode = 2;
}

void MasterDataScreen::refuseSave(const QString& text) {
    Messages::error(text, this);
    edits.first()->setFocus();
}

void MasterDataScreen::BtnKaydetClick() {
    const bool changing = std::exchange(mode, 0) == 2;
    MasterRecords::Typed typed;
    for (int i = 0; i < edits.size(); ++i)
        typed.insert(spec.kind.fields[i].name, edits[i]->text());
    // A refused record stays in entry with what was typed, to be corrected.
    if (const auto refused = MasterRecords::refusal(spec.kind, list, typed))
        return refuseSave(*refused);
    const bool confirmed =
        !changing || Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"),
                                    QStringLiteral("Değiştirmek İstedinize Eminmisiniz"),
                                    QMessageBox::Yes | QMessageBox::No, this) == QMessageBox::Yes;
    if (confirmed) {
        if (const auto refused = MasterRecords::save(spec.kind, list, typed))
            return refuseSave(*refused);
        Messages::info(QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!"), this);
        refreshKeepingRow();
    } else {
        list.cancel(); // the record keeps what is stored
    }
    setEntering(false);
    BtnYeniKayit->setFocus();
}

void MasterDataScreen::BtnIptalClick() {
    list.refresh(); // an unsaved new or changed record is dropped
    setEntering(false);
    mode = 0;
}

void MasterDataScreen::BtnSilClick() {
    const auto answer = Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"),
                                       QStringLiteral("Silmek İstedinize Eminmisiniz"),
                                       QMessageBox::Yes | QMessageBox::No, this);
    if (answer != QMessageBox::Yes) return;
    list.remove();
    refreshKeepingRow();
}

void MasterDataScreen::refreshKeepingRow() {
    const Dataset::Bookmark mark = list.bookmark();
    list.refresh();
    if (mark.id == 0) return;
    try {
        list.gotoBookmark(mark);
    } catch (const PlatformError&) {
        // Gone meanwhile: the list stays on its first row.
    }
}

// ---- finding ----

void MasterDataScreen::findByName() {
    const QString text = nameSearch->text();
    if (withoutLeadingBlanks(text).isEmpty()) {
        Messages::error(kNoValue, this);
        nameSearch->setFocus();
        return;
    }
    if (!list.locate(spec.kind.nameField(), text, Dataset::CaseInsensitive | Dataset::PartialKey)) {
        Messages::info(kNotFound, this);
        nameSearch->setFocus();
    }
}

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
    list.refresh();
    // The report walks rows of its own, so the screen's current record and the grid stay.
    Dataset rows(list.connection(), list.definition());
    rows.open();
    report::ReportData data;
    data.add(spec.reportDataset, std::make_shared<report::DatasetSource>(rows));
    report::ReportPreview::showReport(documents::builtInLayout(spec.reportObject), data, this);
}
