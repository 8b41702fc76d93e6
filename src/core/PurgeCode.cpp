/*
 * Derives the purge code for a moment from the site's service key; a typed code matches only that
 * exact text.
 */
#include "PurgeCode.h"

#include "ServiceCode.h"
#include "platform/SiteSettings.h"

namespace PurgeCode {
QString at(const QDateTime& when) {
    return ServiceCode::derived(SiteSettings::serviceKey().toUtf8(), QString(), when);
}

bool matches(const QString& typed, const QDateTime& when) {
    return typed == at(when);
}
} // namespace PurgeCode
