/*
 * Pure mapping rules for the reserved company and product codes, with no database access.
 */
#include "ReservedCodes.h"

namespace ReservedCodes {

Entry completed(bool fieldShown, const Entry& entered) {
    // A whitespace-only code counts as missing, and the typed name is then replaced by "." as
    // well.
    if (!fieldShown || entered.code.trimmed().isEmpty()) return {kNoneGiven, kNoName};
    return entered;
}

Entry fromNameList(bool hasKey, const QString& key, const QString& typedText) {
    if (hasKey) return {key, QString()};
    // With no key and no text, both strings of the result are null.
    if (typedText.isEmpty()) return {};
    return {kTypedName, typedText};
}

bool isSpecial(const QString& code) {
    const QString trimmed = code.trimmed();
    return trimmed == kNoneGiven || trimmed == kTypedName;
}

} // namespace ReservedCodes
