#include "SerialLink.h"

#include "platform/Errors.h"
#include "platform/SiteSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <pwd.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {
bool isPseudoTerminal(const QString& portName) {
    const QString path =
        QFileInfo(portName.startsWith(QLatin1Char('/')) ? portName
                                                        : QStringLiteral("/dev/") + portName)
            .canonicalFilePath();
    return path.startsWith(QLatin1String("/dev/pts/"));
}

QString portLabel(int port, const QString& device) {
    return QStringLiteral("COM%1 (%2)").arg(port).arg(device);
}
} // namespace

namespace SerialPortAccess {
Device probe(const QString& devicePath) {
    Device device;
#ifdef Q_OS_UNIX
    // Qt reports a missing right, a busy device and another program's lock file all as
    // PermissionError; only the system's own check tells the first apart.
    const QByteArray path = QFile::encodeName(devicePath);
    device.deniedToUser = ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
    if (const passwd* account = ::getpwuid(::geteuid())) device.user = account->pw_name;
#endif
    device.group = QFileInfo(devicePath).group();
    return device;
}

QString advice(const Device& device) {
    const QString group = device.group.isEmpty() || device.group == QLatin1String("root")
                              ? QStringLiteral("dialout")
                              : device.group;
    const QString user = device.user.isEmpty() ? QStringLiteral("KULLANICI") : device.user;
    return QStringLiteral("Kullanıcıyı %1 grubuna ekleyin (sudo usermod -aG %1 %2) ve oturumu "
                          "yeniden açın.")
        .arg(group, user);
}

void throwOpenFailure(const QString& portLabel, QSerialPort::SerialPortError error,
                      const QString& reason, const Device& device) {
    if (error == QSerialPort::PermissionError && device.deniedToUser) {
        throw SerialAccessError(QStringLiteral("Seri port açılamadı: %1: erişim izni yok. %2")
                                    .arg(portLabel, advice(device)));
    }
    throw PlatformError(QStringLiteral("Seri port açılamadı: %1: %2").arg(portLabel, reason));
}
} // namespace SerialPortAccess

SerialLink::SerialLink() {
    // A device that goes away (an unplugged adapter, a closed pseudo-terminal) keeps
    // reporting itself readable and every read fails; left open, the port would spin the
    // event loop. Closing it stops that and makes the next opening report the fault.
    QObject::connect(&serial, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        const bool lost = e == QSerialPort::ResourceError || e == QSerialPort::ReadError;
        if (lost && serial.isOpen()) serial.close();
    });
}

SerialLink::~SerialLink() {
    setPortOpen(false);
}

void SerialLink::setCommPort(int portNumber) {
    port = portNumber;
}

void SerialLink::setDevice(const QString& devicePath) {
    explicitDevice = devicePath;
}

QString SerialLink::deviceName() const {
    return explicitDevice.isEmpty() ? SiteSettings::comPortDevice(port) : explicitDevice;
}

void SerialLink::setSettings(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    auto refuse = [&text]() {
        throw PlatformError(QStringLiteral("Geçersiz seri port ayarı: \"%1\"").arg(text));
    };
    if (parts.size() != 4) refuse();
    bool ok = false;
    const int newBaud = parts[0].toInt(&ok);
    if (!ok || newBaud <= 0) refuse();

    QSerialPort::Parity newParity = QSerialPort::NoParity; // set below or refused
    const QString p = parts[1].toUpper();
    if (p == QLatin1String("N"))
        newParity = QSerialPort::NoParity;
    else if (p == QLatin1String("E"))
        newParity = QSerialPort::EvenParity;
    else if (p == QLatin1String("O"))
        newParity = QSerialPort::OddParity;
    else if (p == QLatin1String("M"))
        newParity = QSerialPort::MarkParity;
    else if (p == QLatin1String("S"))
        newParity = QSerialPort::SpaceParity;
    else
        refuse();

    const int bits = parts[2].toInt(&ok);
    if (!ok || bits < 5 || bits > 8) refuse();

    QSerialPort::StopBits newStop = QSerialPort::OneStop; // set below or refused
    if (parts[3] == QLatin1String("1"))
        newStop = QSerialPort::OneStop;
    else if (parts[3] == QLatin1String("1.5"))
        newStop = QSerialPort::OneAndHalfStop;
    else if (parts[3] == QLatin1String("2"))
        newStop = QSerialPort::TwoStop;
    else
        refuse();

    baud = newBaud;
    parity = newParity;
    dataBits = static_cast<QSerialPort::DataBits>(bits);
    stopBits = newStop;
    settingsText = text;
    if (serial.isOpen()) applyLineSettings();
}

bool SerialLink::portOpen() const {
    return serial.isOpen();
}

void SerialLink::setPortOpen(bool open) {
    if (open == serial.isOpen()) return;
    if (!open) {
        // What was received and not read goes with the closing, as when a port's driver
        // closes: the next holder of the port does not read the rest of an old message.
        // (A pseudo-terminal would otherwise keep it.)
        serial.clear(QSerialPort::Input);
        serial.close();
        return;
    }
    const QString device = deviceName();
    serial.setPortName(device);
    if (!serial.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = serial.error();
        const QString reason = serial.errorString();
        serial.clearError();
        SerialPortAccess::throwOpenFailure(portLabel(port, device), error, reason,
                                           SerialPortAccess::probe(device));
    }
    try {
        applyLineSettings();
    } catch (...) {
        serial.close();
        throw;
    }
}

void SerialLink::applyLineSettings() {
    // A pseudo-terminal (a simulator, a virtual port) carries whole bytes: it refuses a
    // character size or parity other than 8,N, which it has no use for. Those two settings
    // are applied where the line can take them and skipped on such a port.
    const bool pseudoTerminal = isPseudoTerminal(serial.portName());
    const bool ok = serial.setBaudRate(baud) && (serial.setDataBits(dataBits) || pseudoTerminal) &&
                    (serial.setParity(parity) || pseudoTerminal) && serial.setStopBits(stopBits) &&
                    serial.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        const QString reason = serial.errorString();
        serial.clearError();
        throw PlatformError(QStringLiteral("Seri port ayarlanamadı: %1 %2: %3")
                                .arg(portLabel(port, serial.portName()), settingsText, reason));
    }
    serial.clearError();
}

void SerialLink::requireOpen(const char* operation) const {
    if (!serial.isOpen())
        throw PlatformError(QStringLiteral("Seri port kapalı (%1): %2")
                                .arg(QLatin1String(operation), portLabel(port, deviceName())));
}

// Characters the driver holds that the port has not fetched yet.
int SerialLink::pendingInDriver() {
#ifdef Q_OS_UNIX
    int pending = 0;
    if (::ioctl(serial.handle(), FIONREAD, &pending) != 0) return 0;
    return pending;
#else
    // Elsewhere the port fetches what is waiting, and the count is then its own.
    serial.waitForReadyRead(0);
    if (serial.error() == QSerialPort::TimeoutError) serial.clearError();
    return 0;
#endif
}

int SerialLink::inBufferCount() {
    requireOpen("InBufferCount");
    return static_cast<int>(serial.bytesAvailable()) + pendingInDriver();
}

QString SerialLink::input() {
    requireOpen("Input");
    // Fetch what the driver holds without waiting; the poll finds it readable at once.
    if (pendingInDriver() > 0) serial.waitForReadyRead(0);
    return QString::fromLatin1(serial.readAll());
}

void SerialLink::output(const QByteArray& bytes) {
    requireOpen("Output");
    if (serial.write(bytes) != bytes.size() || !serial.waitForBytesWritten(1000)) {
        const QString reason = serial.errorString();
        serial.clearError();
        throw PlatformError(QStringLiteral("Seri porta yazılamadı: %1: %2")
                                .arg(portLabel(port, deviceName()), reason));
    }
}

bool SerialLink::waitForInput(int msecs) {
    requireOpen("Input");
    const bool arrived = serial.waitForReadyRead(msecs);
    if (serial.error() == QSerialPort::TimeoutError) serial.clearError();
    return arrived;
}
