/*
 * A screen that runs a card-reader weighing cycle, shaped by a Layout spec (name, caption,
 * parameter boxes, log caption, mode). FormShow suspends the main screen's live indicators, resets
 * the boxes, loads the lane setup, opens the ports and creates the CardCycle, or shows the reason
 * and disables the start button. The start/stop button checks the parameter boxes and starts
 * Timer1. Each tick passes the current box values to the cycle and shows its card ID and panel
 * text. FormClose tears this down again and resumes only the indicators that had been running.
 */
#include "CardWeighingScreen.h"

#include "CardPictures.h"
#include "TFormSureList.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/SiteSettings.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/widgets/DBGrid.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kStart = QStringLiteral("BAŞLA");
const QString kStop = QStringLiteral("DUR");
const QString kHide = QStringLiteral("GİZLE");
const QString kShow = QStringLiteral("GÖSTER");
const QString kFault = QStringLiteral("Seri Portu Kontrol Edin!!!");
} // namespace

CardWeighingScreen::CardWeighingScreen(TDM& dataModule, Indicators& scales, const Layout& layout,
                                       QWidget* parent)
    : QWidget(parent), dm(dataModule), indicators(scales), spec(layout) {
    // The spec's object name is a plain char string, read as Latin-1.
    setObjectName(QLatin1String(spec.objectName));
    setWindowTitle(spec.caption);
    ScreenLifecycle::attach(this,
                            {.show = [this] { FormShow(); }, .close = [this] { FormClose(); }});
    buildControls();
}

CardWeighingScreen::~CardWeighingScreen() = default;

void CardWeighingScreen::buildControls() {
    LabelBilgi = new QLabel(this);
    LabelBilgi->setObjectName(QStringLiteral("LabelBilgi"));
    LabelBilgi->setAlignment(Qt::AlignCenter);
    LabelBilgi->setMinimumHeight(220);
    LabelBilgi->setWordWrap(true);
    LabelBilgi->setStyleSheet(QStringLiteral(
        "QLabel { background: black; color: yellow; font-size: 30pt; font-weight: bold; }"));

    auto* fields = new QGridLayout;
    EditKartID = new QLineEdit(this);
    EditKartID->setObjectName(QStringLiteral("EditKartID"));
    EditKartID->setReadOnly(true);
    auto* idLabel = new QLabel(QStringLiteral("KART ID"), this);
    idLabel->setBuddy(EditKartID);
    fields->addWidget(idLabel, 0, 0);
    fields->addWidget(EditKartID, 0, 1);
    int row = 1;
    // One row per parameter in spec order. Position i in parameterBoxes matches
    // spec.parameters[i], which FormShow and parametersAccepted rely on.
    for (const Parameter& p : spec.parameters) {
        auto* box = new QLineEdit(p.initial, this);
        box->setObjectName(QLatin1String(p.name));
        box->setMaxLength(p.maxLength);
        box->setAccessibleName(p.caption);
        auto* caption = new QLabel(p.caption, this);
        caption->setBuddy(box);
        fields->addWidget(caption, row, 0);
        fields->addWidget(box, row, 1);
        fields->addWidget(new QLabel(p.unit, this), row, 2);
        HandlerKit::enterMovesOn(box);
        parameterBoxes.append(box);
        ++row;
    }

    BitBtnSure = ScreenLook::button(this, "BitBtnSure", kHide);
    BitBtnSure->setIcon(CardPictures::load(QStringLiteral("LOCKSHUT.png")));
    BitBtnSureList = ScreenLook::button(this, "BitBtnSureList", spec.logListCaption);
    BtnStartStop = ScreenLook::bigButton(this, "BtnStartStop", kStart);
    BtnStartStop->setIcon(CardPictures::load(QStringLiteral("LED2ON.png")));

    DBGridTarti2 = new DBGrid(this);
    DBGridTarti2->setObjectName(QStringLiteral("DBGridTarti2"));
    // Each column entry gives the field, the heading, the width and, for the plate column, a
    // colour.
    DBGridTarti2->bind(&dm.dataset(Ds::SrgTarti2SonBas),
                       {{QStringLiteral("Fis No"), QStringLiteral("Fis No"), 60},
                        {QStringLiteral("Plaka"), QStringLiteral("Plaka"), 90, Qt::yellow},
                        {QStringLiteral("Giriş Tartısı"), QStringLiteral("Giriş"), 70},
                        {QStringLiteral("Çıkış Tartısı"), QStringLiteral("Çıkış"), 70},
                        {QStringLiteral("Net"), QStringLiteral("Net"), 70},
                        {QStringLiteral("Giriş Tarihi"), QStringLiteral("Giriş Tarihi"), 80},
                        {QStringLiteral("ÇıkışTarihi"), QStringLiteral("ÇıkışTarihi"), 80},
                        {QStringLiteral("Firma Adı"), QStringLiteral("Firma Adı"), 140},
                        {QStringLiteral("Mamul Adı"), QStringLiteral("Mamul Adı"), 110},
                        {QStringLiteral("Sofor"), QStringLiteral("Şoför"), 100},
                        {QStringLiteral("Sevk Yeri"), QStringLiteral("Sevk Yeri"), 100}});
    FieldTexts::followHeading(DBGridTarti2, QStringLiteral("Sofor"), QStringLiteral("SoforB"));
    FieldTexts::followHeading(DBGridTarti2, QStringLiteral("Sevk Yeri"),
                              QStringLiteral("SevkYeriB"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    logButtons = new QWidget(this);
    auto* logLine = new QHBoxLayout(logButtons);
    logLine->setContentsMargins(0, 0, 0, 0);
    logLine->addWidget(BitBtnSure);
    logLine->addWidget(BitBtnSureList);
    auto* controls = new QHBoxLayout;
    controls->addLayout(fields);
    controls->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(logButtons);
    buttons->addWidget(BtnStartStop);
    controls->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LabelBilgi);
    page->addLayout(controls);
    page->addWidget(DBGridTarti2, 1);
    resize(900, 640);

    using S = CardWeighingScreen;
    HandlerKit::connect(BtnStartStop, &QPushButton::clicked, this, &S::BtnStartStopClick);
    HandlerKit::connect(BitBtnSure, &QPushButton::clicked, this, &S::BitBtnSureClick);
    HandlerKit::connect(BitBtnSureList, &QPushButton::clicked, this, &S::BitBtnSureListClick);
    HandlerKit::connect(Timer1, &QTimer::timeout, this, &S::Timer1Timer);
}

void CardWeighingScreen::addLogButton(QPushButton* button) {
    // logButtons holds the horizontal row built above, so added buttons line up after the two log
    // buttons.
    logButtons->layout()->addWidget(button);
}

bool CardWeighingScreen::running() const {
    // The running state is only whether Timer1 is active; setRunning(false) and stopFor both stop
    // it.
    return Timer1->isActive();
}

// Searches the boxes by object name. It throws PlatformError for an unknown name and for text that
// is not a number, including an empty box.
qint64 CardWeighingScreen::parameter(const char* name) const {
    for (QLineEdit* box : parameterBoxes) {
        if (box->objectName() != QLatin1String(name)) continue;
        bool ok = false;
        const qint64 value = box->text().toLongLong(&ok);
        if (!ok) throw PlatformError(QStringLiteral("%1 sayı değil").arg(QLatin1String(name)));
        return value;
    }
    throw PlatformError(QStringLiteral("Parametre yok: %1").arg(QLatin1String(name)));
}

CardCycle::Parameters CardWeighingScreen::cycleParameters() const {
    CardCycle::Parameters p;
    // The first parameter is the repeat minutes and the last is the message seconds; with a single
    // parameter both read the same box.
    p.repeatMinutes = int(parameter(spec.parameters.first().name));
    p.messageSeconds = int(parameter(spec.parameters.last().name));
    return p;
}

QList<QWidget*> CardWeighingScreen::logScreens() const {
    // The list holds whatever the registry returns, so callers check each entry for null.
    return {ScreenRegistry::find<TFormSureList>()};
}

void CardWeighingScreen::showPanel(const QString& text) {
    LabelBilgi->setText(text);
}

void CardWeighingScreen::setRunning(bool run) {
    // Clears the card ID and the panel both when starting and when stopping.
    EditKartID->clear();
    showPanel(QString());
    BtnStartStop->setText(run ? kStop : kStart);
    BtnStartStop->setIcon(
        CardPictures::load(run ? QStringLiteral("LED1ON.png") : QStringLiteral("LED2ON.png")));
    // Starts at the idle interval; after each tick, Timer1Timer sets the next interval.
    if (run)
        Timer1->start(CardCycle::kIdleTickMs);
    else
        Timer1->stop();
}

void CardWeighingScreen::stopFor(const QString& reason) {
    Timer1->stop();
    showPanel(reason);
    // The start button stays disabled until FormShow runs again and re-enables it.
    BtnStartStop->setEnabled(false);
}

void CardWeighingScreen::FormShow() {
    // The main screen's live displays give their links to this screen while it is open.
    suspendedDisplays = {indicators.a().isRunning(), indicators.b().isRunning()};
    indicators.a().suspend();
    indicators.b().suspend();
    Timer1->stop();
    // Clears what a previous showing left. The cycle goes before the lanes, the reverse of the
    // order they are built in.
    cycle.reset();
    lanes.reset();
    setRunning(false);
    // Every showing puts each box back to its spec value.
    for (int i = 0; i < parameterBoxes.size(); ++i)
        parameterBoxes[i]->setText(spec.parameters[i].initial);
    BtnStartStop->setEnabled(true);
    Dataset& headings = dm.dataset(Ds::TartiEkran2);
    DBGridTarti2->gridModel().setTitle(QStringLiteral("Sofor"),
                                       headings.text(QStringLiteral("SoforB")));
    DBGridTarti2->gridModel().setTitle(QStringLiteral("Sevk Yeri"),
                                       headings.text(QStringLiteral("SevkYeriB")));
    dm.dataset(Ds::SrgTarti2SonBas).refresh();

    try {
        lanes = std::make_unique<CardLanes>(CardLanes::Setup::load(dm));
    } catch (const PlatformError&) {
        stopFor(kFault); // a settings row the site has not filled in
        return;
    }
    if (const std::optional<QString> conflict = lanes->portConflict()) {
        stopFor(*conflict);
        return;
    }
    if (const std::optional<QString> failed = lanes->openAll()) {
        stopFor(*failed);
        return;
    }
    // Reached only when the setup loaded, no ports conflict and all lanes opened. Otherwise cycle
    // stays null and the start button just keeps the screen stopped.
    cycle = std::make_unique<CardCycle>(dm, *lanes, spec.mode,
                                        CardWeight::StableRule::fromSiteSettings());
}

// Checks the boxes in order and stops at the first refusal: empty, then not only digits, then zero
// (only when zeroText is set). For example, "007" passes and "0" is refused when zeroText is
// given.
bool CardWeighingScreen::parametersAccepted() {
    for (int i = 0; i < parameterBoxes.size(); ++i) {
        QLineEdit* box = parameterBoxes[i];
        const Parameter& p = spec.parameters[i];
        QString refusal;
        if (box->text().trimmed().isEmpty())
            refusal = p.emptyText;
        else if (!CardWeight::onlyDigits(box->text()))
            refusal = p.digitsText;
        else if (!p.zeroText.isEmpty() && box->text().toLongLong() == 0)
            refusal = p.zeroText;
        if (refusal.isEmpty()) continue;
        Messages::error(refusal, this);
        box->setFocus();
        return false;
    }
    return true;
}

void CardWeighingScreen::BtnStartStopClick() {
    if (!parametersAccepted()) return;
    // A press while running stops the cycle, and without a cycle the screen stays stopped; both
    // still require valid parameters first.
    if (running() || !cycle) {
        setRunning(false);
        return;
    }
    try {
        // A failing start is caught, the lanes are dropped, and the timer is started anyway.
        cycle->start();
    } catch (const PlatformError&) {
        // A reader that is away now is greeted again once the cycle finds it back.
        lanes->dropAll();
    }
    setRunning(true);
}

void CardWeighingScreen::Timer1Timer() {
    if (!cycle) return;
    CardCycle::Tick tick;
    try {
        // Parameters are read again on every tick, so an edited box takes effect on the next tick.
        tick = cycle->tick(cycleParameters());
    } catch (const PlatformError&) {
        // A parameter box changed into no number while the cycle runs.
        tick = {CardCycle::Outcome::Error, kFault, {}, CardCycle::kRetryMs};
    }
    EditKartID->setText(tick.cardId);
    showPanel(tick.panel);
    // A soak run on a test bench shortens every wait of the cycle.
    const int testTick =
        SiteSettings::value(QStringLiteral("cards/testTickMs"), QStringLiteral("0")).toInt();
    // A setting of 0, or text toInt cannot read (which also gives 0), falls back to the cycle's
    // own next interval.
    Timer1->setInterval(testTick > 0 ? testTick : tick.nextTickMs);
}

void CardWeighingScreen::BitBtnSureClick() {
    QLineEdit* interval = parameterBoxes.first();
    // The button text is the state: "GÖSTER" means the first parameter box is currently hidden.
    const bool show = BitBtnSure->text() == kShow;
    interval->setVisible(show);
    BitBtnSure->setText(show ? kHide : kShow);
    BitBtnSure->setIcon(
        CardPictures::load(show ? QStringLiteral("LOCKSHUT.png") : QStringLiteral("LOCKOPEN.png")));
}

void CardWeighingScreen::showLog(QWidget* list) {
    // Beside the running cycle, not instead of it: the cycle goes on while a log is read.
    if (!list) return;
    list->show();
    list->raise();
    list->activateWindow();
}

void CardWeighingScreen::BitBtnSureListClick() {
    showLog(ScreenRegistry::find<TFormSureList>());
}

void CardWeighingScreen::FormClose() {
    Timer1->stop();
    cycle.reset();
    if (lanes) lanes->closeAll();
    lanes.reset();
    // Closes each log screen still around, skipping null entries.
    for (QWidget* log : logScreens())
        if (log) log->close();
    // The live displays' next tick opens their links again and reports a port that fails.
    if (suspendedDisplays.first) indicators.a().resume();
    if (suspendedDisplays.second) indicators.b().resume();
}
