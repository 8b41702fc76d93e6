/*
 * Carries the report templates as Qt resources under ":/documents/templates/" and writes those
 * missing into the report folder. carriedTemplateNames lists which to install, carriedTemplate
 * reads one from the resources, and installDefaultTemplates writes it.
 */
#include "DefaultTemplates.h"

#include "platform/DataRoot.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

// The resources live in this library; a static library needs them registered by hand.
static void initTemplateResources() {
    // Registers the resource file's name, which must match the library's resource name.
    Q_INIT_RESOURCE(documents_templates);
}

namespace documents {

const QStringList& carriedTemplateNames() {
    static const QStringList names{
        QLatin1String(kTicketTemplate),          QLatin1String(kWaybillTemplate),
        QStringLiteral("FrmRprDetayliYed.fr3"),  QStringLiteral("FrmRprDetayliYedSaatOr.fr3"),
        QStringLiteral("FrmRprDetayliYed2.fr3"), QStringLiteral("FrmRprDetayliYedSaatOr2.fr3"),
        QStringLiteral("FrmRprGunluk.fr3"),      QStringLiteral("FrmRprAylik.fr3")};
    return names;
}

QString ticketTemplatePath() {
    return QDir(DataRoot::reportDir()).filePath(QLatin1String(kTicketTemplate));
}

QString waybillTemplatePath() {
    return QDir(DataRoot::reportDir()).filePath(QLatin1String(kWaybillTemplate));
}

QString carriedTemplate(const QString& fileName) {
    initTemplateResources();
    QFile file(QStringLiteral(":/documents/templates/") + fileName);
    // A name with no resource gives an empty string.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QStringList installDefaultTemplates(const QString& reportDir) {
    QStringList written;
    if (!QDir().mkpath(reportDir))
        throw PlatformError(QStringLiteral("Rapor klasörü oluşturulamadı: %1").arg(reportDir));
    for (const QString& name : carriedTemplateNames()) {
        const QString path = QDir(reportDir).filePath(name);
        // An existing file is kept, so a template changed at the site is never overwritten.
        if (QFile::exists(path)) continue;
        // Written, not copied: a copy of a resource would be read-only for the designer.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(carriedTemplate(name).toUtf8()) < 0 ||
            !file.commit())
            throw PlatformError(
                QStringLiteral("Rapor şablonu yazılamadı: %1 (%2)").arg(path, file.errorString()));
        // Only newly written paths are returned; an empty list means every template was already
        // there.
        written << path;
    }
    return written;
}

} // namespace documents
