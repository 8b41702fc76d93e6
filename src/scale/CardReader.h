#pragma once

#include "SerialLinkSettings.h"

#include <QByteArray>
#include <QString>

class SerialLink;

// A card reader on a serial link: it sends one message when a card is held up to it, and the
// card id is cut out of that message by the reader's settings row (CommKart, CommKart2).
// Shared by the reader test of the settings screen and the unattended weighing screens.
namespace CardReader {

// What one look at a reader gave: the message taken and the id cut out of it.
struct Reading {
    bool taken = false;
    QString message;
    QString id;
};

// The id in a reader's message: `take` characters from `startFrom` after the first character
// with code `find`, counted from before the message when there is no such character. The
// indicators' rule, but the id is neither checked nor trimmed.
QString cutId(const QString& message, const SerialLinkSettings& settings);

// One look, without waiting: opens the link if it is closed (as it was last set up); when at
// least MsgLen characters (and at least one) wait, takes them all and cuts the id. Fewer stay
// for the next look.
// Errors of the link throw.
Reading poll(SerialLink& link, const SerialLinkSettings& settings);

// The six bytes written to a reader after a message is taken and when a card weighing starts
// or completes: 3C 05 00 0D 59 86.
QByteArray command();
// Writes the command as one block, so the reader never sees half of it.
void sendCommand(SerialLink& link);

} // namespace CardReader
