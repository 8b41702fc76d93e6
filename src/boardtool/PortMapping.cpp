/*
 * Turns a list entry "Com Port N" into a device path. pattern() chooses the pattern: the
 * environment variable first, then the settings file, then the platform default. devicePath() then
 * puts the port number into that pattern.
 */
#include "PortMapping.h"

#include "ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace PortMapping {

namespace {
const QString Section = QStringLiteral("SeriPort");
const QString Key = QStringLiteral("Aygit");
const char* EnvironmentVariable = "KORALIN_PORT_PATTERN";
} // namespace

QString defaultPattern() {
#ifdef Q_OS_WIN
    return QStringLiteral("COM{N}");
#else
    return QStringLiteral("/dev/ttyS{N-1}");
#endif
}

QString pattern(const ProfileFile& file) {
    QString fromEnvironment = qEnvironmentVariable(EnvironmentVariable);
    // An empty variable counts as unset and falls through to the file.
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    QString fromFile = file.value(Section, Key);
    return fromFile.isEmpty() ? defaultPattern() : fromFile;
}

QString devicePath(const QString& pattern, int comPort) {
    QString path = pattern;
    // For example, "/dev/ttyS{N-1}" with port 3 gives "/dev/ttyS2", and "COM{N}" gives "COM3".
    path.replace(u"{N-1}"_s, QString::number(comPort - 1));
    path.replace(u"{N}"_s, QString::number(comPort));
    return path;
}

void addDefaultIfMissing(ProfileFile& file) {
    if (!file.contains(Section, Key)) file.setValue(Section, Key, defaultPattern());
}

} // namespace PortMapping
