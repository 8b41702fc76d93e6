// The indicator links on the settings screen: saving their settings, the presets, the test
// reading and the finder.
#include "TFormGenAyar.h"

#include "data/Names.h"
#include "data/TDM.h"
#include "platform/ui/Messages.h"
#include "scale/IndicatorDetection.h"
#include "scale/IndicatorPresets.h"
#include "scale/WeightFrame.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "scale/ui/SerialSettingsGroup.h"
#include "scale/ui/WeightReadingUi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The main screen's live display of an indicator, paused while this screen reads its port
// and started again on every way out, a failed reading included: a display left stopped
// would go on showing an old weight.
class PausedDisplay {
public:
    explicit PausedDisplay(IndicatorDisplay* shown) : display(shown) {
        if (display) display->suspend();
    }
    ~PausedDisplay() {
        if (display) display->resume();
    }
    PausedDisplay(const PausedDisplay&) = delete;
    PausedDisplay& operator=(const PausedDisplay&) = delete;

private:
    IndicatorDisplay* display;
};

// The wait cursor while the screen listens to a port.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

TFormGenAyar::Link TFormGenAyar::linkA() {
    return {GroupBoxComportA, ComboBoxInd, BitIndTest, MSComm1, Ds::Comm, true};
}

TFormGenAyar::Link TFormGenAyar::linkB() {
    return {GroupBoxComportB, ComboBoxIndB, BitIndTestB, MSComm2, Ds::Comm2, false};
}

IndicatorDisplay* TFormGenAyar::liveDisplay(bool first) const {
    return &indicators.side(first);
}

void TFormGenAyar::KaydetParametreClick() {
    saveLink(linkA());
}

void TFormGenAyar::BitBtn2Click() {
    saveLink(linkB());
}

void TFormGenAyar::saveLink(const Link& link) {
    if (GroupBoxComportA->portNumber() == GroupBoxComportB->portNumber()) {
        Messages::info(QStringLiteral("Her iki Port Numarası aynı olamaz!!!"), this);
        return;
    }
    IndicatorDisplay* display = liveDisplay(link.first);
    {
        PausedDisplay paused(display);
        writeRow(link.table, [&](Dataset& row) { link.group->store(row); });
    }
    Messages::info(QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!"), this);
    // The display opens its link again from the stored row; a port that cannot be opened is
    // told there.
    if (display) display->start();
}

void TFormGenAyar::ComboBoxIndClick() {
    applyPreset(linkA());
}

void TFormGenAyar::ComboBoxIndBClick() {
    applyPreset(linkB());
}

void TFormGenAyar::applyPreset(const Link& link) {
    if (const auto preset = indicatorPreset(link.presets->currentText()))
        link.group->select(preset->appliedTo({}));
}

void TFormGenAyar::BitIndTestClick() {
    testIndicator(linkA());
}

void TFormGenAyar::BitIndTestBClick() {
    testIndicator(linkB());
}

void TFormGenAyar::testIndicator(const Link& link) {
    // The stored settings, not what the lists show.
    const SerialLinkSettings stored = SerialLinkSettings::fromRow(data(link.table));
    WeightReading reading;
    {
        PausedDisplay paused(liveDisplay(link.first));
        WaitCursor wait;
        reading = readWeightBlocking(link.ownLink, stored);
        closeSerialLink(link.ownLink);
    }
    // A cut that fails the check is shown all the same, so the installer sees what came.
    if (reading.outcome != WeightReading::Outcome::NoData)
        EditIndTest->setText(WeightFrame::trimBlanks(reading.cut));
    showReadingMessage(reading, this);
    link.test->setFocus();
}

void TFormGenAyar::BtnIndBulClick() {
    findIndicator(linkA());
}

void TFormGenAyar::BtnIndBulBClick() {
    findIndicator(linkB());
}

void TFormGenAyar::findIndicator(const Link& link) {
    IndicatorDetection::Outcome found;
    {
        // Either display may hold the port being listened to.
        PausedDisplay pausedA(liveDisplay(true));
        PausedDisplay pausedB(liveDisplay(false));
        WaitCursor wait;
        found = IndicatorDetection::find(link.ownLink, link.group->portNumber());
        closeSerialLink(link.ownLink);
    }
    QPushButton* pressed = link.first ? BtnIndBul : BtnIndBulB;
    pressed->setFocus();
    if (!found.proposal) {
        const QString heard = found.mostReceived();
        const int port = link.group->portNumber();
        Messages::error(
            heard.isEmpty()
                ? QStringLiteral("İndikatörden hiçbir karakter gelmedi (COM%1)!!!\nKabloyu, "
                                 "port numarasını ve indikatörün açık olduğunu kontrol ediniz.")
                      .arg(port)
                : QStringLiteral("İndikatör tanınamadı (COM%1)!!!\nGelen karakterler: %2")
                      .arg(port)
                      .arg(IndicatorDetection::visible(heard)),
            this);
        return;
    }
    const IndicatorDetection::Proposal& p = *found.proposal;
    const QString line =
        p.settings.settingsText() +
        (p.presetLine ? QString() : QStringLiteral(" (modelin olağan hızından farklı)"));
    const QString question =
        QStringLiteral(
            "Bulunan indikatör: %1 (COM%9)\nHat ayarı: %2\nMSG. LENGTH %3, START FROM %4, "
            "TAKE %5, FIND %6\nGelen karakterler: %7\nOkunan değer: %8\n\n"
            "Bu ayarlar listelere yazılsın mı? Saklamak için Kaydet'e basınız.")
            // One pass: the characters heard may hold a '%' of their own.
            .arg(p.presetName, line, QString::number(p.settings.msgLen),
                 QString::number(p.settings.startFrom), QString::number(p.settings.take),
                 QString::number(p.settings.find), IndicatorDetection::visible(p.received),
                 p.weight, QString::number(p.settings.portNr));
    if (Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"), question,
                       QMessageBox::Yes | QMessageBox::No, this) != QMessageBox::Yes)
        return;
    link.group->select(p.settings);
    link.presets->setCurrentIndex(link.presets->findText(p.presetName));
}
