#include "BoardLink.h"

#include <QSerialPort>

namespace BoardLink {

bool open(QSerialPort& port, const QString& devicePath, QString* error) {
    if (port.isOpen()) port.close();
    port.setPortName(devicePath);
    bool ok = port.open(QIODevice::WriteOnly) && port.setBaudRate(QSerialPort::Baud9600) &&
              port.setDataBits(QSerialPort::Data8) && port.setParity(QSerialPort::NoParity) &&
              port.setStopBits(QSerialPort::OneStop) &&
              port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        if (error) *error = port.errorString();
        port.close();
    }
    return ok;
}

} // namespace BoardLink
