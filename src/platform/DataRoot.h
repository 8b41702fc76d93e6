#pragma once

#include <QString>

// Where a site keeps its databases (<root>/data), report templates (<root>/rapor) and its
// settings file (<root>/tarti.ini). C:\tavlanix on Windows, a per-user folder elsewhere;
// `--root DIR` overrides it.
namespace DataRoot {
QString path();
void setPath(const QString& root);
QString dataDir();
QString reportDir();
QString settingsFile();
// Creates the folders if missing; false when the root cannot be written.
bool ensureFolders(QString* error = nullptr);
} // namespace DataRoot
