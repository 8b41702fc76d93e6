#include "IndicatorDisplay.h"

#include "WeightReadingUi.h"
#include "platform/ui/Messages.h"
#include "scale/WeightFrame.h"

#include <QLabel>
#include <exception>

namespace {
constexpr int kTickMs = 1000;
}

IndicatorDisplay::IndicatorDisplay(SettingsSource row, QLabel* target, QObject* parent)
    : QObject(parent), settingsRow(std::move(row)), label(target) {
    // A child, so a screen's tests find the timer by the name the screen gives it.
    ticker.setParent(this);
    ticker.setInterval(kTickMs);
    connect(&ticker, &QTimer::timeout, this, &IndicatorDisplay::tick);
    if (label) label->setText(shownCaption);
}

void IndicatorDisplay::start() {
    try {
        ticker.stop();
        closeSerialLink(serialLink);
        openSerialLink(serialLink, settingsRow(), LinkOpening::AtFirstRead);
        ticker.start();
        serialLink.setPortOpen(true);
    } catch (const SerialAccessError& e) {
        reportPortFault(e.text);
    } catch (const std::exception&) {
        reportPortFault();
    }
}

void IndicatorDisplay::suspend() {
    ticker.stop();
    closeSerialLink(serialLink);
}

void IndicatorDisplay::resume() {
    if (!ticker.isActive()) ticker.start();
}

void IndicatorDisplay::tick() {
    LivePoll poll;
    try {
        const SerialLinkSettings settings = settingsRow();
        // A link closed by another reader is set up again from the row, so settings saved
        // meanwhile are the ones used.
        if (!serialLink.portOpen()) openSerialLink(serialLink, settings, LinkOpening::Now);
        poll = pollLive(serialLink, settings);
    } catch (const SerialAccessError& e) {
        reportPortFault(e.text);
        return;
    } catch (const std::exception&) {
        reportPortFault();
        return;
    }
    if (!poll.taken) return;
    if (const auto caption = WeightFrame::liveCaption(poll.cut)) showCaption(*caption);
}

WeightReading IndicatorDisplay::takeWeight(QWidget* parent, const SecondsSource& seconds) {
    ticker.stop();
    WeightReading reading = readWeightWithMessages(serialLink, settingsRow(), parent, seconds);
    ticker.start();
    return reading;
}

void IndicatorDisplay::showCaption(const QString& caption) {
    if (caption == shownCaption) return;
    shownCaption = caption;
    if (label) label->setText(caption);
    emit captionChanged(caption);
}

void IndicatorDisplay::reportPortFault(const QString& cause) {
    ticker.stop();
    // Missing rights are told with their fix: the short warning alone would send an installer
    // after cables that are fine.
    Messages::error(cause.isEmpty() ? WeightMessages::portFault
                                    : WeightMessages::portFault + QStringLiteral("\n\n") + cause);
}

void IndicatorDisplay::showIn(QLabel* target) {
    label = target;
    if (label) label->setText(shownCaption);
}
