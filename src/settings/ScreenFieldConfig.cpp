#include "ScreenFieldConfig.h"

#include "data/Names.h"
#include "data/TDM.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/Messages.h"
#include "weighing/EntryFields.h"

#include <QVariant>
#include <QWidget>

namespace ScreenFieldConfig {
namespace {
const QString kCompany = QStringLiteral("Firma");
const QString kProduct = QStringLiteral("Mamul");
const QString kSaved = QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!");

} // namespace

QList<EntryFields*> allGroups() {
    return EntryFields::all();
}

void applyEntryStyle(EntryStyle style, const QList<EntryFields*>& where) {
    for (EntryFields* group : where)
        group->applyEntryStyle(style);
}

void applyFieldFlags(const QMap<QString, int>& flags, EntryStyle style,
                     const QList<EntryFields*>& where) {
    for (const QString& flag : flagOrder()) {
        if (!flags.contains(flag)) continue;
        for (EntryFields* group : where)
            group->applyFlag(flag, flags.value(flag), style);
    }
}

void applyTexts(const QMap<QString, QString>& texts, const QList<EntryFields*>& where) {
    for (const QString& textField : textFields()) {
        if (!texts.contains(textField)) continue;
        for (EntryFields* group : where)
            group->applyCaptionText(textField, texts.value(textField));
    }
    // Every other label, check box and column heading follows the texts on its own screen.
    FieldTexts::instance().announce(texts);
}

void applyAtStartup(TDM& dm) {
    const EntryStyle style = storedEntryStyle(dm);
    applyEntryStyle(style);
    applyFieldFlags(storedFlags(dm), style);
    applyTexts(storedTexts(dm));
}

void saveFieldFlags(TDM& dm, const QMap<QString, bool>& checked, QWidget* parent,
                    const QList<EntryFields*>& where) {
    dm.dataset(Ds::TartiEkran).writeSingleRow([&](Dataset& row) {
        for (const QString& flag : entryOrder())
            if (checked.contains(flag)) row.setValue(flag, checked.value(flag) ? 1 : 0);
    });
    Messages::info(kSaved, parent);
    applyFieldFlags(storedFlags(dm), storedEntryStyle(dm), where);
}

void saveTexts(TDM& dm, const QMap<QString, QString>& typed, QWidget* parent,
               const QList<EntryFields*>& where) {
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
    applyTexts(stored, where);
    Messages::info(kSaved, parent);
}

EntryStyle saveEntryStyle(TDM& dm, EntryStyle chosen, QWidget* parent,
                          const QList<EntryFields*>& where) {
    const QMap<QString, int> flags = storedFlags(dm);
    const int company = flags.value(kCompany);
    const int product = flags.value(kProduct);
    if (company == 0 && product == 0) return storedEntryStyle(dm);
    const bool byCode = chosen == EntryStyle::ByCode;
    dm.dataset(Ds::KodTarti).writeSingleRow([&](Dataset& row) {
        row.setValue(QStringLiteral("No"), byCode ? 1 : 2);
    });
    for (EntryFields* group : where) {
        if (company == 1) group->showCompanyStyle(true, byCode);
        if (product == 1) group->showCompanyStyle(false, byCode);
    }
    Messages::info(kSaved, parent);
    return byCode ? EntryStyle::ByCode : EntryStyle::ByName;
}

} // namespace ScreenFieldConfig
