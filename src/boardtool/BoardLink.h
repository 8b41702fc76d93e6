#pragma once

#include <QString>

class QSerialPort;

// The board link: 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control. The tool
// only writes to it.
namespace BoardLink {

// Closes the port first if it is open. False with a reason on failure; a device this user
// may not write names the group to join instead of Qt's bare "Permission denied".
bool open(QSerialPort& port, const QString& devicePath, QString* error = nullptr);

// The reason and fix when this user has no right to write `devicePath`, else empty.
QString accessFailure(const QString& devicePath);

} // namespace BoardLink
