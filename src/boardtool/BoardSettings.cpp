/*
 * Maps BoardSettings to and from the sections and keys of the profile file. read fetches each
 * value with the fixed buffer size and keeps numbers inside their allowed ranges, using defaults
 * otherwise. writeAfterSend stores what a send changes. The COM port is written on its own, by
 * writeComPort.
 */
#include "BoardSettings.h"

#include "ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

#include <QDir>

namespace {

const QString PagesSection = QStringLiteral("Sayfalar");
const QString BoldSection = QStringLiteral("KalnHarf");
const QString SpeedSection = QStringLiteral("YazıHızı");
const QString WidthSection = QStringLiteral("KarakterSys");
const QString PortSection = QStringLiteral("MSCOM");
const QString ClockSection = QStringLiteral("Saat-trh");

QString pageKey(int index) {
    return QStringLiteral("Sayfa%1").arg(index);
}
QString boldKey(int index) {
    return QStringLiteral("Syfa%1").arg(index);
}

QString readValue(const ProfileFile& file, const QString& section, const QString& key) {
    return file.value(section, key, BoardSettings::ReadBuffer);
}

// A stored number, or the fallback when it is missing or outside first..last (the list
// selection it feeds would otherwise fail).
int numberIn(const QString& text, int first, int last, int fallback) {
    bool ok = false;
    // Surrounding spaces are allowed. For example, " 2 " with range 1..2 gives 2, while "3" or "x"
    // gives the fallback.
    int value = text.trimmed().toInt(&ok);
    return ok && value >= first && value <= last ? value : fallback;
}

} // namespace

BoardSettings BoardSettings::read(const ProfileFile& file) {
    BoardSettings settings;
    for (int i = 0; i < PageCount; ++i) {
        settings.pages[i] = readValue(file, PagesSection, pageKey(i));
        // Bold is on only for a stored 1. Any other value, such as 2 or text, reads as off.
        settings.bold[i] = numberIn(readValue(file, BoldSection, boldKey(i)), 0, 1, 0) == 1;
    }
    // Speed is kept as text but checked as a number: "2" stays "2", and "5" or a missing value
    // becomes "1".
    settings.speed = QString::number(numberIn(readValue(file, SpeedSection, u"Hız"_s), 1, 2, 1));
    settings.widthIndex = numberIn(readValue(file, WidthSection, u"SYS"_s), 0, 1, 0);
    settings.comPort = numberIn(readValue(file, PortSection, u"comport"_s), 1, 9, 1);
    // Any stored mode other than 1 shows the clock after all pages; missing means 1.
    QString clock = readValue(file, ClockSection, u"sirasi"_s);
    // numberIn(clock, 1, 1, 0) is 1 only for a stored 1. So "1" gives mode 1, "2" or "x" gives
    // mode 2, and an empty value gives mode 1.
    settings.clockMode = clock.isEmpty() || numberIn(clock, 1, 1, 0) == 1 ? 1 : 2;
    return settings;
}

// The COM port is not written here; writeComPort stores it when a port is chosen.
void BoardSettings::writeAfterSend(ProfileFile& file) const {
    for (int i = 0; i < PageCount; ++i)
        file.setValue(PagesSection, pageKey(i), pages[i]);
    file.setValue(ClockSection, u"sirasi"_s, QString::number(clockMode));
    file.setValue(SpeedSection, u"Hız"_s, speed);
    file.setValue(WidthSection, u"SYS"_s, QString::number(widthIndex));
    // Bold flags are written as "1" or "0", the only form that read turns into true for "1".
    for (int i = 0; i < PageCount; ++i)
        file.setValue(BoldSection, boldKey(i), bold[i] ? u"1"_s : u"0"_s);
}

void BoardSettings::writeComPort(ProfileFile& file, const QString& portText) {
    file.setValue(PortSection, u"comport"_s, portText);
}

QString BoardSettings::fileName() {
    return QStringLiteral("Pano Kayıtları.ini");
}

QString BoardSettings::defaultPath() {
    // Resolved against the current directory at call time, so changing the working directory
    // changes which file is used.
    return QDir::current().filePath(fileName());
}
