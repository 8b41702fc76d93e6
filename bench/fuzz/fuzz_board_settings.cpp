// The board tool's settings file is shared with an older tool and edited by hand.
#include "BoardSettings.h"
#include "ProfileFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProfileFile file(QStringLiteral("/nonexistent/fuzz.ini"));
    file.read(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const BoardSettings settings = BoardSettings::read(file);
    if (settings.comPort < 1 || settings.comPort > 9) abort();
    if (settings.widthIndex < 0 || settings.widthIndex > 1) abort();
    for (const QString& page : settings.pages)
        if (page.size() >= BoardSettings::ReadBuffer) abort();
    ProfileFile copy(QStringLiteral("/nonexistent/fuzz.ini"));
    BoardSettings::writeComPort(copy, QStringLiteral("3"));
    settings.writeAfterSend(copy);
    // A line break inside a page cannot live in a line of the file: it is written as a blank.
    auto expected = settings.pages;
    for (QString& page : expected)
        page.replace(u'\r', u' ').replace(u'\n', u' ');
    const BoardSettings again = BoardSettings::read(copy);
    if (again.comPort != 3 || again.pages != expected) abort();
    return 0;
}
