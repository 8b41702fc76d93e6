/*
 * Shows the open weighings, the completed weighings, the backup rows and the correction log in
 * grids, one column for each field. Each grid reads through a Dataset of its own on the weighing
 * connection, so the shared datasets the weighing screens use are never moved. addView builds a
 * grid and marks it stale whenever its shared dataset changes, reading it again at once if the
 * screen is visible. showEvent decides whether the log is shown and reads every visible stale
 * grid, and hideEvent marks the log stale. The log is always added last, and showEvent and
 * hideEvent both rely on that through views.back().
 */
#include "TFormKontrol.h"

#include "data/TDM.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Navigator.h"
#include "platform/widgets/DBGrid.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The correction log the weighing list writes, in a database that has it.
const QString kCorrectionLog = QStringLiteral("DuzeltmeKaydi");

// Takes the log's definition from the working schema when the schema lists it; otherwise it builds
// a fixed six-field definition with the same name.
SourceDef correctionLogDefinition() {
    for (const SourceDef& def : WeighingSchema::working())
        if (def.name == kCorrectionLog) return def;
    SourceDef def;
    def.name = kCorrectionLog;
    def.fields = {{QStringLiteral("KayitNo"), FieldType::Integer},
                  {QStringLiteral("Zaman"), FieldType::DateTime},
                  {QStringLiteral("Operator"), FieldType::Text},
                  {QStringLiteral("Alan"), FieldType::Text},
                  {QStringLiteral("Eski"), FieldType::Memo},
                  {QStringLiteral("Yeni"), FieldType::Memo}};
    return def;
}

// Pixel width of a grid column: 130 for a date-time; 7 for each character of a sized text field,
// kept between 60 and 240 (width 10 gives 70, width 50 gives 350 and so 240); 90 for anything
// else.
int columnWidth(const FieldDef& field) {
    if (field.type == FieldType::DateTime) return 130;
    if (field.type == FieldType::Text && field.width > 0)
        return std::clamp(field.width * 7, 60, 240);
    return 90;
}
} // namespace

struct TFormKontrol::View {
    QLabel* caption = nullptr;
    DBGrid* grid = nullptr;
    std::unique_ptr<Dataset> rows;
    // Starts true, so the first showing reads every visible grid.
    bool stale = true;
};

TFormKontrol::TFormKontrol(TDM& dataModule, QWidget* parent) : QWidget(parent), dm(dataModule) {
    setObjectName(QStringLiteral("FormKontrol"));
    setWindowTitle(QStringLiteral("FormKontrol"));
    setAttribute(Qt::WA_QuitOnClose, false);
    new QVBoxLayout(this);
    addView("DBGrid1", QStringLiteral("1. TARTI"), &dm.dataset(QStringLiteral("SrgTarti1")),
            WeighingSchema::find(QStringLiteral("SrgTarti1")));
    addView("DBGrid2", QStringLiteral("2. TARTI"), &dm.dataset(QStringLiteral("SrgTarti2")),
            WeighingSchema::find(QStringLiteral("SrgTarti2")));
    addView("DBGrid3", QStringLiteral("YEDEK"), &dm.dataset(QStringLiteral("SrgGenelYed")),
            WeighingSchema::find(QStringLiteral("SrgGenelYed")));
    addCorrectionLog();
    resize(900, 720);
}

TFormKontrol::~TFormKontrol() = default;

void TFormKontrol::addView(const char* gridName, const QString& caption, Dataset* shared,
                           const SourceDef& definition) {
    auto view = std::make_unique<View>();
    // The grid's own cursor on the weighing connection, created with the same definition as the
    // shared one but independent of it.
    view->rows = std::make_unique<Dataset>(dm.ADOCnnTarti(), definition);
    view->grid = new DBGrid(this);
    view->grid->setObjectName(QLatin1String(gridName));
    view->caption = new QLabel(caption, this);
    view->caption->setBuddy(view->grid);
    QList<DatasetModel::Column> columns;
    for (const FieldDef& field : definition.fields)
        columns.append({field.name, field.name, columnWidth(field)});
    view->grid->bind(view->rows.get(), columns);
    layout()->addWidget(view->caption);
    layout()->addWidget(view->grid);
    // The lambda keeps a raw pointer. It stays valid because moving the unique_ptr into views
    // moves only the ownership, not the View itself.
    View* raw = view.get();
    // What the weighing screens change shows here: at once while this screen is open,
    // otherwise when it is shown next.
    if (shared)
        connect(shared, &Dataset::dataChanged, this, [this, raw, shared] {
            // Set even while the screen is hidden, so that the next showEvent reads this grid
            // again.
            raw->stale = true;
            // Closed with its connection (a new data path): this cursor closed with it.
            if (isVisible() && shared->isOpen()) runHandler([&] { readAgain(*raw); });
        });
    views.push_back(std::move(view));
}

void TFormKontrol::addCorrectionLog() {
    // The log has no shared dataset, so it gets no change signal. It must stay the last view
    // added.
    addView("DBGridDuzeltme", QStringLiteral("DÜZELTME KAYDI"), nullptr, correctionLogDefinition());
    View& log = *views.back();
    // Hidden until showEvent finds the table in the database.
    log.caption->hide();
    log.grid->hide();
}

void TFormKontrol::readAgain(View& view) {
    // Cleared first, so a change that arrives during the refresh marks the grid stale again.
    view.stale = false;
    view.rows->refresh();
}

void TFormKontrol::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show that comes from the window system, such as restoring a minimised window, neither
    // moves the screen nor reads anything again.
    if (event->spontaneous()) return;
    placeBesideMain();
    runHandler([this] {
        View& log = *views.back();
        // The log is a table of the weighing list's corrections; an older database has none.
        const bool kept = dm.ADOCnnTarti().isOpen() && dm.ADOCnnTarti().hasTable(kCorrectionLog);
        log.caption->setVisible(kept);
        log.grid->setVisible(kept);
        for (const auto& view : views)
            if (view->stale && !view->grid->isHidden()) readAgain(*view);
    });
}

void TFormKontrol::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The log has no signal of its own: it is read again at every showing.
    views.back()->stale = true;
}

void TFormKontrol::placeBesideMain() {
    const QWidget* main = Navigator::instance().openerOf(this);
    if (!main || !main->isVisible()) return;
    const QRect beside = main->frameGeometry();
    const QRect room = main->screen() ? main->screen()->availableGeometry() : QRect();
    QPoint at(beside.right() + 1, beside.top());
    // No room on the right: on the left, else over the main screen's right part.
    if (room.isValid() && at.x() + width() > room.right())
        at.setX(std::max(room.left(), beside.left() - frameGeometry().width()));
    move(at);
}
