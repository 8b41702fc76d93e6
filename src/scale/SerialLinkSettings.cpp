/*
 * Turns link settings into the line-settings text and a per-character duration, and opens and
 * closes a link in one fixed order: close, set port and settings, then open.
 */
#include "SerialLinkSettings.h"

#include "platform/serial/SerialLink.h"

QString SerialLinkSettings::settingsText() const {
    return QStringLiteral("%1,%2,%3,%4").arg(baudRate).arg(parity).arg(dataBit).arg(stopBit);
}

int SerialLinkSettings::characterMicros() const {
    // Example: 9600 baud with 8N1 framing is 10 bits, giving 1041 µs after integer division;
    // Leon's 2400 7N1 is 9 bits, giving 3750 µs.
    const int bits = 1 + dataBit + (parity == QLatin1Char('N') ? 0 : 1) + stopBit;
    return baudRate > 0 ? bits * 1000000 / baudRate : 0;
}

void openSerialLink(SerialLink& link, const SerialLinkSettings& settings, LinkOpening when) {
    closeSerialLink(link);
    link.setCommPort(settings.portNr);
    link.setSettings(settings.settingsText());
    if (when == LinkOpening::Now) link.setPortOpen(true);
}

void closeSerialLink(SerialLink& link) {
    if (link.portOpen()) link.setPortOpen(false);
}
