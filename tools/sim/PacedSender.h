#pragma once

#include "SimLine.h"

#include <QByteArray>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Sends characters at the speed of the line, as a device's UART would: one character every
// (bits per character / baud) seconds, written in small bursts (at most one write per
// millisecond) to keep the simulator light at high speeds.
class PacedSender {
public:
    // `nextFrame` gives the next message of a device that sends without pause (an indicator);
    // without it the sender only sends what is queued.
    PacedSender(SimLine& line, const SimLine::LineSettings& settings,
                std::function<QByteArray()> nextFrame = {});
    ~PacedSender();
    PacedSender(const PacedSender&) = delete;
    PacedSender& operator=(const PacedSender&) = delete;

    // Sent once, after the message under way.
    void queue(const QByteArray& bytes);
    void start();
    void stop();
    double charMicros() const { return charTimeNs / 1000.0; }

private:
    void run();
    QByteArray nextChunk();

    SimLine& line;
    std::function<QByteArray()> frames;
    long long charTimeNs;
    std::mutex lock;
    std::deque<QByteArray> queued;
    std::atomic<bool> running{false};
    std::thread worker;
};
