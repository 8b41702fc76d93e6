/*
 * Holds the fixed table of indicator presets, built once on first use and returned by reference in
 * its listed order. appliedTo copies a preset's line and message fields over given settings,
 * leaving the port as it was. indicatorPreset finds a preset by name.
 */
#include "IndicatorPresets.h"

SerialLinkSettings IndicatorPreset::appliedTo(SerialLinkSettings base) const {
    base.baudRate = baudRate;
    base.dataBit = dataBit;
    base.stopBit = stopBit;
    base.parity = parity;
    base.msgLen = msgLen;
    base.startFrom = startFrom;
    base.take = take;
    base.find = find;
    return base;
}

const QList<IndicatorPreset>& indicatorPresets() {
    static const QList<IndicatorPreset> presets = {
        {QStringLiteral("BAYKON BX1"), 9600, 8, 1, QLatin1Char('N'), 17, 5, 5, 2},
        {QStringLiteral("ERTE B2"), 9600, 8, 1, QLatin1Char('N'), 8, 3, 5, 13},
        {QStringLiteral("TA320"), 9600, 8, 1, QLatin1Char('N'), 11, 4, 5, 2},
        {QStringLiteral("A12"), 9600, 8, 1, QLatin1Char('N'), 13, 8, 5, 103},
        {QStringLiteral("CAS2001"), 9600, 8, 1, QLatin1Char('N'), 20, 8, 5, 71},
        {QStringLiteral("Leon"), 2400, 7, 1, QLatin1Char('N'), 8, 2, 5, 43},
    };
    return presets;
}

// A linear, case-sensitive search that returns a copy of the first match.
std::optional<IndicatorPreset> indicatorPreset(const QString& name) {
    for (const IndicatorPreset& p : indicatorPresets())
        if (p.name == name) return p;
    return std::nullopt;
}
