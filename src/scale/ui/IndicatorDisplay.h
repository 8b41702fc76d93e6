#pragma once

#include "platform/serial/SerialLink.h"
#include "scale/SerialLinkSettings.h"
#include "scale/WeightReading.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QLabel;
class QWidget;

// The live weight of one indicator on the main screen: its serial link, its 1000 ms timer
// and the label the weight is shown in. The display owns the port while it runs; any other
// reader of the same indicator calls suspend() first and resume() afterwards, so one port is
// never open in two links.
class IndicatorDisplay : public QObject {
    Q_OBJECT
public:
    // `row` gives the indicator's settings (Comm or Comm2) each time they are needed, so a
    // saved change takes effect at the next opening.
    using SettingsSource = std::function<SerialLinkSettings()>;

    IndicatorDisplay(SettingsSource row, QLabel* label = nullptr, QObject* parent = nullptr);

    // Start-up of the live display: stop the timer, close the link, set it up from the row,
    // start the timer and open the port. A failure stops the timer and shows
    // "Seri Portu Kontrol Edin !!!" (UYARI), followed by the reason and its fix when this user
    // has no rights to the device; the program goes on.
    void start();
    // Another reader takes the port: the timer stops and the link closes.
    void suspend();
    // The reader is done: the timer starts; its next tick opens the link again.
    void resume();

    // The weigh button of this indicator on the main screen: the blocking reading on this
    // display's own link, with the timer paused around it and its messages shown. A port
    // error is not caught: it travels on and the timer stays stopped.
    WeightReading takeWeight(QWidget* parent = nullptr,
                             const SecondsSource& seconds = wallClockSecond);

    // The label the live weight is shown in from now on (the main screen's display panel).
    void showIn(QLabel* target);
    QString caption() const { return shownCaption; }
    bool isRunning() const { return ticker.isActive(); }
    QTimer& timer() { return ticker; }
    SerialLink& link() { return serialLink; }

public slots:
    // One timer tick: the live reading. A port that cannot be opened stops the timer and
    // shows "Seri Portu Kontrol Edin !!!"; a frame that fails the check changes nothing.
    void tick();

signals:
    void captionChanged(const QString& caption);

private:
    void showCaption(const QString& caption);
    void reportPortFault(const QString& cause = QString());

    SettingsSource settingsRow;
    QPointer<QLabel> label;
    SerialLink serialLink;
    QTimer ticker;
    QString shownCaption = QStringLiteral("88888");
};
