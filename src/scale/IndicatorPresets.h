#pragma once

#include "SerialLinkSettings.h"

#include <QList>
#include <QString>
#include <optional>

// The serial settings known for a few indicator models, offered by the settings screen's
// preset lists in this order. The port number is never part of a preset.
struct IndicatorPreset {
    QString name;
    int baudRate;
    int dataBit;
    int stopBit;
    QChar parity;
    int msgLen;
    int startFrom;
    int take;
    int find;

    // `base` with this preset's line and message values; the port stays.
    SerialLinkSettings appliedTo(SerialLinkSettings base) const;
};

const QList<IndicatorPreset>& indicatorPresets();
// Exact name as listed; nothing for an unknown name.
std::optional<IndicatorPreset> indicatorPreset(const QString& name);
