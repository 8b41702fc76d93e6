#include "ScreenFieldConfig.h"

#include "data/Names.h"
#include "data/TDM.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/widgets/DBGrid.h"
#include "weighing/EntryFields.h"

#include <QVariant>
#include <QWidget>

namespace ScreenFieldConfig {
namespace {
const QString kCompany = QStringLiteral("Firma");
const QString kProduct = QStringLiteral("Mamul");
const QString kSaved = QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!");

void setCaption(QWidget* control, const QString& text) {
    // Labels and check boxes; a grid takes column headings instead.
    if (!control || qobject_cast<DBGrid*>(control)) return;
    control->setProperty("text", text);
}

QWidget* screenOf(const QString& className, const std::function<QWidget*()>& given) {
    return given ? given() : ScreenRegistry::find(className);
}

} // namespace

QList<EntryFields*> allGroups() {
    return EntryFields::all();
}

const QStringList& flagOrder() {
    static const QStringList order = {kCompany,
                                      kProduct,
                                      QStringLiteral("IrsaliyeNo"),
                                      QStringLiteral("AracTipi"),
                                      QStringLiteral("Sofor"),
                                      QStringLiteral("SevkYeri"),
                                      QStringLiteral("GC"),
                                      QStringLiteral("Ucret"),
                                      QStringLiteral("Operator")};
    return order;
}

const QStringList& entryOrder() {
    static const QStringList order = {kCompany,
                                      kProduct,
                                      QStringLiteral("Sofor"),
                                      QStringLiteral("SevkYeri"),
                                      QStringLiteral("AracTipi"),
                                      QStringLiteral("IrsaliyeNo"),
                                      QStringLiteral("Ucret"),
                                      QStringLiteral("GC"),
                                      QStringLiteral("Operator")};
    return order;
}

const QStringList& textFields() {
    static const QStringList fields = {QStringLiteral("Sofor"),     QStringLiteral("SevkYeri"),
                                       QStringLiteral("AracTipi"),  QStringLiteral("SoforB"),
                                       QStringLiteral("SevkYeriB"), QStringLiteral("AracTipiB")};
    return fields;
}

void applyEntryStyle(int style, const QList<EntryFields*>& where) {
    for (EntryFields* group : where)
        group->applyEntryStyle(style);
}

void applyFieldFlags(const QMap<QString, int>& flags, int style, const QList<EntryFields*>& where) {
    for (const QString& flag : flagOrder()) {
        if (!flags.contains(flag)) continue;
        for (EntryFields* group : where)
            group->applyFlag(flag, flags.value(flag), style);
    }
}

const QList<TextTarget>& extraTargets() {
    static const QList<TextTarget> targets = [] {
        const QString kartTan = QStringLiteral("TFormKartTan");
        const QString main = QStringLiteral("TAnaForm");
        const QString settings = QStringLiteral("TFormGenAyar");
        const QString cardGrid = QStringLiteral("DBGridTarti2");
        QList<TextTarget> list = {
            {QStringLiteral("Sofor"), kartTan, QStringLiteral("LabelSofor")},
            {QStringLiteral("SevkYeri"), kartTan, QStringLiteral("LabelSevkY")},
            {QStringLiteral("SevkYeri"), QStringLiteral("TFrmRapor"), QStringLiteral("Label4")},
            {QStringLiteral("SoforB"), settings, QStringLiteral("CheckBoxSofor")},
            {QStringLiteral("SevkYeriB"), settings, QStringLiteral("CheckBoxSevkY")},
            {QStringLiteral("AracTipiB"), settings, QStringLiteral("CheckBoxAracTipi")},
        };
        // A heading stands over the column of its field, wherever that column is.
        const QList<std::pair<QString, QString>> headings = {
            {QStringLiteral("SoforB"), QStringLiteral("Sofor")},
            {QStringLiteral("SevkYeriB"), QStringLiteral("Sevk Yeri")},
            {QStringLiteral("AracTipiB"), QStringLiteral("Arac Tipi")}};
        for (const auto& [textField, field] : headings) {
            list.append({textField, main, QStringLiteral("DBGrid1Tarti"), field});
            list.append({textField, main, QStringLiteral("DBGridTarti2"), field});
            // The card screens' grids have no vehicle-type column.
            if (field == QLatin1String("Arac Tipi")) continue;
            list.append({textField, QStringLiteral("TFormKartTartiEkr"), cardGrid, field});
            list.append({textField, QStringLiteral("TFormKartTartiEkr2"), cardGrid, field});
        }
        return list;
    }();
    return targets;
}

void applyTexts(const QMap<QString, QString>& texts, const QList<EntryFields*>& where,
                const QList<TextTarget>& extra) {
    for (const QString& textField : textFields()) {
        if (!texts.contains(textField)) continue;
        const QString text = texts.value(textField);
        for (EntryFields* group : where)
            group->applyCaptionText(textField, text);
        for (const TextTarget& target : extra) {
            if (target.textField != textField) continue;
            QWidget* screen = screenOf(target.screenClass, target.screen);
            QWidget* control = screen ? screen->findChild<QWidget*>(target.objectName) : nullptr;
            if (!control) continue;
            if (target.field.isEmpty())
                setCaption(control, text);
            else if (auto* grid = qobject_cast<DBGrid*>(control))
                grid->gridModel().setTitle(target.field, text);
        }
    }
}

int storedEntryStyle(TDM& dm) {
    Dataset& table = dm.dataset(QStringLiteral("KodTarti"));
    return table.isEmpty() ? 0 : int(table.integer(QStringLiteral("No")));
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
    for (const QString& field : textFields())
        texts.insert(field, table.isEmpty() ? QString() : table.text(field));
    return texts;
}

void applyAtStartup(TDM& dm) {
    const int style = storedEntryStyle(dm);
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
    // A hidden field's label and heading cannot be edited on the settings screen.
    if (QWidget* settings = ScreenRegistry::find(QStringLiteral("TFormGenAyar"))) {
        const QList<std::pair<QString, QString>> editors = {
            {QStringLiteral("Sofor"), QStringLiteral("EditLabelSofor")},
            {QStringLiteral("SevkYeri"), QStringLiteral("EditLabelSevkY")},
            {QStringLiteral("AracTipi"), QStringLiteral("EditLabelAracTipi")}};
        for (const auto& [flag, editor] : editors) {
            if (!checked.contains(flag)) continue;
            for (const QString& name : {editor, editor + QLatin1Char('B')})
                if (QWidget* edit = settings->findChild<QWidget*>(name))
                    edit->setEnabled(checked.value(flag));
        }
    }
    Messages::info(kSaved, parent);
    applyFieldFlags(storedFlags(dm), storedEntryStyle(dm), where);
}

void saveTexts(TDM& dm, const QMap<QString, QString>& typed, QWidget* parent,
               const QList<EntryFields*>& where, const QList<TextTarget>& extra) {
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
    applyTexts(stored, where, extra);
    Messages::info(kSaved, parent);
}

int saveEntryStyle(TDM& dm, int chosen, QWidget* parent, const QList<EntryFields*>& where) {
    const QMap<QString, int> flags = storedFlags(dm);
    const int company = flags.value(kCompany);
    const int product = flags.value(kProduct);
    if (company == 0 && product == 0) return storedEntryStyle(dm);
    const bool byCode = chosen == 1;
    dm.dataset(Ds::KodTarti).writeSingleRow([&](Dataset& row) {
        row.setValue(QStringLiteral("No"), byCode ? 1 : 2);
    });
    for (EntryFields* group : where) {
        if (company == 1) group->showCompanyStyle(true, byCode);
        if (product == 1) group->showCompanyStyle(false, byCode);
    }
    Messages::info(kSaved, parent);
    return byCode ? 1 : 2;
}

} // namespace ScreenFieldConfig
