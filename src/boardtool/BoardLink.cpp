/*
 * Opens the board's serial device for writing only, with fixed line settings. On Unix it also
 * turns a permission failure into a message that names a group to join and the command to run.
 * open asks accessFailure only when Qt reports a permission error, and it falls back to Qt's own
 * error text when that returns empty.
 */
#include "BoardLink.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#endif

namespace BoardLink {

QString accessFailure(const QString& devicePath) {
#ifdef Q_OS_UNIX
    // Qt reports a missing right, a busy device and a lock file alike; only the system's own
    // check says the user lacks the right. The tool only writes to the board.
    if (::access(QFile::encodeName(devicePath).constData(), W_OK) == 0 || errno != EACCES)
        return QString();
    // A device with no group name, or owned by root, falls back to dialout, so the suggested group
    // is never root.
    QString group = QFileInfo(devicePath).group();
    if (group.isEmpty() || group == QLatin1String("root")) group = QStringLiteral("dialout");
    // If the account lookup fails, a placeholder name goes into the suggested command instead.
    const passwd* account = ::getpwuid(::geteuid());
    const QString user =
        account ? QString::fromLocal8Bit(account->pw_name) : QStringLiteral("KULLANICI");
    return QStringLiteral("Erişim izni yok. Kullanıcıyı %1 grubuna ekleyin (sudo usermod -aG %1 "
                          "%2) ve oturumu yeniden açın.")
        .arg(group, user);
#else
    Q_UNUSED(devicePath);
    return QString();
#endif
}

bool open(QSerialPort& port, const QString& devicePath, QString* error) {
    if (port.isOpen()) port.close();
    port.setPortName(devicePath);
    // The steps run in order and the chain stops at the first failure. ok is true only when the
    // open and all five settings succeed.
    bool ok = port.open(QIODevice::WriteOnly) && port.setBaudRate(QSerialPort::Baud9600) &&
              port.setDataBits(QSerialPort::Data8) && port.setParity(QSerialPort::NoParity) &&
              port.setStopBits(QSerialPort::OneStop) &&
              port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        if (error) {
            const QString denied = port.error() == QSerialPort::PermissionError
                                       ? accessFailure(devicePath)
                                       : QString();
            *error = denied.isEmpty() ? port.errorString() : denied;
        }
        // Closed on any failure, including a setting that failed after a successful open, so a
        // half-configured port is not left open.
        port.close();
    }
    return ok;
}

} // namespace BoardLink
