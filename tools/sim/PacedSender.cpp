/*
 * Runs a worker thread that writes bytes to a SimLine at the pace of one character time each,
 * taking queued one-off messages before frames from the callback. start launches the worker, stop
 * clears the running flag and joins it, and the destructor calls stop. The caller's thread and the
 * worker share the mutex-guarded queue and the atomic running flag.
 */
#include "PacedSender.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kMinBurstGap = std::chrono::milliseconds(1);
constexpr auto kIdlePoll = std::chrono::milliseconds(5);
} // namespace

PacedSender::PacedSender(SimLine& target, const SimLine::LineSettings& settings,
                         std::function<QByteArray()> nextFrame)
    : line(target), frames(std::move(nextFrame)),
      charTimeNs(1000000000LL * settings.bitsPerChar() / settings.baud) {}

PacedSender::~PacedSender() {
    stop();
}

void PacedSender::queue(const QByteArray& bytes) {
    std::lock_guard guard(lock);
    queued.push_back(bytes);
}

void PacedSender::start() {
    // exchange turns a second start into a no-op, and stop returns early unless running was set,
    // so join is reached only after a thread was started.
    if (running.exchange(true)) return;
    worker = std::thread([this] { run(); });
}

void PacedSender::stop() {
    if (!running.exchange(false)) return;
    worker.join();
}

QByteArray PacedSender::nextChunk() {
    {
        std::lock_guard guard(lock);
        if (!queued.empty()) {
            QByteArray bytes = queued.front();
            queued.pop_front();
            return bytes;
        }
    }
    return frames ? frames() : QByteArray();
}

void PacedSender::run() {
    const auto charTime = std::chrono::nanoseconds(charTimeNs);
    QByteArray pending;
    qsizetype sent = 0;
    auto nextDue = Clock::now(); // when the next character leaves the UART
    while (running) {
        if (sent >= pending.size()) {
            pending = nextChunk();
            sent = 0;
            if (pending.isEmpty()) {
                std::this_thread::sleep_for(kIdlePoll);
                nextDue = Clock::now();
                continue;
            }
        }
        const auto now = Clock::now();
        // After a long stall, such as the idle poll or a slow write, the deadline is reset instead
        // of sending the whole backlog at once.
        if (nextDue < now - 10 * charTime) nextDue = now; // fell behind: do not burst
        if (nextDue > now) {
            std::this_thread::sleep_until(std::max(nextDue, now + kMinBurstGap));
            continue;
        }
        // Every character whose time has come goes out in one write.
        const auto late = Clock::now() - nextDue;
        // Example: at 1041666 ns per character, 3.5 ms late gives 1 + 3 = 4 characters, capped by
        // what is left of the current chunk.
        const qsizetype due = std::min<qsizetype>(pending.size() - sent, 1 + late / charTime);
        line.writeSome(pending.constData() + sent, static_cast<int>(due));
        sent += due; // characters the line could not take are lost, as on a real wire
        nextDue += due * charTime;
    }
}
