/*
 * Reads and writes site settings in the INI file at DataRoot::settingsFile(). Each call opens its
 * own QSettings on that file, and a per-key default applies when the file holds no value for the
 * key. serviceKey is the only getter that writes.
 */
#include "SiteSettings.h"

#include "DataRoot.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSettings>

namespace SiteSettings {
QString value(const QString& key, const QString& fallback) {
    QSettings file(DataRoot::settingsFile(), QSettings::IniFormat);
    // Returns the stored value as text, or `fallback` when the key is absent.
    return file.value(key, fallback).toString();
}

void setValue(const QString& key, const QString& value) {
    QSettings file(DataRoot::settingsFile(), QSettings::IniFormat);
    // QSettings writes the change to the file when the object goes out of scope.
    file.setValue(key, value);
}

QString databasePassword() {
    return value(QStringLiteral("database/password"), "m318264M");
}

QString comPortDevice(int portNumber) {
    const QString own = value(QStringLiteral("serial/COM%1").arg(portNumber), QString());
    // A per-port entry wins over the template.
    if (!own.isEmpty()) return own;
#ifdef Q_OS_WIN
    const QString pattern = value(QStringLiteral("serial/device"), QStringLiteral("COM{n}"));
#else
    const QString pattern =
        value(QStringLiteral("serial/device"), QStringLiteral("/dev/ttyS{n-1}"));
#endif
    QString device = pattern;
    // Example: port 3 with the Linux default template gives /dev/ttyS2; with the Windows default
    // it gives COM3.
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
    // absoluteFilePath resolves a relative name against the data root and leaves an absolute path
    // as it is; an empty setting stays empty.
    return file.isEmpty() ? file : QDir(DataRoot::path()).absoluteFilePath(file);
}

bool cardSystemMenu() {
    QSettings file(DataRoot::settingsFile(), QSettings::IniFormat);
    // Read as a boolean directly, since value() would turn it into text.
    return file.value(QStringLiteral("cards/menu"), false).toBool();
}

QString serviceKey() {
    const QString key = QStringLiteral("service/key");
    QString stored = value(key, QString());
    if (stored.isEmpty()) {
        quint32 words[8];
        // Eight 32-bit words from the system generator, that is 32 bytes, written as 64 hex
        // characters.
        QRandomGenerator::system()->fillRange(words);
        stored = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
        // Stored at once, so every later call returns the same key.
        setValue(key, stored);
    }
    return stored;
}

QString manualCorrectionCode() {
    return value(QStringLiteral("service/manualCorrectionCode"), QStringLiteral("57306419"));
}

QString weighingSourceCode() {
    return value(QStringLiteral("service/weighingSourceCode"), QStringLiteral("68417520"));
}

QString archiveTransferCode() {
    return value(QStringLiteral("service/archiveTransferCode"), QStringLiteral("79528631"));
}
} // namespace SiteSettings
