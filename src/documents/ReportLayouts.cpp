/*
 * Builds a report template from the carried text named "builtin/<reportObject>.fr3", and throws
 * PlatformError when that text is empty or absent.
 */
#include "ReportLayouts.h"

#include "data/DefaultTemplates.h"
#include "platform/Errors.h"

namespace documents {

report::ReportTemplate builtInLayout(const QString& reportObject) {
    const QString name = QStringLiteral("builtin/%1.fr3").arg(reportObject);
    const QString text = carriedTemplate(name);
    if (text.isEmpty())
        throw PlatformError(QStringLiteral("Yerleşik rapor düzeni yok: %1").arg(reportObject));
    return report::ReportTemplate::parse(text, name);
}

} // namespace documents
