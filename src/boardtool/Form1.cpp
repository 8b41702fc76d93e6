#include "Form1.h"

#include "BoardLink.h"
#include "BoardMessages.h"
#include "BoardSettings.h"
#include "BoardWidgets.h"
#include "PortMapping.h"
#include "ProfileFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTimer>

Form1::Form1(QWidget* parent)
    : QWidget(parent), clock_([] { return QDateTime::currentDateTime(); }),
      sleep_(pauseKeepingWindowPainted) {
    buildControls();
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &Form1::Timer3Timer);
}

Form1::~Form1() = default;

QString Form1::settingsPath() const {
    return BoardSettings::defaultPath();
}

void Form1::FormLoad() {
    ProgressBar1->hide();
    Timer2->start();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    for (int i = 0; i < PageCount; ++i) {
        Text2[i]->hide();
        Check1[i]->hide();
    }
    Label6[0]->setSelected(true);
    Text2[0]->show();
    Check1[0]->show();

    ProfileFile file(settingsPath());
    QString failure;
    if (!file.load(&failure))
        BoardMessages::error(
            this, QStringLiteral("Ayar dosyası okunamadı (%1).\n%2").arg(settingsPath(), failure));
    const BoardSettings settings = BoardSettings::read(file);
    for (int i = 0; i < PageCount; ++i) {
        Text2[i]->setStoredText(settings.pages[i]);
        Check1[i]->setChecked(settings.bold[i]);
    }
    Combo1->setCurrentIndex(settings.speed.toInt() - 1);
    Combo2->setCurrentIndex(settings.widthIndex);
    pageWidth_ = Combo2->currentText().toInt();

    // The port opens straight on the stored number and the number is written back; a port
    // that cannot be opened is reported and the window stays usable.
    Combo3->setCurrentIndex(settings.comPort - 1);
    Combo3Click();

    (settings.clockMode == 1 ? Option3 : Option4)->setChecked(true);
    Timer2Timer();
    Text2[0]->setFocus();
}

int Form1::visiblePage() const {
    for (int i = 0; i < PageCount; ++i)
        if (!Text2[i]->isHidden()) return i;
    return 0;
}

void Form1::Label6Click(int index) {
    for (int i = 0; i < PageCount; ++i) {
        Label6[i]->setSelected(false);
        Text2[i]->hide();
        Check1[i]->hide();
    }
    Label6[index]->setSelected(true);
    Text2[index]->show();
    Check1[index]->show();
    Text2[index]->setFocus();
}

void Form1::Command1Click() {
    int page = visiblePage();
    Text2[page]->clear();
    Check1[page]->setChecked(false);
    Text2[page]->setFocus();
}

void Form1::Command4Click() {
    for (int i = 0; i < PageCount; ++i) {
        Text2[i]->clear();
        Check1[i]->setChecked(false);
        Label6[i]->setSelected(false);
        Text2[i]->hide();
        Check1[i]->hide();
    }
    Label6Click(0);
}

bool Form1::openPort(int number) {
    ProfileFile file(settingsPath());
    file.load();
    const QString device = PortMapping::devicePath(PortMapping::pattern(file), number);
    QString failure;
    if (BoardLink::open(*MSComm1, device, &failure)) {
        LabelPort->setText(QStringLiteral("Com Port %1: %2 açık").arg(number).arg(device));
        return true;
    }
    LabelPort->setText(QStringLiteral("Com Port %1: %2 açılamadı").arg(number).arg(device));
    BoardMessages::error(this, QStringLiteral("Com Port %1 açılamadı (%2).\n%3\n\n"
                                              "Yazdığınız sayfalar korunuyor. Portu ve "
                                              "bağlantıyı kontrol edip tekrar deneyin.")
                                   .arg(number)
                                   .arg(device, failure));
    return false;
}

bool Form1::updateSettings(const std::function<void(ProfileFile&)>& change) {
    // Read afresh before every write, as the profile functions do, so keys that another
    // program wrote in the meantime survive.
    ProfileFile file(settingsPath());
    QString failure;
    if (file.load(&failure)) {
        change(file);
        if (file.save(&failure)) return true;
    }
    BoardMessages::error(
        this, QStringLiteral("Ayarlar kaydedilemedi (%1).\n%2").arg(settingsPath(), failure));
    return false;
}

void Form1::Combo3Click() {
    MSComm1->close();
    const QString portText = Combo3->currentText();
    openPort(portText.toInt());
    // The choice is kept even when the port did not open: the window shows it, the next
    // send tries it again, and the next start-up starts from it.
    updateSettings([&](ProfileFile& file) {
        BoardSettings::writeComPort(file, portText);
        PortMapping::addDefaultIfMissing(file);
    });
}

void Form1::Frame5DblClick() {
    Frame4->show();
    Combo2->setFocus();
}

void Form1::Command5Click() {
    pageWidth_ = Combo2->currentText().toInt();
    Frame4->hide();
}

void Form1::Timer2Timer() {
    const QDateTime now = clock_();
    Label1->setText(now.toString(QStringLiteral("dd.MM.yy")));
    Label2->setText(now.toString(QStringLiteral("HH:mm:ss")));
}

void Form1::Command3Click() {
    close();
}

void Form1::closeEvent(QCloseEvent* event) {
    // A send runs to its end; it cannot be interrupted.
    if (sending_) {
        event->ignore();
        return;
    }
    Timer2->stop();
    MSComm1->close();
    event->accept();
}

// The lists take no typing: a character key leaves the selection as it is and moves on to
// the button the list belongs to. Arrow keys and the keys that open the list still work.
bool Form1::refuseListKey(QObject* watched, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    (watched == Combo2 ? Command5 : Command2)->setFocus();
    return true;
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (watched == Combo1 || watched == Combo2 || watched == Combo3)
            return refuseListKey(watched, event);
        // A reserved character typed into a page is refused; the next key is taken again.
        if (Text2.contains(qobject_cast<PageEdit*>(watched)))
            return PageEdit::holdsReserved(static_cast<QKeyEvent*>(event)->text());
    }
    if (event->type() == QEvent::InputMethod && Text2.contains(qobject_cast<PageEdit*>(watched)))
        return PageEdit::holdsReserved(static_cast<QInputMethodEvent*>(event)->commitString());
    return QWidget::eventFilter(watched, event);
}
