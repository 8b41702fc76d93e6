#include "SerialLinkSettings.h"

#include "platform/serial/SerialLink.h"

QString SerialLinkSettings::settingsText() const {
    return QStringLiteral("%1,%2,%3,%4").arg(baudRate).arg(parity).arg(dataBit).arg(stopBit);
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
