/*
 * Without --com this does nothing. With --com, any --root is applied first, so the COM entry
 * written and the settings file reported both belong to that data root; a port below 1 throws.
 */
#include "ComPortMapping.h"

#include "platform/DataRoot.h"
#include "platform/SiteSettings.h"

#include <QTextStream>

void mapComPort(const Options& options, const QString& device) {
    if (!options.has(QStringLiteral("com"))) return;
    if (options.has(QStringLiteral("root")))
        DataRoot::setPath(options.text(QStringLiteral("root")));
    const int port = options.number(QStringLiteral("com"), 0);
    if (port < 1) throw std::invalid_argument("--com needs a port number from 1");
    SiteSettings::setComPortDevice(port, device);
    QTextStream(stderr) << "tarti-sim: COM" << port << " of " << DataRoot::settingsFile()
                        << " is now " << device << Qt::endl;
}
