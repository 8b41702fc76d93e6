/*
 * Opens a pseudo-terminal pair, sets the master side to raw mode, and starts a thread that polls
 * the master and stores each byte it reads with the time it was read. The test thread reads or
 * empties that list through bytes, arrivals, clear and waitForBytes, all under mutex_. If any step
 * of opening fails, master_ stays -1, isValid() is false and no thread is started. The destructor
 * raises stop_ and joins the thread before closing the descriptor, so the loop never reads a
 * closed one.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal() {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return;
    // The slave device can only be opened after grantpt and unlockpt succeed, and its path comes
    // from ptsname, so a failure in any of the three closes the master and leaves the object
    // invalid.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || !ptsname(master_)) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(ptsname(master_));
    // The master side passes bytes through untouched.
    termios raw{};
    if (tcgetattr(master_, &raw) == 0) {
        // Raw mode turns off echo, line buffering and CR/LF translation, so the bytes collected
        // are exactly the bytes the tool wrote.
        cfmakeraw(&raw);
        tcsetattr(master_, TCSANOW, &raw);
    }
    // Started last, once master_ holds a working descriptor, because the loop reads master_
    // without a lock.
    reader_ = std::thread([this] { readLoop(); });
}

PseudoTerminal::~PseudoTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) ::close(master_);
}

void PseudoTerminal::readLoop() {
    char buffer[512];
    // stop_ is checked on every pass, and the 5 ms poll timeout limits how long the destructor's
    // join can wait.
    while (!stop_) {
        pollfd fd{master_, POLLIN, 0};
        // Zero is a timeout and a negative value is an error; both simply poll again.
        if (poll(&fd, 1, 5) <= 0) continue;
        if (!(fd.revents & POLLIN)) {
            // No slave open yet, or it was closed: nothing to read, try again shortly.
            usleep(1000);
            continue;
        }
        ssize_t count = ::read(master_, buffer, sizeof buffer);
        // One timestamp is taken per read, so all bytes from the same read share the same arrival
        // time.
        auto now = std::chrono::steady_clock::now();
        if (count <= 0) {
            usleep(1000);
            continue;
        }
        // The lock is held only while appending, so the readers wait for at most one buffer of 512
        // bytes.
        std::lock_guard lock(mutex_);
        for (ssize_t i = 0; i < count; ++i)
            arrivals_.append({buffer[i], now});
    }
}

QByteArray PseudoTerminal::bytes() const {
    std::lock_guard lock(mutex_);
    QByteArray all;
    for (const Arrival& arrival : arrivals_)
        all.append(arrival.byte);
    return all;
}

QList<PseudoTerminal::Arrival> PseudoTerminal::arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
}

void PseudoTerminal::clear() {
    std::lock_guard lock(mutex_);
    arrivals_.clear();
}

// Checks the count every 2 ms until the deadline, then once more after it, so a timeoutMs of 0
// still makes one check. A count of 0 or less is always met.
bool PseudoTerminal::waitForBytes(qsizetype count, int timeoutMs) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (arrivals_.size() >= count) return true;
        }
        usleep(2000);
    }
    std::lock_guard lock(mutex_);
    return arrivals_.size() >= count;
}
