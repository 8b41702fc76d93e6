// What a card reader sends is cut by the site's settings row; the first three bytes choose
// the row's find character, start and length, the rest is the message.
#include "scale/CardReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    SerialLinkSettings settings;
    settings.find = data[0];
    settings.startFrom = static_cast<int8_t>(data[1]);
    settings.take = static_cast<int8_t>(data[2]);
    const QString message =
        QString::fromLatin1(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const QString id = CardReader::cutId(message, settings);
    if (id.size() > qMax(settings.take, 0) || id.size() > message.size()) abort();
    return 0;
}
