/*
 * Reads the stored screen field configuration from three tables, and keeps the field orders and
 * the layout announcer as function-local statics built once on first use. Each reader looks only
 * at its table's current row and falls back on defaults (0, empty text or style None) when the
 * table has no rows.
 */
#include "FieldSettings.h"

#include "data/Names.h"
#include "data/TDM.h"

FieldLayout& FieldLayout::instance() {
    static FieldLayout layout;
    return layout;
}

namespace FieldSettings {

// The same nine flags as entryOrder, in another order; storedFlags reads the table in this one.
const QStringList& flagOrder() {
    static const QStringList order = {
        QStringLiteral("Firma"),    QStringLiteral("Mamul"), QStringLiteral("IrsaliyeNo"),
        QStringLiteral("AracTipi"), QStringLiteral("Sofor"), QStringLiteral("SevkYeri"),
        QStringLiteral("GC"),       QStringLiteral("Ucret"), QStringLiteral("Operator")};
    return order;
}

const QStringList& entryOrder() {
    static const QStringList order = {
        QStringLiteral("Firma"),    QStringLiteral("Mamul"),    QStringLiteral("Sofor"),
        QStringLiteral("SevkYeri"), QStringLiteral("AracTipi"), QStringLiteral("IrsaliyeNo"),
        QStringLiteral("Ucret"),    QStringLiteral("GC"),       QStringLiteral("Operator")};
    return order;
}

const QStringList& textFields() {
    static const QStringList fields = {QStringLiteral("Sofor"),     QStringLiteral("SevkYeri"),
                                       QStringLiteral("AracTipi"),  QStringLiteral("SoforB"),
                                       QStringLiteral("SevkYeriB"), QStringLiteral("AracTipiB")};
    return fields;
}

EntryStyle storedEntryStyle(TDM& dm) {
    Dataset& table = dm.dataset(QStringLiteral("KodTarti"));
    // An empty table counts as 0. Like any number other than 1 or 2, it gives None, while a stored
    // 2, for example, gives ByName.
    const qint64 stored = table.isEmpty() ? 0 : table.integer(QStringLiteral("No"));
    return stored == 1 ? EntryStyle::ByCode : stored == 2 ? EntryStyle::ByName : EntryStyle::None;
}

QMap<QString, int> storedFlags(TDM& dm) {
    Dataset& table = dm.dataset(QStringLiteral("TartiEkran"));
    QMap<QString, int> flags;
    for (const QString& flag : flagOrder())
        flags.insert(flag, table.isEmpty() ? 0 : int(table.integer(flag)));
    return flags;
}

QMap<QString, QString> storedTexts(TDM& dm) {
    Dataset& table = dm.dataset(QStringLiteral("TartiEkran2"));
    QMap<QString, QString> texts;
    // With no row, each text is an empty string rather than a stored label.
    for (const QString& field : textFields())
        texts.insert(field, table.isEmpty() ? QString() : table.text(field));
    return texts;
}

} // namespace FieldSettings
