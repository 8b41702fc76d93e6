#pragma once

#include <QString>

class Dataset;
class SerialLink;

// One device's serial link settings: a row of Comm, Comm2, CommKart or CommKart2, or values
// given directly (tools, tests). The list positions (ItemIndx1..9) stay in the row; the
// program never derives a value from them.
struct SerialLinkSettings {
    int portNr = 1;
    int baudRate = 57600;
    int dataBit = 8;
    int stopBit = 1;
    QChar parity = QLatin1Char('N');
    int msgLen = 8;    // characters of one device message
    int startFrom = 2; // offset of the wanted text from the start character
    int take = 5;      // characters taken
    int find = 65;     // code of the character that starts a message

    // The current row of `row`. A null value field (an empty settings row) throws
    // PlatformError: such a row cannot become a line settings text.
    static SerialLinkSettings fromRow(const Dataset& row);

    // Speed, parity letter, data bits and stop bits joined by commas: "9600,N,8,1".
    QString settingsText() const;
    // How long one character takes on the line: start bit, data bits, parity, stop bits.
    int characterMicros() const;
};

enum class LinkOpening { Now, AtFirstRead };

// The one way a link is opened from its settings: close it if open, set the COM port and the
// line settings, then open it now or leave it for the first reading to open.
void openSerialLink(SerialLink& link, const SerialLinkSettings& settings, LinkOpening when);

// Closes the link if it is open; closing a closed link does nothing.
void closeSerialLink(SerialLink& link);
