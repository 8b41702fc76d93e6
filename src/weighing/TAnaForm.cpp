#include "TAnaForm.h"

#include "app/CapsLock.h"
#include "app/ConnectionDialog.h"
#include "platform/ui/HandlerGuard.h"
#include "app/Screens/ScreenRegistry.h"
#include "data/TDM.h"
#include "data/WorkingDatabase.h"
#include "platform/Clock.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

int Mode = WeighingMode::Idle;

namespace {
constexpr int kClientWidth = 1255;
constexpr int kClientHeight = 670; // the status bar included
constexpr int kDisplayTimerMs = 1000;
constexpr int kStatusPanelWidths[] = {600, 300, 300};

QTimer* displayTimer(const char* name, QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(kDisplayTimerMs);
    return timer;
}
} // namespace

TAnaForm::TAnaForm(TDM& dm, QWidget* parent) : QMainWindow(parent), dataModule(dm) {
    Mode = WeighingMode::Idle;
    setObjectName(QStringLiteral("AnaForm"));
    setWindowTitle(QStringLiteral("TARTIM EKRANI"));
    Timer1 = displayTimer("Timer1", this);
    Timer2 = displayTimer("Timer2", this);
    dialog = new ConnectionDialog(this);
    buildLayout();
    buildMenu();
    buildWeighingPart();
    FormCreate();
}

TAnaForm::TAnaForm(QWidget* parent) : TAnaForm(TDM::instance(), parent) {}

TAnaForm::~TAnaForm() = default;

void TAnaForm::buildLayout() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFixedWidth(kStatusPanelWidths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(panel);
        statusPanels.append(panel);
    }
    setStatusBar(StatusBar1);

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("AnaPanel"));
    client->setFixedSize(kClientWidth, kClientHeight - StatusBar1->sizeHint().height());
    setCentralWidget(client);

    // The entry panel sits at the left, below the two live weights.
    entry = new QFrame(client);
    entry->setObjectName(QStringLiteral("PanelGiris"));
    static_cast<QFrame*>(entry)->setFrameShape(QFrame::StyledPanel);
    entry->setGeometry(8, 176, 470, 330);

    LabelPlaka = new QLabel(QStringLiteral("Plaka..................:"), entry);
    LabelPlaka->setObjectName(QStringLiteral("LabelPlaka"));
    LabelPlaka->setGeometry(10, 12, 140, 24);
    EditPlaka = new QLineEdit(entry);
    EditPlaka->setObjectName(QStringLiteral("EditPlaka"));
    EditPlaka->setMaxLength(10);
    EditPlaka->setGeometry(155, 10, 170, 28);

    // Manual weighing: shown only while weights are typed by hand.
    EditManuel = new QLineEdit(entry);
    EditManuel->setObjectName(QStringLiteral("EditManuel"));
    EditManuel->setMaxLength(5);
    EditManuel->setGeometry(155, 290, 100, 28);
    EditManuel->hide();
    BtnManuel = new QPushButton(QStringLiteral("TAMAM"), entry);
    BtnManuel->setObjectName(QStringLiteral("BtnManuel"));
    BtnManuel->setGeometry(265, 290, 80, 28);
    BtnManuel->hide();
}

void TAnaForm::addShowHook(ShowStep step, Hook hook) {
    (step == ShowStep::LiveDisplay ? liveDisplayHooks : fieldConfigurationHooks)
        .append(std::move(hook));
}

void TAnaForm::addCloseHook(Hook hook) {
    closeHooks.append(std::move(hook));
}

QString TAnaForm::statusPanelText(int panel) const {
    return statusPanels.value(panel) ? statusPanels.at(panel)->text() : QString();
}

void TAnaForm::setStatusPanelText(int panel, const QString& text) {
    if (QLabel* label = statusPanels.value(panel)) label->setText(text);
}

void TAnaForm::showDataSource(const QString& connectionText) {
    setStatusPanelText(0, WorkingDatabase::dataSourceSegment(connectionText));
}

void TAnaForm::FormShow() {
    if (Mode == WeighingMode::StartupCancelled) {
        // Start-up was cancelled: closing the main screen ends the program.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    for (const QList<Hook>* hooks : {&liveDisplayHooks, &fieldConfigurationHooks})
        for (const Hook& hook : *hooks)
            if (!runHandler(hook)) return;
    EditPlaka->setFocus();
    runHandler([this] {
        const QDateTime stampDate = dataModule.dataset(QStringLiteral("DamgaTarih"))
                                        .dateTime(QStringLiteral("DamgaTarihi"));
        if (stampDate.isValid() && stampDate.date() <= Clock::today())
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
        EditManuel->hide();
        BtnManuel->hide();
    }
    for (const Hook& hook : closeHooks)
        runHandler(hook);
}

void TAnaForm::FormDblClick() {
    openScreen(QStringLiteral("TFormKontrol"), false);
}

void TAnaForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    if (!centred) {
        centred = true;
        setFixedSize(sizeHint());
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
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
    // Reached only from empty areas: controls take their own double clicks.
    if (event->button() == Qt::LeftButton) FormDblClick();
    QMainWindow::mouseDoubleClickEvent(event);
}

void TAnaForm::openScreen(const QString& className, bool disableThis) {
    QWidget* screen = ScreenRegistry::find(className);
    if (!screen || screen == this) return;
    if (disableThis && !disablingScreens.contains(screen)) {
        disablingScreens.insert(screen);
        screen->installEventFilter(this);
        setEnabled(false);
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
}

bool TAnaForm::eventFilter(QObject* watched, QEvent* event) {
    if (entryEvent(watched, event)) return true;
    // A screen opened from here enables this screen again when it is hidden or closed.
    if (event->type() == QEvent::Hide && !event->spontaneous() &&
        disablingScreens.remove(watched)) {
        watched->removeEventFilter(this);
        if (disablingScreens.isEmpty()) setEnabled(true);
    }
    return QMainWindow::eventFilter(watched, event);
}
