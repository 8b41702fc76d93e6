// The first three bytes choose the cut's find character, start and length; the rest is what
// the indicator sent, one character per byte as the serial link delivers it.
#include "scale/WeightFrame.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int find = data[0];
    const int startFrom = static_cast<int8_t>(data[1]);
    const int take = static_cast<int8_t>(data[2]);
    const QString received =
        QString::fromLatin1(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    const QString cut = WeightFrame::cut(received, find, startFrom, take);
    if (cut.size() > qMax(take, 0)) abort();
    const QString trimmed = WeightFrame::trimBlanks(cut);
    if (trimmed.size() > cut.size()) abort();
    WeightFrame::passesBlockingCheck(cut);
    if (const auto caption = WeightFrame::liveCaption(cut)) {
        for (QChar c : *caption)
            if (!c.isDigit()) abort();
    }
    return 0;
}
