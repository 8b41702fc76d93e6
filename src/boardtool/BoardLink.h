#pragma once

#include <QString>

class QSerialPort;

// The board link: 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control. The tool
// only writes to it.
namespace BoardLink {

// Closes the port first if it is open. False with a reason naming the device on failure.
bool open(QSerialPort& port, const QString& devicePath, QString* error = nullptr);

} // namespace BoardLink
