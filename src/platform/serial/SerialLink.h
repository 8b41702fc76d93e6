#pragma once

#include "platform/Errors.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

// A port that exists but that this user may not open: the usual fault of a fresh
// installation, where serial devices belong to a group the operator's account is not in.
// Its text names the reason and the fix, so a screen that shows only a short port warning
// for other faults shows this text too.
class SerialAccessError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

namespace SerialPortAccess {
// What the system says about a device and the user running the program.
struct Device {
    bool deniedToUser = false; // exists, and this user may not both read and write it
    QString group;             // the group that owns it
    QString user;              // who runs the program
};
Device probe(const QString& devicePath);
// "Kullanıcıyı <group> grubuna ekleyin (sudo usermod -aG <group> <user>) ...". Devices owned
// by root's own group name no group worth joining; dialout is where serial ports live.
QString advice(const Device& device);
// Throws the error for an opening that failed with Qt's `error` and `reason`: a
// SerialAccessError when rights are missing, else a PlatformError with Qt's reason.
[[noreturn]] void throwOpenFailure(const QString& portLabel, QSerialPort::SerialPortError error,
                                   const QString& reason, const Device& device);
} // namespace SerialPortAccess

// One serial control with the operations the screens were written against: a COM port
// number, a settings text such as "9600,N,8,1", an open state, the count of waiting
// characters, reading all of them at once, and writing. Reads only when asked (no receive
// events reach the caller). Every failure throws PlatformError.
//
// Characters are bytes: each received byte becomes the character with the same code
// (Latin-1), so a start character given by its code (2, 13, 103, ...) is found as it is.
class SerialLink {
public:
    SerialLink();
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // COM port N; the device is looked up in the site settings when the port opens.
    void setCommPort(int portNumber);
    int commPort() const { return port; }
    // A device path used instead of the COM port mapping (installer tools).
    // It stays until cleared with an empty path, whatever COM port is set.
    void setDevice(const QString& devicePath);
    // The device the link opens: the explicit device, else COM N from the site settings.
    QString deviceName() const;

    // "baud,parity,data,stop" with no spaces; parity E, O, N, M or S; stop 1, 1.5 or 2.
    // Malformed text is refused with PlatformError and the old settings stay.
    void setSettings(const QString& text);
    QString settings() const { return settingsText; }

    bool portOpen() const;
    // Opening an invalid or busy port throws PlatformError, a device this user has no rights
    // to SerialAccessError. Closing discards what was
    // received and not read; opening does not: what the driver holds is read like the rest.
    void setPortOpen(bool open);

    // An open link whose device went away (a USB adapter pulled, the far end of a
    // pseudo-terminal closed) is closed, so it can be opened again once the device is back;
    // true when it was. A quiet device is not gone.
    bool dropIfHungUp();

    // Characters received and not yet read.
    int inBufferCount();
    // All waiting characters; the receive buffer is empty afterwards.
    QString input();
    void output(const QByteArray& bytes);

    // Blocks the calling thread until more characters arrive or `msecs` pass, without
    // running an event loop; true when characters arrived.
    bool waitForInput(int msecs);

private:
    void requireOpen(const char* operation) const;
    void applyLineSettings();
    int pendingInDriver();

    QSerialPort serial;
    int port = 1;
    QString explicitDevice;
    QString settingsText = QStringLiteral("9600,N,8,1");
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};
