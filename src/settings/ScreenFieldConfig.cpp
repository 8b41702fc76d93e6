#include "ScreenFieldConfig.h"

#include "data/Names.h"
#include "data/TDM.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/Messages.h"

#include <QVariant>
#include <QWidget>

namespace ScreenFieldConfig {
namespace {
const QString kCompany = QStringLiteral("Firma");
const QString kProduct = QStringLiteral("Mamul");
const QString kSaved = QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!");

} // namespace

void applyEntryStyle(EntryStyle style) {
    FieldLayout::instance().announceStyle(style);
}

void applyFieldFlags(const QMap<QString, int>& flags, EntryStyle style) {
    FieldLayout::instance().announceFlags(flags, style);
}

void applyTexts(const QMap<QString, QString>& texts) {
    // The field groups and every other label, check box and column heading follow the texts
    // on their own screens.
    FieldTexts::instance().announce(texts);
}

void applyAtStartup(TDM& dm) {
    const EntryStyle style = storedEntryStyle(dm);
    applyEntryStyle(style);
    applyFieldFlags(storedFlags(dm), style);
    applyTexts(storedTexts(dm));
}

void saveFieldFlags(TDM& dm, const QMap<QString, bool>& checked, QWidget* parent) {
    dm.dataset(Ds::TartiEkran).writeSingleRow([&](Dataset& row) {
        for (const QString& flag : entryOrder())
            if (checked.contains(flag)) row.setValue(flag, checked.value(flag) ? 1 : 0);
    });
    Messages::info(kSaved, parent);
    applyFieldFlags(storedFlags(dm), storedEntryStyle(dm));
}

void saveTexts(TDM& dm, const QMap<QString, QString>& typed, QWidget* parent) {
    QMap<QString, QString> stored;
    for (const QString& field : textFields()) {
        const QString text = typed.value(field).trimmed();
        if (!text.isEmpty()) stored.insert(field, text);
    }
    dm.dataset(Ds::TartiEkran2).writeSingleRow([&](Dataset& row) {
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            row.setValue(it.key(), it.value());
    });
    // The screens show the new texts only once they are stored.
    applyTexts(stored);
    Messages::info(kSaved, parent);
}

EntryStyle saveEntryStyle(TDM& dm, EntryStyle chosen, QWidget* parent) {
    const QMap<QString, int> flags = storedFlags(dm);
    const int company = flags.value(kCompany);
    const int product = flags.value(kProduct);
    if (company == 0 && product == 0) return storedEntryStyle(dm);
    const EntryStyle style = chosen == EntryStyle::ByCode ? EntryStyle::ByCode : EntryStyle::ByName;
    dm.dataset(Ds::KodTarti).writeSingleRow([&](Dataset& row) {
        row.setValue(QStringLiteral("No"), int(style));
    });
    // The new style for both, then the flags hide again whichever of the two is switched off.
    applyEntryStyle(style);
    applyFieldFlags(flags, style);
    Messages::info(kSaved, parent);
    return style;
}

} // namespace ScreenFieldConfig
