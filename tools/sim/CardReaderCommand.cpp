/*
 * Simulates a card reader on a serial device or a new pseudo terminal. It prints the line's peer
 * path and can map a COM port to it. It then waits in one poll loop on the line and on standard
 * input. Bytes from the line are logged, and each occurrence of kReaderCommand is reported. Each
 * line typed on standard input, and each period of --every, queues one card message through
 * PacedSender.
 */
#include "ComPortMapping.h"
#include "Commands.h"
#include "Options.h"
#include "PacedSender.h"
#include "TextEscapes.h"

#include <QDateTime>
#include <QTextStream>
#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace {
// What the program writes to a reader after taking a message.
const QByteArray kReaderCommand("\x3C\x05\x00\x0D\x59\x86", 6);

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString stamp() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}
} // namespace

int runCardReader(const QStringList& args) {
    const Options options(args, {});
    QString id = options.required(QStringLiteral("id"));
    // The braces and escapes stay as text here; {id} is replaced and unescapeText turns the
    // escapes into bytes only when a card is sent.
    const QString format = options.text(QStringLiteral("format"), QStringLiteral("A:{id}\\r\\n"));
    // Zero, the default, means no periodic sending; nextPeriodic is then -1.
    const int everySeconds = options.number(QStringLiteral("every"), 0);
    SimLine::LineSettings line;
    line.baud = options.number(QStringLiteral("baud"), 9600);
    line.dataBits = options.number(QStringLiteral("data"), 8);
    line.parity = options.text(QStringLiteral("parity"), QStringLiteral("N")).toLatin1().at(0);
    line.stopBits = options.number(QStringLiteral("stop"), 1);

    // Without --port a pseudo terminal is created, and its peer path is what the program under
    // test opens.
    SimLine simLine = options.has(QStringLiteral("port"))
                          ? SimLine::openDevice(options.text(QStringLiteral("port")), line)
                          : SimLine::createPseudoTerminal();
    QTextStream out(stdout);
    out << simLine.peerPath() << Qt::endl;
    mapComPort(options, simLine.peerPath());

    PacedSender sender(simLine, line);
    sender.start();
    // The current id is read on every send, so a typed id is used by later periodic sends too.
    auto sendCard = [&] {
        QString text = format;
        text.replace(QLatin1String("{id}"), id);
        const QByteArray message = unescapeText(text);
        sender.queue(message);
        out << stamp() << " sent \"" << escapeBytes(message) << "\"" << Qt::endl;
    };

    QByteArray received;
    QByteArray typed; // standard input not yet ended by a newline
    // When a period is given, the first card is due at once, on the first pass of the loop.
    qint64 nextPeriodic = everySeconds > 0 ? QDateTime::currentMSecsSinceEpoch() : -1;
    bool inputOpen = true;
    for (;;) {
        pollfd fds[2] = {{simLine.fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // The poll waits at most one second, or only until the next periodic send; for example a
        // send due in 250 ms gives 250, and an overdue one gives 0.
        const int waitMs = nextPeriodic < 0
                               ? 1000
                               : int(std::clamp<qint64>(
                                     nextPeriodic - QDateTime::currentMSecsSinceEpoch(), 0, 1000));
        ::poll(fds, inputOpen ? 2 : 1, waitMs);

        char buffer[256];
        const int n = simLine.readSome(buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, n);
            out << stamp() << " received " << hex(QByteArray(buffer, n)) << Qt::endl;
            qsizetype at;
            // Matched bytes are removed up to and including each match, so two commands in one
            // read are both reported.
            while ((at = received.indexOf(kReaderCommand)) >= 0) {
                out << stamp() << " reader command " << hex(kReaderCommand) << Qt::endl;
                received.remove(0, at + kReaderCommand.size());
            }
            // Past 64 bytes with no match, only the last 5 are kept: one byte short of the 6-byte
            // command, so a command split across reads can still be completed.
            if (received.size() > 64) received = received.right(5);
        }
        // POLLHUP is handled too, so the read returns 0 and marks the input closed instead of
        // polling it again.
        if (inputOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            char chunk[256];
            const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (got <= 0)
                inputOpen = false;
            else
                typed.append(chunk, got);
            qsizetype end;
            // Only complete lines act; a final line without a newline is never sent. An empty line
            // resends the current id, and q or quit ends the program with 0.
            while ((end = typed.indexOf('\n')) >= 0) {
                const QString request = QString::fromLocal8Bit(typed.left(end)).trimmed();
                typed.remove(0, end + 1);
                if (request == QLatin1String("q") || request == QLatin1String("quit")) return 0;
                if (!request.isEmpty()) id = request;
                sendCard();
            }
        }
        if (nextPeriodic >= 0 && QDateTime::currentMSecsSinceEpoch() >= nextPeriodic) {
            sendCard();
            // The next time advances from the previous due time, not from now, so sends keep to a
            // fixed rhythm.
            nextPeriodic += everySeconds * 1000LL;
        }
    }
}
