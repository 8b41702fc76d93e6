/*
 * Works out the folder a site keeps its files in, and the data, report and settings paths under
 * it. A root set by setPath wins; otherwise a per-platform default is used, and ensureFolders
 * creates the two subfolders.
 */
#include "DataRoot.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// A function-local static holds the root given to setPath; while it is empty, no override is in
// force.
QString& current() {
    static QString root;
    return root;
}

QString defaultRoot() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:/tavlanix");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tavlanix");
#endif
}
} // namespace

namespace DataRoot {
QString path() {
    // With no override the default is computed again on each call, so every derived path follows
    // it.
    return current().isEmpty() ? defaultRoot() : current();
}
void setPath(const QString& root) {
    // A relative root is resolved against the working directory at the time of this call, so a
    // later change of directory does not move it.
    current() = QDir(root).absolutePath();
}
QString dataDir() {
    return path() + QStringLiteral("/data");
}
QString reportDir() {
    return path() + QStringLiteral("/rapor");
}
QString settingsFile() {
    return path() + QStringLiteral("/tarti.ini");
}

bool ensureFolders(QString* error) {
    for (const QString& dir : {dataDir(), reportDir()}) {
        // mkpath also creates missing parents and succeeds when the folder already exists, so only
        // a write failure stops the loop.
        if (!QDir().mkpath(dir)) {
            if (error) *error = QStringLiteral("Klasör oluşturulamadı: %1").arg(dir);
            return false;
        }
    }
    return true;
}
} // namespace DataRoot
