#pragma once

#include <QString>

// The company and product codes that stand for no list entry: none given (name ".") and a
// typed name that is not in the list. Both carry "." in the company's three tax fields.
namespace ReservedCodes {
inline const QString kNoneGiven = QStringLiteral("999999999");
inline const QString kTypedName = QStringLiteral("999999998");
inline const QString kNoName = QStringLiteral(".");

struct Entry {
    QString code;
    QString name;
};

// What a save stores for a company or product: a field switched off in the screen field
// configuration, or left without a code, becomes "none given".
Entry completed(bool fieldShown, const Entry& entered);

// What leaving a name list leaves in the code and name: an entry's key, a typed name that no
// entry has (the typed-name code), or nothing at all.
Entry fromNameList(bool hasKey, const QString& key, const QString& typedText);

bool isSpecial(const QString& code);
} // namespace ReservedCodes
