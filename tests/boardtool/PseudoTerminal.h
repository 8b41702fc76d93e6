#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// A real pseudo-terminal standing in for the board: the tool opens the slave side as its
// serial port, and a reader thread takes every byte off the master side with the time it
// arrived.
class PseudoTerminal {
public:
    struct Arrival {
        char byte;
        std::chrono::steady_clock::time_point at;
    };

    PseudoTerminal();
    ~PseudoTerminal();

    bool isValid() const { return master_ >= 0; }
    const QString& slavePath() const { return slavePath_; }

    QByteArray bytes() const;
    QList<Arrival> arrivals() const;
    void clear();
    // Waits up to timeoutMs for at least count bytes.
    bool waitForBytes(qsizetype count, int timeoutMs) const;

private:
    void readLoop();

    int master_ = -1;
    QString slavePath_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QList<Arrival> arrivals_;
    std::thread reader_;
};
