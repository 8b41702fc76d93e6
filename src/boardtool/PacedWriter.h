#pragma once

#include "BoardFrame.h"

#include <functional>

class QIODevice;

// Writes a framed stream to the board link one character at a time and pauses where the
// stream says, so the board keeps up. The pause is injectable: the window keeps repainting
// while it waits, tests can record the pauses instead of sleeping.
class PacedWriter {
public:
    using Sleep = std::function<void(int ms)>;
    // After each character: the page it belongs to, characters of that page written, its size.
    using Progress = std::function<void(int page, int done, int total)>;

    explicit PacedWriter(Sleep sleep = threadSleep);
    void onProgress(Progress progress) { progress_ = std::move(progress); }

    // Stops at the first failed write, with the device's reason.
    bool write(const BoardFrame::Framed& framed, QIODevice& port, QString* error = nullptr);

    static void threadSleep(int ms);

private:
    Sleep sleep_;
    Progress progress_;
};
