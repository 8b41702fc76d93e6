// A board port this user may not write: the reason names the group to join. Root opens any
// device, so as root the opening runs again in a child under the account "nobody".
#include "BoardLink.h"
#include "PseudoTerminal.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// main runs the child mode only with exactly this option and one device path.
const char* ChildOption = "--open-board";

// Returns "opened" when the open succeeds, otherwise the reason text. A device that opens
// therefore fails the message checks instead of passing unnoticed.
QString openingFailure(const QString& device) {
    QSerialPort port;
    QString reason;
    return BoardLink::open(port, device, &reason) ? QStringLiteral("opened") : reason;
}
} // namespace

class BoardLinkTest : public QObject {
    Q_OBJECT
private slots:
    void deviceWithoutRightsNamesTheGroupToJoin() {
        PseudoTerminal board;
        QVERIFY(board.isValid());
        // Mode 0 takes every permission from the slave device node, so a non-root open is refused;
        // root ignores the mode.
        QVERIFY(::chmod(QFile::encodeName(board.slavePath()).constData(), 0) == 0);

        QString reason;
        if (::geteuid() != 0) {
            reason = openingFailure(board.slavePath());
        } else {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) QSKIP("root opens any device and setpriv is missing");
            QProcess child;
            // setpriv sets the real and effective user and group to 65534 and drops the
            // supplementary groups, then starts this same binary in child mode on the slave path.
            child.start(setpriv,
                        {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                         QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                         QLatin1String(ChildOption), board.slavePath()});
            QVERIFY(child.waitForFinished(20000));
            // The child prints only the reason, with no newline, so its whole output is the text
            // to check.
            reason = QString::fromUtf8(child.readAllStandardOutput());
        }
        QVERIFY2(reason.startsWith(QStringLiteral("Erişim izni yok. Kullanıcıyı ")),
                 qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("grubuna ekleyin (sudo usermod -aG ")),
                 qPrintable(reason));
    }
};

int main(int argc, char* argv[]) {
    // Child mode needs a QCoreApplication for the serial port. It exits with 0 whether or not the
    // open fails, and the parent judges only the printed text.
    if (argc == 3 && qstrcmp(argv[1], ChildOption) == 0) {
        QCoreApplication app(argc, argv);
        std::fputs(openingFailure(QString::fromLocal8Bit(argv[2])).toUtf8().constData(), stdout);
        return 0;
    }
    // A hand-written main is needed here because QTEST_MAIN has no way to add the child mode.
    QCoreApplication app(argc, argv);
    BoardLinkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardlink.moc"
