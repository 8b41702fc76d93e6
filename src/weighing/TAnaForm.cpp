#include "TAnaForm.h"

#include "EntryFields.h"
#include "WeightInput.h"
#include "app/CapsLock.h"
#include "app/ConnectionDialog.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "data/WorkingDatabase.h"
#include "platform/Clock.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLook.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "settings/ScreenFieldConfig.h"
#include "settings/TFormKontrol.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

WeighingMode Mode = WeighingMode::Idle;

TAnaForm::TAnaForm(TDM& dm, Indicators& indicators, QWidget* parent)
    : QMainWindow(parent), dataModule(dm), displayA(&indicators.a()), displayB(&indicators.b()) {
    Mode = WeighingMode::Idle;
    setObjectName(QStringLiteral("AnaForm"));
    setWindowTitle(QStringLiteral("TARTIM EKRANI"));
    dialog = new ConnectionDialog(this);
    focusSteps = new FocusSteps(this);
    buildStatusBar();
    buildMenu();
    buildDisplays();
    buildEntryPanel();
    buildButtons();
    buildGrids();
    connectHandlers();
    connect(&Navigator::instance(), &Navigator::returned, this, [this](QWidget*, QWidget* opener) {
        // Not when the program is ending: the screens are destroyed after this one closed.
        if (opener == this && isVisible() && !Navigator::instance().isHeld(this)) takeFocusBack();
    });
    makeFree();
    FormCreate();
}

TAnaForm::~TAnaForm() = default;

Dataset& TAnaForm::data(const QString& name) const {
    return dataModule.dataset(name);
}

QString TAnaForm::statusPanelText(int panel) const {
    return statusPanels.value(panel) ? statusPanels.at(panel)->text() : QString();
}

void TAnaForm::setStatusPanelText(int panel, const QString& text) {
    if (QLabel* label = statusPanels.value(panel)) label->setText(text);
}

void TAnaForm::showDataSource(const QString& connectionText) {
    // The file as it is opened: a database inside the root is stored relative to it.
    setStatusPanelText(
        0, WorkingDatabase::dataSourceSegment(DataRootSetup::openableWorkingText(connectionText)));
}

void TAnaForm::takeFocusBack() {
    setEnabled(true);
    activateWindow();
    EditPlaka->setFocus();
    // Coming from another window is no move between this screen's fields, yet the plate field
    // is entered: it starts empty, so no old plate can start a new weighing by mistake.
    runHandler([this] { EditPlakaEnter(); });
}

void TAnaForm::FormShow() {
    if (Mode == WeighingMode::StartupCancelled) {
        // Start-up was cancelled: closing the main screen ends the program.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The live displays open both indicator links first; then the field configuration reaches
    // every weighing screen (they all exist by now), and the plate field of a free screen is
    // entered: it starts empty.
    if (!runHandler([this] {
            displayA->start();
            displayB->start();
        }))
        return;
    if (!runHandler([this] {
            ScreenFieldConfig::applyAtStartup(dataModule);
            EditPlakaEnter();
        }))
        return;
    EditPlaka->setFocus();
    runHandler([this] {
        const QDateTime stampDate = dataModule.dataset(QStringLiteral("DamgaTarih"))
                                        .dateTime(QStringLiteral("DamgaTarihi"));
        // An empty date is not in the future either: clearing it cannot silence the reminder.
        if (!stampDate.isValid() || stampDate.date() <= Clock::today())
            Messages::warning(QStringLiteral("Kantarınızın Resmi Damga Zamanı Gelmiştir...!!!\r    "
                                             "Acilen Firmanız ile İrtibata geciniz...!!!"),
                              this);
    });
}

void TAnaForm::FormActivate() {
    CapsLock::switchOn();
}

void TAnaForm::FormClose() {
    if (Mode != WeighingMode::StartupCancelled) {
        runHandler([this] {
            // The weight source never stays on manual weighing across a restart.
            if (dataModule.dataset(QStringLiteral("ManuelTarti")).isOpen())
                WorkingDatabase::resetWeightSource(dataModule);
        });
        weights->manualEdit()->hide();
        weights->manualButton()->hide();
    }
    // The serial links close whatever the mode.
    runHandler([this] {
        displayA->suspend();
        displayB->suspend();
    });
}

void TAnaForm::FormDblClick() {
    Navigator::instance().open<TFormKontrol>(this, false);
}

void TAnaForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || centred) return;
    centred = true;
    setFixedSize(sizeHint());
    ScreenLook::centre(this);
}

void TAnaForm::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    QMainWindow::setVisible(visible);
    // The show steps run once the window is on the screen: a message box they open must not
    // hold the window while it is still being mapped (it would keep its first, smaller size).
    if (showing && isVisible()) FormShow();
}

void TAnaForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    emit closed();
}

void TAnaForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TAnaForm::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only an empty area of the screen: a double click on a label, a frame, a weight display
    // or a disabled control reaches here too, and is no call for the inspection screen.
    const QWidget* under = childAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && (!under || under == client)) FormDblClick();
    QMainWindow::mouseDoubleClickEvent(event);
}

bool TAnaForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == PanelFirma || watched->parent() == PanelFirma))
        Label4Click();
    return QMainWindow::eventFilter(watched, event);
}
