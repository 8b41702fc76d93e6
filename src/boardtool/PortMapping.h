#pragma once

#include <QString>

class ProfileFile;

// How "Com Port N" of the list becomes a device. The pattern is a setting, because sites
// differ (built-in ports, USB adapters, Windows names):
// - the environment variable KORALIN_PORT_PATTERN, when set, wins;
// - else the key "Aygit" of the section "SeriPort" in the settings file, a section the
//   earlier Windows tool never reads;
// - else /dev/ttyS{N-1} on Linux and COM{N} on Windows.
// "{N}" stands for the port number and "{N-1}" for the number less one; a pattern without
// either names one fixed device.
namespace PortMapping {

QString defaultPattern();
QString pattern(const ProfileFile& file);
QString devicePath(const QString& pattern, int comPort);
// Writes the default pattern into the file when it has none, so an installer finds the line
// to change.
void addDefaultIfMissing(ProfileFile& file);

} // namespace PortMapping
