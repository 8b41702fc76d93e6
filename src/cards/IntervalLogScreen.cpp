/*
 * Shows one repeat-interval log from the data module in a grid and lets the operator find, delete
 * or clear its rows. The constructor builds the search line, the grid bound to log() and the
 * grid's one-item menu, then wires the buttons. Each reload goes through log(), which looks the
 * dataset up by the layout's name on every call. A search must pass the blank check and the
 * subclass's searchRefusal before the subclass's locate moves the current row.
 */
#include "IntervalLogScreen.h"

#include "core/IntervalLogs.h"
#include "data/TDM.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

IntervalLogScreen::IntervalLogScreen(TDM& dataModule, const Layout& layout, QWidget* parent)
    : QWidget(parent), dm(dataModule), spec(layout) {
    setObjectName(QLatin1String(spec.objectName));
    setWindowTitle(spec.caption);
    // The cycles wrote to the log while the screen was hidden.
    ScreenLifecycle::attach(this, {.show = [this] { log().refresh(); }});

    EditBul1 = new QLineEdit(this);
    EditBul1->setObjectName(QStringLiteral("EditBul1"));
    // The box takes at most searchLength characters, so a key longer than the layout allows cannot
    // be typed.
    EditBul1->setMaxLength(spec.searchLength);
    EditBul1->setFixedWidth(130);
    Capitals::follow(EditBul1);
    HandlerKit::enterMovesOn(EditBul1);
    auto* label = new QLabel(spec.searchLabel, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(EditBul1);
    EditBul1->setAccessibleName(spec.searchLabel);
    BtnBul = ScreenLook::button(this, "BtnBul", QStringLiteral("BUL"));
    BitBtn1 = ScreenLook::button(this, "BitBtn1", QStringLiteral("TÜM LİSTEYİ SİL"));

    DBGridSureList = new DBGrid(this);
    DBGridSureList->setObjectName(QStringLiteral("DBGridSureList"));
    QList<DatasetModel::Column> columns;
    // Each field name is both field and heading; Plaka gets width 110 and every other column 90,
    // so a log without Plaka has all its columns at 90.
    for (const QString& field : spec.columns)
        columns.append({field, field, field == QLatin1String("Plaka") ? 110 : 90});
    DBGridSureList->bind(&log(), columns);
    // Deleting a row lifts its hold at once: reachable from the grid on both logs.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* Sil1 = PopupMenu1->addAction(QStringLiteral("Sil"));
    Sil1->setObjectName(QStringLiteral("Sil1"));
    DBGridSureList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point is mapped from the grid's viewport to the screen so the menu opens where the click
    // was.
    connect(DBGridSureList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(DBGridSureList->viewport()->mapToGlobal(at));
    });

    auto* searchLine = new QHBoxLayout;
    searchLine->addWidget(label);
    searchLine->addWidget(EditBul1);
    searchLine->addWidget(BtnBul);
    searchLine->addStretch();
    searchLine->addWidget(BitBtn1);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(searchLine);
    layoutBox->addWidget(DBGridSureList, 1);
    resize(460, 420);

    using S = IntervalLogScreen;
    HandlerKit::connect(BtnBul, &QPushButton::clicked, this, &S::BtnBulClick);
    HandlerKit::connect(BitBtn1, &QPushButton::clicked, this, &S::BitBtn1Click);
    HandlerKit::connect(Sil1, &QAction::triggered, this, &S::Sil1Click);
}

Dataset& IntervalLogScreen::log() const {
    return dm.dataset(spec.log);
}

QString IntervalLogScreen::searchRefusal(const QString&) const {
    return {};
}

void IntervalLogScreen::BtnBulClick() {
    const QString text = EditBul1->text();
    // Spaces are removed only for the blank check: "   " is refused as empty, while "34 AB"
    // reaches searchRefusal and locate with its spaces kept.
    QString refused = QString(text).remove(QLatin1Char(' ')).isEmpty()
                          ? QStringLiteral("Lütfen Bir Değer Giriniz!!!")
                          : searchRefusal(text);
    // Any non-empty text refuses the search; the default searchRefusal returns none, so only a
    // blank box stops it there.
    if (!refused.isEmpty()) {
        Messages::error(refused, this);
        EditBul1->setFocus();
        return;
    }
    if (!locate(text)) {
        Messages::info(QStringLiteral("Aranılan kayıt bulunamadı!!!"), this);
        EditBul1->setFocus();
    }
}

void IntervalLogScreen::Sil1Click() {
    // With no rows there is no current row to delete, so the menu does nothing; otherwise the
    // current row goes and the grid reloads.
    if (log().isEmpty()) return;
    log().remove();
    log().refresh();
}

void IntervalLogScreen::BitBtn1Click() {
    Messages::error(QStringLiteral("DİKKAT TÜM VERİLER SİLİNECEK !!!"), this);
    const auto answer = Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"),
                                       QStringLiteral("Silmek İstedinize Eminmisiniz"),
                                       QMessageBox::Yes | QMessageBox::No, this);
    // The log reloads before the answer is checked, so the grid shows the latest rows whether or
    // not the operator confirms; only Yes clears them.
    log().refresh();
    if (answer != QMessageBox::Yes) return;
    IntervalLogs::clear(log());
    Messages::info(QStringLiteral("Silme İşlemi Başarıyla Tamamlandı!!!"), this);
}
