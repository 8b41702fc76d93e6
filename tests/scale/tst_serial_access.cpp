// A serial port this user may not open: the opening names the reason and the fix, and the
// live display, the first thing an installer sees, shows them under its short warning.
#include "SerialFixture.h"
#include "platform/Errors.h"
#include "platform/serial/SerialLink.h"
#include "platform/ui/Messages.h"
#include "scale/ui/IndicatorDisplay.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* ChildOption = "--live-display-message";

// Starts the live display of COM1 in the current data root and returns the message shown.
QString liveDisplayMessage() {
    Messages::script();
    SerialLinkSettings row; // a new database's row
    row.portNr = 1;
    IndicatorDisplay display([row] { return row; });
    display.start();
    return Messages::shown().isEmpty() ? QString() : Messages::shown().first().text;
}

// The child half: the same start-up under an account without rights to the device.
int runAsChild(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DataRoot::setPath(QString::fromLocal8Bit(argv[2]));
    std::fputs(liveDisplayMessage().toUtf8().constData(), stdout);
    return 0;
}
} // namespace

class SerialAccessTest : public QObject {
    Q_OBJECT

private slots:
    // Qt reports a missing right, a busy device and another program's lock all as
    // PermissionError; only a device the system refuses to this user gets the fix.
    void openFailureText_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("accessError");
        QTest::addColumn<QString>("text");
        const QString label = QStringLiteral("Seri port açılamadı: COM1 (/dev/ttyUSB0): ");
        QTest::newRow("no rights to a dialout device")
            << int(QSerialPort::PermissionError) << "Permission denied" << true << "dialout"
            << "kantar" << true
            << label + "erişim izni yok. Kullanıcıyı dialout grubuna ekleyin (sudo usermod "
                       "-aG dialout kantar) ve oturumu yeniden açın.";
        QTest::newRow("no rights, device of another group, user unknown")
            << int(QSerialPort::PermissionError) << "Permission denied" << true << "uucp"
            << "" << true
            << label + "erişim izni yok. Kullanıcıyı uucp grubuna ekleyin (sudo usermod -aG "
                       "uucp KULLANICI) ve oturumu yeniden açın.";
        QTest::newRow("no rights, root's own group means dialout")
            << int(QSerialPort::PermissionError) << "Permission denied" << true << "root"
            << "kantar" << true
            << label + "erişim izni yok. Kullanıcıyı dialout grubuna ekleyin (sudo usermod "
                       "-aG dialout kantar) ve oturumu yeniden açın.";
        QTest::newRow("locked by another program")
            << int(QSerialPort::PermissionError) << "Permission error while locking the device"
            << false << "dialout"
            << "kantar" << false << label + "Permission error while locking the device";
        QTest::newRow("missing device")
            << int(QSerialPort::DeviceNotFoundError) << "No such file or directory" << false << ""
            << "kantar" << false << label + "No such file or directory";
    }
    void openFailureText() {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QFETCH(bool, denied);
        QFETCH(QString, group);
        QFETCH(QString, user);
        QFETCH(bool, accessError);
        QFETCH(QString, text);
        const SerialPortAccess::Device device{denied, group, user};
        try {
            SerialPortAccess::throwOpenFailure(QStringLiteral("COM1 (/dev/ttyUSB0)"),
                                               QSerialPort::SerialPortError(error), reason, device);
        } catch (const SerialAccessError& e) {
            QVERIFY(accessError);
            QCOMPARE(e.text, text);
            return;
        } catch (const PlatformError& e) {
            QVERIFY(!accessError);
            QCOMPARE(e.text, text);
            return;
        }
        QFAIL("no error thrown");
    }

    // A real pseudo-terminal without rights for the account that opens it. Root opens any
    // device, so as root the start-up runs again in a child under the account "nobody".
    void liveDisplayNamesTheFixForADeviceWithoutRights() {
        TempRoot root;
        SimLine line = SimLine::createPseudoTerminal();
        SiteSettings::setComPortDevice(1, line.peerPath());
        QVERIFY(::chmod(QFile::encodeName(line.peerPath()).constData(), 0) == 0);

        QString shown;
        if (::geteuid() != 0) {
            shown = liveDisplayMessage();
        } else {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) QSKIP("root opens any device and setpriv is missing");
            // The child reads the settings file as "nobody".
            QVERIFY(::chmod(QFile::encodeName(root.dir.path()).constData(), 0755) == 0);
            QProcess child;
            child.start(setpriv,
                        {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                         QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                         QLatin1String(ChildOption), root.dir.path()});
            QVERIFY(child.waitForFinished(20000));
            QCOMPARE(child.exitCode(), 0);
            shown = QString::fromUtf8(child.readAllStandardOutput());
        }
        QVERIFY2(shown.startsWith(QStringLiteral("Seri Portu Kontrol Edin !!!\n\nSeri port "
                                                 "açılamadı: COM1 (") +
                                  line.peerPath() + QStringLiteral("): erişim izni yok.")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("grubuna ekleyin (sudo usermod -aG ")),
                 qPrintable(shown));
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], ChildOption) == 0) return runAsChild(argc, argv);
    QApplication app(argc, argv);
    SerialAccessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serial_access.moc"
