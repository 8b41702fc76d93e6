#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset;

// A value that must belong to one row only (a company's code, a card's id): the look-up of
// another row holding it, and the post that checks again inside its transaction, since
// another station may have stored the same value since the first check.
namespace UniqueKey {

// `shownField` of the first row of `list`'s table, other than its current row, whose
// `keyField` equals `key`; nothing when no other row holds it.
std::optional<QVariant> otherHolder(const Dataset& list, const QString& keyField,
                                    const QVariant& key, const QString& shownField);

// Posts the pending new or changed row of `list` in one transaction, unless `check`, run
// inside it, refuses; the refusal is returned and the row stays pending. Stations sharing a
// server take turns from the check to the commit; a single file is written by one station at
// a time anyway. Errors of the database travel on, with the row still pending.
std::optional<QString> postChecked(Dataset& list,
                                   const std::function<std::optional<QString>()>& check);

} // namespace UniqueKey
