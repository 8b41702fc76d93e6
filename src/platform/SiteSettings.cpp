#include "SiteSettings.h"

#include "DataRoot.h"

#include <QDir>
#include <QSettings>

namespace SiteSettings {
QString value(const QString& key, const QString& fallback) {
    QSettings file(DataRoot::settingsFile(), QSettings::IniFormat);
    return file.value(key, fallback).toString();
}

void setValue(const QString& key, const QString& value) {
    QSettings file(DataRoot::settingsFile(), QSettings::IniFormat);
    file.setValue(key, value);
}

QString databasePassword() {
    return value(QStringLiteral("database/password"), "m318264M");
}

QString comPortDevice(int portNumber) {
    const QString own = value(QStringLiteral("serial/COM%1").arg(portNumber), QString());
    if (!own.isEmpty()) return own;
#ifdef Q_OS_WIN
    const QString pattern = value(QStringLiteral("serial/device"), QStringLiteral("COM{n}"));
#else
    const QString pattern =
        value(QStringLiteral("serial/device"), QStringLiteral("/dev/ttyS{n-1}"));
#endif
    QString device = pattern;
    device.replace(QStringLiteral("{n-1}"), QString::number(portNumber - 1));
    device.replace(QStringLiteral("{n}"), QString::number(portNumber));
    return device;
}

void setComPortDevice(int portNumber, const QString& device) {
    setValue(QStringLiteral("serial/COM%1").arg(portNumber), device);
}

QString rawPrinterPort() {
#ifdef Q_OS_WIN
    return value(QStringLiteral("printer/rawPort"), QStringLiteral("LPT1"));
#else
    return value(QStringLiteral("printer/rawPort"), QStringLiteral("/dev/lp0"));
#endif
}

QString operatorGuide() {
    const QString file = value(QStringLiteral("help/guide"), QString());
    return file.isEmpty() ? file : QDir(DataRoot::path()).absoluteFilePath(file);
}
bool cardSystemMenu() {
    QSettings file(DataRoot::settingsFile(), QSettings::IniFormat);
    return file.value(QStringLiteral("cards/menu"), false).toBool();
}
} // namespace SiteSettings
