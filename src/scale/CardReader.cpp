#include "CardReader.h"

#include "WeightFrame.h"
#include "platform/serial/SerialLink.h"

namespace CardReader {

QString cutId(const QString& message, const SerialLinkSettings& settings) {
    return WeightFrame::cut(message, settings.find, settings.startFrom, settings.take);
}

Reading poll(SerialLink& link, const SerialLinkSettings& settings) {
    if (!link.portOpen()) link.setPortOpen(true);
    Reading reading;
    // A reader's message is taken as soon as it is whole: unlike an indicator, a reader sends
    // once per card, so there is no second message to wait for. A length of 0 takes whatever
    // came, but nothing is no card.
    const int waiting = link.inBufferCount();
    if (waiting == 0 || waiting < settings.msgLen) return reading;
    reading.taken = true;
    reading.message = link.input();
    reading.id = cutId(reading.message, settings);
    return reading;
}

QByteArray command() {
    return QByteArray("\x3C\x05\x00\x0D\x59\x86", 6);
}

void sendCommand(SerialLink& link) {
    link.output(command());
}

} // namespace CardReader
