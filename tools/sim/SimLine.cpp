/*
 * Opens the simulator's end of a serial line with POSIX terminal calls. It is either a new
 * pseudo-terminal master or a real device set to the requested speed, character size, parity and
 * stop bits, both raw and non-blocking. A SimLine owns its descriptor and closes it on
 * destruction, and the move constructor hands it over by leaving -1 behind. Reads and writes never
 * block, and any failure is reported as zero bytes.
 */
#include "SimLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {
// Must run right after the failing call, because the message is built from errno.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(QStringLiteral("%1: %2")
                                 .arg(what, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
}

speed_t speedOf(int baud) {
    // Only these eight speeds are accepted; any other baud throws instead of falling back to a
    // default.
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    }
    throw std::runtime_error(QStringLiteral("unsupported speed %1").arg(baud).toStdString());
}

void makeRaw(int fd, const SimLine::LineSettings* line) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) fail(QStringLiteral("tcgetattr"));
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    if (line) {
        cfsetispeed(&t, speedOf(line->baud));
        cfsetospeed(&t, speedOf(line->baud));
        // Clears size, parity and stop bits before setting them, so earlier bits cannot remain.
        // Any dataBits other than 7 means 8 bits, and any parity other than 'E' or 'O' means none.
        t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
        t.c_cflag |= line->dataBits == 7 ? CS7 : CS8;
        if (line->parity == 'E') t.c_cflag |= PARENB;
        if (line->parity == 'O') t.c_cflag |= PARENB | PARODD;
        if (line->stopBits == 2) t.c_cflag |= CSTOPB;
    }
    if (tcsetattr(fd, TCSANOW, &t) != 0) fail(QStringLiteral("tcsetattr"));
}
} // namespace

SimLine::SimLine(int fd, QString peerName, bool isPseudoTerminal)
    : ownFd(fd), peer(std::move(peerName)), pseudoTerminal(isPseudoTerminal) {}

SimLine::SimLine(SimLine&& other) noexcept
    : ownFd(other.ownFd), peer(std::move(other.peer)), pseudoTerminal(other.pseudoTerminal) {
    other.ownFd = -1;
}

SimLine::~SimLine() {
    if (ownFd >= 0) ::close(ownFd);
}

SimLine SimLine::createPseudoTerminal() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0) fail(QStringLiteral("posix_openpt"));
    // The master is closed before each failure here, so no descriptor is left open when fail
    // throws.
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        fail(QStringLiteral("grantpt/unlockpt"));
    }
    const QString path = QString::fromLocal8Bit(ptsname(master));
    // Raw line (no echo, carriage returns passed as they are); set through our end, it holds
    // for the program's end and stays between its openings.
    makeRaw(master, nullptr);
    // Opened and closed once, the line starts as a port nobody listens on: until the program
    // opens it, what we send is lost (see writeSome).
    const int peerFd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (peerFd < 0) {
        ::close(master);
        fail(QStringLiteral("open %1").arg(path));
    }
    ::close(peerFd);
    return SimLine(master, path, true);
}

SimLine SimLine::openDevice(const QString& path, const LineSettings& line) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) fail(QStringLiteral("open %1").arg(path));
    try {
        try {
            // When the requested settings are refused, it retries once with 8 data bits and no
            // parity, keeping speed and stop bits. If that also fails, the outer handler closes
            // the descriptor and rethrows.
            makeRaw(fd, &line);
        } catch (const std::runtime_error&) {
            // A pseudo-terminal refuses parity and character sizes it has no use for.
            LineSettings bytesOnly = line;
            bytesOnly.dataBits = 8;
            bytesOnly.parity = 'N';
            makeRaw(fd, &bytesOnly);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    return SimLine(fd, path, false);
}

int SimLine::writeSome(const char* data, int size) {
    // On a pseudo-terminal, writing stops while the program's end is closed, so bytes are dropped
    // instead of piling up in the kernel buffer.
    if (pseudoTerminal && !peerListening()) return 0;
    const ssize_t n = ::write(ownFd, data, static_cast<size_t>(size));
    // Errors, including a full non-blocking buffer, count as nothing written; the caller treats
    // those bytes as lost.
    return n < 0 ? 0 : static_cast<int>(n);
}

bool SimLine::peerListening() const {
    pollfd p{ownFd, POLLOUT, 0};
    // With the far end closed, the master reports POLLHUP; a failed poll also counts as nobody
    // listening.
    return ::poll(&p, 1, 0) >= 0 && !(p.revents & POLLHUP);
}

int SimLine::readSome(char* data, int size) {
    const ssize_t n = ::read(ownFd, data, static_cast<size_t>(size));
    return n < 0 ? 0 : static_cast<int>(n);
}
