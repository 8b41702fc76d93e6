// The weighing part of the main screen: the two live weights, the maker's panel, the entry
// panel, the button panel and the two lists, placed on the fixed 1255-pixel client area.
#include "TAnaForm.h"

#include "EntryFields.h"
#include "WeightInput.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/SiteSettings.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "scale/SerialLinkSettings.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Each live-weight frame and the maker's panel is this tall, and the middle row starts below it:
// kTop is 6 + 138 + 6 = 150.
constexpr int kDisplayHeight = 138;
constexpr int kTop = 6 + kDisplayHeight + 6; // below the live weights
// The entry panel, the open list and the button panel all share this height, so the completed list
// starts at 150 + 350 + 6 = 506.
constexpr int kMiddleHeight = 350;
constexpr int kClientWidth = 1255;
// The client area gets whatever height the status bar leaves. With a 22-pixel status bar hint, for
// example, the client is 670 - 22 = 648 high.
constexpr int kClientHeight = 670; // the status bar included
// One width per status panel; buildStatusBar reads exactly three of them. The panels use 1200 of
// the 1255 pixels, and a fourth panel would need a width here.
constexpr int kStatusPanelWidths[] = {600, 300, 300};
// The colour both lists give their Plaka column.
const QColor kPlateColumn(Qt::yellow);

// Returns the same pointer, so a control can be created and named in one expression; tests look
// controls up by these names.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A live weight: large yellow digits on black, right-aligned, in a green frame.
QLabel* weightDisplay(QWidget* parent, const char* frameName, const char* name, int x) {
    // The two frames sit at x 8 and 817 and are 430 wide, so A ends at 438, the maker's panel
    // fills 446 to 809, and B ends at 1247, leaving 8 pixels on the right.
    auto* frame = named(new QFrame(parent), frameName);
    frame->setGeometry(x, 6, 430, kDisplayHeight);
    // The selector names this frame only. QLabel derives from QFrame, so a bare QFrame rule would
    // also draw the border around the digits label.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: black; border: 4px solid "
                                        "#1f9d3a; border-radius: 4px; }")
                             .arg(QLatin1String(frameName)));
    auto* label = named(new QLabel(QStringLiteral("88888"), frame), name);
    // The label is 14 + 402 = 416 wide inside the 430 frame and 138 - 12 = 126 high, which keeps
    // it inside the 4-pixel border.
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

} // namespace

// This also creates the client widget, which every later build step places its controls on. It
// must run first, because the client height is taken from the status bar's size hint.
void TAnaForm::buildStatusBar() {
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    // The window keeps a fixed size, so a size grip would offer a resize that the fixed client
    // cannot follow.
    StatusBar1->setSizeGripEnabled(false);
    // statusPanelText and setStatusPanelText index statusPanels, so their valid panels are 0 to 2,
    // in the order added here.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFixedWidth(kStatusPanelWidths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(panel);
        statusPanels.append(panel);
    }
    setStatusBar(StatusBar1);

    client = named(new QWidget(this), "AnaPanel");
    client->setFixedSize(kClientWidth, kClientHeight - StatusBar1->sizeHint().height());
    setCentralWidget(client);
}

void TAnaForm::buildDisplays() {
    Label5 = weightDisplay(client, "PanelA", "Label5", 8);
    Label6 = weightDisplay(client, "PanelB", "Label6", 817);

    // displayA and displayB must already exist when this runs, because they are dereferenced here.
    // From now on their weights are written into these labels.
    displayA->showIn(Label5);
    displayB->showIn(Label6);

    PanelFirma = named(new QFrame(client), "PanelFirma");
    PanelFirma->setGeometry(446, 6, 363, kDisplayHeight);
    // PanelFirma is held as a QWidget, so the cast is needed to reach the frame setters on the
    // object created just above.
    static_cast<QFrame*>(PanelFirma)->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(PanelFirma);
    auto* Label4 = named(new QLabel(SiteSettings::value(QStringLiteral("maker/name"),
                                                        QStringLiteral("KANTAR OTOMASYONU")),
                                    PanelFirma),
                         "Label4");
    QFont title = Label4->font();
    title.setPointSize(15);
    title.setBold(true);
    Label4->setFont(title);
    layout->addWidget(Label4, 0, Qt::AlignHCenter);
    // Each site setting is shown on its own line when it is set. Phone and web address default to
    // empty, and their labels are still created.
    const std::pair<const char*, QString> lines[] = {
        {"maker/contact", QStringLiteral("Kantar Tartım Programı")},
        {"maker/phone", QString()},
        {"maker/url", QString()}};
    for (const auto& [key, fallback] : lines) {
        auto* line = new QLabel(SiteSettings::value(QLatin1String(key), fallback), PanelFirma);
        // mid(6) drops the "maker/" prefix, which gives names such as LabelFirma_contact and
        // LabelFirma_url.
        line->setObjectName(QStringLiteral("LabelFirma_%1").arg(QLatin1String(key).mid(6)));
        line->setAlignment(Qt::AlignHCenter);
        layout->addWidget(line);
    }
    // The filter goes on every child and on the panel itself, so a click on any label still
    // reaches this screen. Only children that exist now are covered, so a label added later gets
    // no filter.
    for (QObject* part : PanelFirma->children())
        if (part->isWidgetType()) part->installEventFilter(this);
    PanelFirma->installEventFilter(this);
}

void TAnaForm::buildEntryPanel() {
    // The entry panel edits the SrgTarti1 record through focusSteps, which must already exist. It
    // spans x 8 to 478, the open list 486 to 1086 and the buttons 1094 to 1247, with 8-pixel gaps.
    fields = new EntryFields(dataModule, data(Ds::SrgTarti1), {}, *focusSteps, client);
    fields->setGeometry(8, kTop, 470, kMiddleHeight);
    EditPlaka = fields->plate();

    // Manual weighing: beside the direction, shown only while weights are typed by hand.
    weights = new WeightInput(dataModule, fields);
    fields->addBesideDirection(weights->manualEdit(), weights->manualButton());

    // The edits come back in the order given, so last() is the entry-weight field, and only that
    // one is set bold.
    const QList<DBEdit*> entrySide = fields->addShownRow(
        {{"LabelTarih", "DBEditGT", QStringLiteral("Tarih"), QStringLiteral("Giriş Tarihi")},
         {"LabelSaat", "DBEditGS", QStringLiteral("Saat"), QStringLiteral("Giris Saati")},
         {"LabelTartim", "DBEditBT", QStringLiteral("Tartım"), QStringLiteral("Giriş Tartısı")}});
    QFont weightFont = entrySide.last()->font();
    weightFont.setBold(true);
    entrySide.last()->setFont(weightFont);
}

void TAnaForm::buildButtons() {
    auto* panel = named(new QFrame(client), "PanelButon");
    panel->setGeometry(1094, kTop, 153, kMiddleHeight);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(7);
    // Buttons are stacked in the order of the add calls, and the stretch at the end keeps them at
    // the top of the panel.
    auto add = [&](const char* name, const QString& text) {
        QPushButton* button = ScreenLook::bigButton(panel, name, text);
        column->addWidget(button);
        return button;
    };
    BtnTartim = add("BtnTartim", QStringLiteral("TARTIM - A"));
    BtnTartimB = add("BtnTartimB", QStringLiteral("TARTIM - B"));
    BtnKaydet = add("BtnKaydet", QStringLiteral("KAYDET"));
    BtnIptalAna = add("BtnIptalAna", QStringLiteral("VAZGEÇ"));
    Btn2Tarti = add("Btn2Tarti", QStringLiteral("2.TARTI"));
    BtnDaraTarti = add("BtnDaraTarti", QStringLiteral("DARALI TARTI"));
    column->addStretch();
}

void TAnaForm::buildGrids() {
    DBGrid1Tarti = named(new DBGrid(client), "DBGrid1Tarti");
    DBGrid1Tarti->setGeometry(486, kTop, 600, kMiddleHeight);
    // Each column gives the field, its heading and its width, plus an optional colour.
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
    // The completed list starts at 506 and runs to 4 pixels above the client bottom. On a 648-high
    // client that is 648 - 506 - 4 = 138 pixels.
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

    // The headings the site gave the driver, destination and vehicle-type columns.
    for (DBGrid* grid : {DBGrid1Tarti, DBGridTarti2}) {
        // The driver, destination and vehicle-type headings take the texts the site stored under
        // these keys, in both lists.
        FieldTexts::followHeading(grid, QStringLiteral("Sofor"), QStringLiteral("SoforB"));
        FieldTexts::followHeading(grid, QStringLiteral("Sevk Yeri"), QStringLiteral("SevkYeriB"));
        FieldTexts::followHeading(grid, QStringLiteral("Arac Tipi"), QStringLiteral("AracTipiB"));
    }
    for (DBGrid* grid : {DBGrid1Tarti, DBGridTarti2}) {
        // The grid's own context menu is replaced by the menus built below.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        grid->horizontalHeader()->setHighlightSections(false);
    }
    // Each list's menu; a right click first selects the row under the pointer.
    struct Entry {
        const char* name;
        QString text;
        // A member-function pointer, so each menu entry can be connected to its handler on this
        // screen.
        void (TAnaForm::*handler)();
    };
    auto popup = [this](DBGrid* grid, const char* name, std::initializer_list<Entry> entries) {
        QMenu* menu = named(new QMenu(grid), name);
        for (const Entry& entry : entries)
            HandlerKit::connect(named(menu->addAction(entry.text), entry.name), &QAction::triggered,
                                this, entry.handler);
        // The row under the pointer becomes the current record before the menu opens, so Düzelt,
        // Fiş Kes and Geri Al act on the row that was clicked. A click below the last row leaves
        // the current record as it is and still opens the menu.
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu](QPoint at) {
            runHandler([&] {
                const QModelIndex index = grid->indexAt(at);
                if (index.isValid() && grid->gridModel().dataset())
                    grid->gridModel().dataset()->gotoBookmark(grid->gridModel().rowAt(index.row()));
                menu->popup(grid->viewport()->mapToGlobal(at));
            });
        });
    };
    // The open list offers correction and reprint. The completed list, below, also offers taking a
    // second weighing back.
    popup(DBGrid1Tarti, "PopupMenuT1",
          {{"Dzelt1", QStringLiteral("Düzelt"), &TAnaForm::Dzelt1Click},
           {"FiKes1", QStringLiteral("Fiş Kes"), &TAnaForm::FiKes1Click}});
    popup(DBGridTarti2, "PopupMenuT2",
          {{"Dzelt2", QStringLiteral("Düzelt"), &TAnaForm::Dzelt2Click},
           {"FiKes2", QStringLiteral("Fiş Kes"), &TAnaForm::FiKes2Click},
           {"GeriAl2", QStringLiteral("Geri Al"), &TAnaForm::GeriAl2Click}});
}
