#pragma once

#include <QObject>

// The weighing source the site chose (`ManuelTarti`."No"): weights from the indicator (1), the
// weighing list's manual correction (2) or typed by hand (3). The settings screen stores a
// choice and announces it here; each screen that shows controls for the source follows
// `changed` and applies it to its own controls, so no screen reaches into another.
class WeightSource : public QObject {
    Q_OBJECT
public:
    enum Kind { Indicator = 1, ListCorrection = 2, ByHand = 3 };

    static WeightSource& instance();
    // A choice was stored: the screens follow it at once.
    void announce(int kind) { emit changed(kind); }

signals:
    void changed(int kind);

private:
    WeightSource() = default;
};
