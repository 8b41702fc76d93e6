// The weighing part of the main screen: the two live weights, the maker's panel, the entry
// panel, the button panel and the two lists, placed on the fixed 1255-pixel client area.
#include "TAnaForm.h"

#include "data/TDM.h"
#include "platform/SiteSettings.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/SerialLinkSettings.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kDisplayHeight = 138;
constexpr int kTop = 6 + kDisplayHeight + 6; // below the live weights
constexpr int kMiddleHeight = 350;
constexpr int kRowPitch = 30;
constexpr int kRowHeight = 26;
constexpr int kLabelWidth = 140;
constexpr int kFieldLeft = 152;
constexpr int kFieldRight = 460;
const QColor kPlateColumn(Qt::yellow);

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, int x, int row,
                int width = kLabelWidth) {
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(x, 10 + row * kRowPitch, width, kRowHeight);
    return label;
}

DBEdit* field(QWidget* parent, const char* name, Dataset& record, const QString& fieldName, int x,
              int row, int width) {
    auto* edit = named(new DBEdit(parent), name);
    edit->bind(&record, fieldName);
    edit->setUpperCase(true);
    edit->setGeometry(x, 10 + row * kRowPitch, width, kRowHeight);
    return edit;
}

DBLookupEdit* nameList(QWidget* parent, const char* name, Dataset& list, const QString& key,
                       const QString& shown, int row) {
    auto* lookup = named(new DBLookupEdit(parent), name);
    lookup->bindList(&list, key, shown);
    lookup->setGeometry(kFieldLeft, 10 + row * kRowPitch, kFieldRight - kFieldLeft, kRowHeight);
    lookup->hide();
    return lookup;
}

// A live weight: large yellow digits on black, right-aligned, in a green frame.
QLabel* weightDisplay(QWidget* parent, const char* frameName, const char* name, int x) {
    auto* frame = named(new QFrame(parent), frameName);
    frame->setGeometry(x, 6, 430, kDisplayHeight);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: black; border: 4px solid "
                                        "#1f9d3a; border-radius: 4px; }")
                             .arg(QLatin1String(frameName)));
    auto* label = named(new QLabel(QStringLiteral("88888"), frame), name);
    label->setGeometry(14, 6, 402, kDisplayHeight - 12);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Plain zeros: a slashed or dotted zero reads as an eight from across the room.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(104);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #ffff00; background: black;"));
    return label;
}

QPushButton* bigButton(QWidget* parent, const char* name, const QString& text, int index) {
    auto* button = named(new QPushButton(text, parent), name);
    button->setGeometry(8, 6 + index * 57, 137, 50);
    QFont font = button->font();
    font.setPointSize(12);
    font.setBold(true);
    button->setFont(font);
    return button;
}
} // namespace

void TAnaForm::buildWeighingPart() {
    buildDisplays();
    buildEntryPanel();
    buildButtons();
    buildGrids();
    connectWeighingPart();
    lockEntryFields();
    makeFree();
}

void TAnaForm::buildDisplays() {
    Label5 = weightDisplay(client, "PanelA", "Label5", 8);
    Label6 = weightDisplay(client, "PanelB", "Label6", 817);

    // The timers of the live displays are the displays' own; the screen keeps their names.
    auto settingsOf = [this](const char* row) {
        return [this, row] { return SerialLinkSettings::fromRow(data(row)); };
    };
    displayA = new IndicatorDisplay(settingsOf("Comm"), Label5, this);
    displayB = new IndicatorDisplay(settingsOf("Comm2"), Label6, this);
    delete Timer1;
    delete Timer2;
    Timer1 = &displayA->timer();
    Timer2 = &displayB->timer();
    // Children of the screen so they are found by name; a display destroys its own timer,
    // which then leaves the screen's children on its own.
    for (auto [timer, name] : {std::pair{Timer1, "Timer1"}, std::pair{Timer2, "Timer2"}}) {
        timer->setObjectName(QLatin1String(name));
        timer->setParent(this);
    }

    PanelFirma = named(new QFrame(client), "PanelFirma");
    PanelFirma->setGeometry(446, 6, 363, kDisplayHeight);
    static_cast<QFrame*>(PanelFirma)->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(PanelFirma);
    Label4 = named(new QLabel(SiteSettings::value(QStringLiteral("maker/name"),
                                                  QStringLiteral("KANTAR OTOMASYONU")),
                              PanelFirma),
                   "Label4");
    QFont title = Label4->font();
    title.setPointSize(15);
    title.setBold(true);
    Label4->setFont(title);
    layout->addWidget(Label4, 0, Qt::AlignHCenter);
    const std::pair<const char*, QString> lines[] = {
        {"maker/contact", QStringLiteral("Kantar Tartım Programı")},
        {"maker/phone", QString()},
        {"maker/url", QString()}};
    for (const auto& [key, fallback] : lines) {
        auto* line = new QLabel(SiteSettings::value(QLatin1String(key), fallback), PanelFirma);
        line->setObjectName(QStringLiteral("LabelFirma_%1").arg(QLatin1String(key).mid(6)));
        line->setAlignment(Qt::AlignHCenter);
        layout->addWidget(line);
    }
    for (QObject* part : PanelFirma->children())
        if (part->isWidgetType()) part->installEventFilter(this);
    PanelFirma->installEventFilter(this);
}

void TAnaForm::buildEntryPanel() {
    Dataset& record = data("SrgTarti1");
    entry->setGeometry(8, kTop, 470, kMiddleHeight);
    LabelPlaka->setGeometry(10, 10, kLabelWidth, kRowHeight);
    EditPlaka->setGeometry(kFieldLeft, 10, 150, kRowHeight);

    LabelFisNo = caption(entry, "LabelFisNo", QStringLiteral("Fiş No:"), 318, 0, 50);
    DBEditFisNo = field(entry, "DBEditFisNo", record, QStringLiteral("Fis No"), 370, 0, 90);
    DBEditFisNo->setReadOnly(true);
    DBEditFisNo->setFocusPolicy(Qt::NoFocus);

    LabelFKodAd = caption(entry, "LabelFKodAd", QStringLiteral("Firma Kodu -Adı.:"), 10, 1);
    DBEditFKod =
        field(entry, "DBEditFKod", record, QStringLiteral("Firma Kodu"), kFieldLeft, 1, 90);
    DBEditFAdi = field(entry, "DBEditFAdi", record, QStringLiteral("Firma Adı"), 246, 1, 214);
    DBLkpEditF = nameList(entry, "DBLkpEditF", data("SrgFirmalarAdSirala"),
                          QStringLiteral("Firma Kodu"), QStringLiteral("Firma adi"), 1);
    LabelMKodAd = caption(entry, "LabelMKodAd", QStringLiteral("Mamül Kodu-Adı:"), 10, 2);
    DBEditMKod =
        field(entry, "DBEditMKod", record, QStringLiteral("Mamul Kodu"), kFieldLeft, 2, 90);
    DBEditMAdi = field(entry, "DBEditMAdi", record, QStringLiteral("Mamul Adı"), 246, 2, 214);
    DBLkpEditM = nameList(entry, "DBLkpEditM", data("SrgMamulAdSirala"),
                          QStringLiteral("Mamul Kodu"), QStringLiteral("Mamul Adi"), 2);
    // Codes are whole numbers of at most nine digits; the names come from the lists.
    for (DBEdit* code : {DBEditFKod, DBEditMKod}) {
        code->setMaxLength(9);
        code->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,9}")), code));
    }
    for (DBEdit* name : {DBEditFAdi, DBEditMAdi}) {
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::ClickFocus);
    }

    const int wide = kFieldRight - kFieldLeft;
    LabelSofor = caption(entry, "LabelSofor", QStringLiteral("Şoför..................:"), 10, 3);
    DBEditSofor = field(entry, "DBEditSofor", record, QStringLiteral("Sofor"), kFieldLeft, 3, wide);
    LabelSevkY = caption(entry, "LabelSevkY", QStringLiteral("Sevk Yeri............:"), 10, 4);
    DBEditSevkY =
        field(entry, "DBEditSevkY", record, QStringLiteral("Sevk Yeri"), kFieldLeft, 4, wide);
    LabelAracTipi =
        caption(entry, "LabelAracTipi", QStringLiteral("Araç Tipi............:"), 10, 5);
    DBEditArac =
        field(entry, "DBEditArac", record, QStringLiteral("Arac Tipi"), kFieldLeft, 5, wide);
    LabelIrsNo = caption(entry, "LabelIrsNo", QStringLiteral("Irsaliye No..........:"), 10, 6);
    DBEditIrsNo =
        field(entry, "DBEditIrsNo", record, QStringLiteral("Irsaliye No"), kFieldLeft, 6, 130);
    LabelUcret = caption(entry, "LabelUcret", QStringLiteral("Ücret...................:"), 10, 7);
    DBEditUcret = field(entry, "DBEditUcret", record, QStringLiteral("Ucret"), kFieldLeft, 7, 90);
    DBEditUcret->setMaxLength(5);
    LabelGC = caption(entry, "LabelGC", QStringLiteral("G/C.....................:"), 10, 8);
    DBEditGC = field(entry, "DBEditGC", record, QStringLiteral("GC"), kFieldLeft, 8, 40);
    LabelOpr = caption(entry, "LabelOpr", QStringLiteral("Operatör.............:"), 10, 9);
    DBEditOpr = field(entry, "DBEditOpr", record, QStringLiteral("Operator"), kFieldLeft, 9, wide);

    // Manual weighing: beside the direction, shown only while weights are typed by hand.
    EditManuel->setGeometry(270, 10 + 8 * kRowPitch, 90, kRowHeight);
    BtnManuel->setGeometry(366, 10 + 8 * kRowPitch, 94, kRowHeight);

    LabelTarih = caption(entry, "LabelTarih", QStringLiteral("Tarih"), 10, 10, 40);
    DBEditGT = field(entry, "DBEditGT", record, QStringLiteral("Giriş Tarihi"), 52, 10, 110);
    LabelSaat = caption(entry, "LabelSaat", QStringLiteral("Saat"), 172, 10, 34);
    DBEditGS = field(entry, "DBEditGS", record, QStringLiteral("Giris Saati"), 208, 10, 70);
    LabelTartim = caption(entry, "LabelTartim", QStringLiteral("Tartım"), 288, 10, 48);
    DBEditBT = field(entry, "DBEditBT", record, QStringLiteral("Giriş Tartısı"), 338, 10, 122);
    for (DBEdit* filled : {DBEditGT, DBEditGS, DBEditBT}) {
        filled->setReadOnly(true);
        filled->setFocusPolicy(Qt::NoFocus);
    }
    // What the operator never types has a shaded background.
    for (DBEdit* shown : {DBEditFisNo, DBEditFAdi, DBEditMAdi, DBEditGT, DBEditGS, DBEditBT})
        shown->setStyleSheet(QStringLiteral("QLineEdit { background: #ececec; }"));
    QFont weightFont = DBEditBT->font();
    weightFont.setBold(true);
    DBEditBT->setFont(weightFont);

    // Tab order: ticket number, plate, company, product, the optional fields, then the names.
    QWidget* chain[] = {DBEditFisNo, EditPlaka,   DBEditFKod, DBLkpEditF,  DBEditMKod,  DBLkpEditM,
                        DBEditSofor, DBEditSevkY, DBEditArac, DBEditIrsNo, DBEditUcret, DBEditGC,
                        EditManuel,  BtnManuel,   DBEditOpr,  DBEditFAdi,  DBEditMAdi};
    for (size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TAnaForm::buildButtons() {
    auto* panel = named(new QFrame(client), "PanelButon");
    panel->setGeometry(1094, kTop, 153, kMiddleHeight);
    panel->setFrameShape(QFrame::StyledPanel);
    BtnTartim = bigButton(panel, "BtnTartim", QStringLiteral("TARTIM - A"), 0);
    BtnTartimB = bigButton(panel, "BtnTartimB", QStringLiteral("TARTIM - B"), 1);
    BtnKaydet = bigButton(panel, "BtnKaydet", QStringLiteral("KAYDET"), 2);
    BtnIptalAna = bigButton(panel, "BtnIptalAna", QStringLiteral("VAZGEÇ"), 3);
    Btn2Tarti = bigButton(panel, "Btn2Tarti", QStringLiteral("2.TARTI"), 4);
    BtnDaraTarti = bigButton(panel, "BtnDaraTarti", QStringLiteral("DARALI TARTI"), 5);
    QWidget::setTabOrder(DBEditMAdi, BtnTartim);
    QWidget::setTabOrder(BtnTartim, BtnTartimB);
    QWidget::setTabOrder(BtnTartimB, BtnKaydet);
    QWidget::setTabOrder(BtnKaydet, BtnIptalAna);
}

void TAnaForm::buildGrids() {
    DBGrid1Tarti = named(new DBGrid(client), "DBGrid1Tarti");
    DBGrid1Tarti->setGeometry(486, kTop, 600, kMiddleHeight);
    DBGrid1Tarti->bind(&data("SrgTarti1"),
                       {{QStringLiteral("Fis No"), QStringLiteral("Fis No"), 55},
                        {QStringLiteral("Plaka"), QStringLiteral("Plaka"), 95, kPlateColumn},
                        {QStringLiteral("Giriş Tarihi"), QStringLiteral("Tarih"), 80},
                        {QStringLiteral("Giris Saati"), QStringLiteral("Saat"), 48},
                        {QStringLiteral("Giriş Tartısı"), QStringLiteral("Giriş Kg"), 70},
                        {QStringLiteral("Mamul Adı"), QStringLiteral("Mamul Adı"), 110},
                        {QStringLiteral("Sofor"), QStringLiteral("Sofor"), 100},
                        {QStringLiteral("Sevk Yeri"), QStringLiteral("Sevk Yeri"), 100},
                        {QStringLiteral("Arac Tipi"), QStringLiteral("Arac Tipi"), 90},
                        {QStringLiteral("Irsaliye No"), QStringLiteral("Irsaliye No"), 80},
                        {QStringLiteral("Ucret"), QStringLiteral("Ucret"), 60},
                        {QStringLiteral("GC"), QStringLiteral("GC"), 35},
                        {QStringLiteral("Operator"), QStringLiteral("Operator"), 90},
                        {QStringLiteral("Firma Adı"), QStringLiteral("Firma Adı"), 130},
                        {QStringLiteral("Firma Kodu"), QStringLiteral("Firma Kodu"), 80},
                        {QStringLiteral("Mamul Kodu"), QStringLiteral("Mamul Kodu"), 80}});

    DBGridTarti2 = named(new DBGrid(client), "DBGridTarti2");
    DBGridTarti2->setGeometry(8, kTop + kMiddleHeight + 6, 1239,
                              client->height() - (kTop + kMiddleHeight + 6) - 4);
    DBGridTarti2->bind(&data("SrgTarti2SonBas"),
                       {{QStringLiteral("Fis No"), QStringLiteral("Fis No"), 60},
                        {QStringLiteral("Plaka"), QStringLiteral("Plaka"), 95, kPlateColumn},
                        {QStringLiteral("Giriş Tartısı"), QStringLiteral("Giriş"), 70},
                        {QStringLiteral("Çıkış Tartısı"), QStringLiteral("Çıkış"), 70},
                        {QStringLiteral("Net"), QStringLiteral("Net"), 70},
                        {QStringLiteral("Giriş Tarihi"), QStringLiteral("Giriş Tarihi"), 85},
                        {QStringLiteral("ÇıkışTarihi"), QStringLiteral("ÇıkışTarihi"), 85},
                        {QStringLiteral("Firma Adı"), QStringLiteral("Firma Adı"), 140},
                        {QStringLiteral("Mamul Adı"), QStringLiteral("Mamul Adı"), 110},
                        {QStringLiteral("Irsaliye No"), QStringLiteral("İrsaliye No"), 80},
                        {QStringLiteral("Arac Tipi"), QStringLiteral("Arac Tipi"), 85},
                        {QStringLiteral("Sofor"), QStringLiteral("Sofor"), 100},
                        {QStringLiteral("Sevk Yeri"), QStringLiteral("Sevk Yeri"), 100},
                        {QStringLiteral("GC"), QStringLiteral("GC"), 35},
                        {QStringLiteral("Ucret"), QStringLiteral("Ucret"), 60},
                        {QStringLiteral("Operator"), QStringLiteral("Operator"), 90}});

    for (DBGrid* grid : {DBGrid1Tarti, DBGridTarti2}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        grid->horizontalHeader()->setHighlightSections(false);
    }
    PopupMenuT1 = named(new QMenu(DBGrid1Tarti), "PopupMenuT1");
    Dzelt1 = named(PopupMenuT1->addAction(QStringLiteral("Düzelt")), "Dzelt1");
    FiKes1 = named(PopupMenuT1->addAction(QStringLiteral("Fiş Kes")), "FiKes1");
    PopupMenuT2 = named(new QMenu(DBGridTarti2), "PopupMenuT2");
    Dzelt2 = named(PopupMenuT2->addAction(QStringLiteral("Düzelt")), "Dzelt2");
    FiKes2 = named(PopupMenuT2->addAction(QStringLiteral("Fiş Kes")), "FiKes2");
    GeriAl2 = named(PopupMenuT2->addAction(QStringLiteral("Geri Al")), "GeriAl2");
}
