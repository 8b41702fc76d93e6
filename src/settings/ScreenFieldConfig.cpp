#include "ScreenFieldConfig.h"

#include "app/Screens/ScreenRegistry.h"
#include "data/TDM.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/DBGrid.h"

#include <QVariant>
#include <QWidget>

namespace ScreenFieldConfig {
namespace {
const QString kCompany = QStringLiteral("Firma");
const QString kProduct = QStringLiteral("Mamul");
const QString kSaved = QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!");

// An optional field that is one edit and one label.
struct SimpleGroup {
    QString flag;
    QString edit;
    QString label;
};
const QList<SimpleGroup>& simpleGroups() {
    static const QList<SimpleGroup> groups = {
        {QStringLiteral("IrsaliyeNo"), QStringLiteral("DBEditIrsNo"), QStringLiteral("LabelIrsNo")},
        {QStringLiteral("AracTipi"), QStringLiteral("DBEditArac"), QStringLiteral("LabelAracTipi")},
        {QStringLiteral("Sofor"), QStringLiteral("DBEditSofor"), QStringLiteral("LabelSofor")},
        {QStringLiteral("SevkYeri"), QStringLiteral("DBEditSevkY"), QStringLiteral("LabelSevkY")},
        {QStringLiteral("GC"), QStringLiteral("DBEditGC"), QStringLiteral("LabelGC")},
        {QStringLiteral("Ucret"), QStringLiteral("DBEditUcret"), QStringLiteral("LabelUcret")},
        {QStringLiteral("Operator"), QStringLiteral("DBEditOpr"), QStringLiteral("LabelOpr")},
    };
    return groups;
}

// Company or product: a code edit with its name edit, or a name list; a label; and the tab
// position the shown entry control takes (2 for the company, 3 for the product).
struct EntryGroup {
    QString code;
    QString name;
    QString label;
    bool company;
};
const EntryGroup kCompanyGroup{QStringLiteral("DBEditFKod"), QStringLiteral("DBEditFAdi"),
                               QStringLiteral("LabelFKodAd"), true};
const EntryGroup kProductGroup{QStringLiteral("DBEditMKod"), QStringLiteral("DBEditMAdi"),
                               QStringLiteral("LabelMKodAd"), false};

QWidget* listOf(const Place& place, const EntryGroup& group) {
    QWidget* screen = place.find();
    if (!screen) return nullptr;
    return screen->findChild<QWidget*>(group.company ? place.companyList : place.productList);
}

void setShown(QWidget* control, bool shown) {
    if (control) control->setVisible(shown);
}

// The company control goes right after the place's anchor (position 2), the product control
// right after the company control of the same style (position 3).
void giveTabPosition(const Place& place, const EntryGroup& group, bool byCode) {
    QWidget* control = byCode ? place.control(group.code) : listOf(place, group);
    QWidget* before =
        group.company ? place.control(place.tabAnchor)
                      : (byCode ? place.control(kCompanyGroup.code) : listOf(place, kCompanyGroup));
    if (control && before && control->window() == before->window())
        QWidget::setTabOrder(before, control);
}

void showStyle(const Place& place, const EntryGroup& group, bool byCode) {
    setShown(place.control(group.code), byCode);
    setShown(place.control(group.name), byCode);
    setShown(listOf(place, group), !byCode);
    giveTabPosition(place, group, byCode);
}

void applyEntryFlag(const Place& place, const EntryGroup& group, int flag, int style) {
    if (flag == 0) {
        setShown(place.control(group.code), false);
        setShown(place.control(group.name), false);
        setShown(listOf(place, group), false);
        setShown(place.control(group.label), false);
        return;
    }
    // Only the controls of the style in use are shown; the others keep their state.
    if (style == 1) {
        setShown(place.control(group.code), true);
        setShown(place.control(group.name), true);
        giveTabPosition(place, group, true);
    } else if (style == 2) {
        setShown(listOf(place, group), true);
        giveTabPosition(place, group, false);
    }
    setShown(place.control(group.label), true);
}

Dataset& editRow(TDM& dm, const QString& table) {
    Dataset& row = dm.dataset(table);
    if (row.isEmpty()) {
        row.append();
    } else {
        row.edit();
    }
    return row;
}

void setCaption(QWidget* control, const QString& text) {
    // Labels and check boxes; a grid takes column headings instead.
    if (!control || qobject_cast<DBGrid*>(control)) return;
    control->setProperty("text", text);
}

QWidget* screenOf(const QString& className, const std::function<QWidget*()>& given) {
    return given ? given() : ScreenRegistry::find(className);
}

QString labelOfText(const QString& textField) {
    if (textField == QLatin1String("Sofor")) return QStringLiteral("LabelSofor");
    if (textField == QLatin1String("SevkYeri")) return QStringLiteral("LabelSevkY");
    if (textField == QLatin1String("AracTipi")) return QStringLiteral("LabelAracTipi");
    return {};
}
} // namespace

QWidget* Place::find() const {
    return screenOf(screenClass, screen);
}

QWidget* Place::control(const QString& baseName) const {
    QWidget* s = find();
    return s ? s->findChild<QWidget*>(baseName + suffix) : nullptr;
}

const QList<Place>& places() {
    static const QList<Place> list = {
        {QStringLiteral("TAnaForm"), {}},
        {QStringLiteral("TFormTartim2"), {}},
        {QStringLiteral("TFormTartimDara"), {}},
        {QStringLiteral("TFormTartiList"), {}},
        {QStringLiteral("TFormTartiList"), QStringLiteral("2"), QStringLiteral("DBLkpEditF2"),
         QStringLiteral("DBLkpEditM2")},
        {QStringLiteral("TFormTartiList"), QStringLiteral("3"), QStringLiteral("DBLkpEditFIpt"),
         QStringLiteral("DBLkpEditMIpt")},
    };
    return list;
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

void applyEntryStyle(int style, const QList<Place>& where) {
    if (style != 1 && style != 2) return;
    for (const Place& place : where) {
        showStyle(place, kCompanyGroup, style == 1);
        showStyle(place, kProductGroup, style == 1);
    }
}

void applyFieldFlags(const QMap<QString, int>& flags, int style, const QList<Place>& where) {
    for (const QString& flag : flagOrder()) {
        if (!flags.contains(flag)) continue;
        const int value = flags.value(flag);
        for (const Place& place : where) {
            if (flag == kCompany || flag == kProduct) {
                applyEntryFlag(place, flag == kCompany ? kCompanyGroup : kProductGroup, value,
                               style);
                continue;
            }
            for (const SimpleGroup& group : simpleGroups()) {
                if (group.flag != flag) continue;
                setShown(place.control(group.edit), value != 0);
                setShown(place.control(group.label), value != 0);
            }
        }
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

void applyTexts(const QMap<QString, QString>& texts, const QList<Place>& where,
                const QList<TextTarget>& extra) {
    for (const QString& textField : textFields()) {
        if (!texts.contains(textField)) continue;
        const QString text = texts.value(textField);
        const QString label = labelOfText(textField);
        if (!label.isEmpty())
            for (const Place& place : where)
                setCaption(place.control(label), text);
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
                    const QList<Place>& where) {
    Dataset& row = editRow(dm, QStringLiteral("TartiEkran"));
    for (const QString& flag : entryOrder())
        if (checked.contains(flag)) row.setValue(flag, checked.value(flag) ? 1 : 0);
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
    row.post();
    Messages::info(kSaved, parent);
    applyFieldFlags(storedFlags(dm), storedEntryStyle(dm), where);
}

void saveTexts(TDM& dm, const QMap<QString, QString>& typed, QWidget* parent,
               const QList<Place>& where, const QList<TextTarget>& extra) {
    Dataset& row = editRow(dm, QStringLiteral("TartiEkran2"));
    for (const QString& field : textFields()) {
        const QString text = typed.value(field).trimmed();
        if (text.isEmpty()) continue;
        applyTexts({{field, text}}, where, extra);
        row.setValue(field, text);
    }
    row.post();
    Messages::info(kSaved, parent);
}

int saveEntryStyle(TDM& dm, int chosen, QWidget* parent, const QList<Place>& where) {
    const QMap<QString, int> flags = storedFlags(dm);
    const int company = flags.value(kCompany);
    const int product = flags.value(kProduct);
    if (company == 0 && product == 0) return storedEntryStyle(dm);
    const bool byCode = chosen == 1;
    Dataset& row = editRow(dm, QStringLiteral("KodTarti"));
    row.setValue(QStringLiteral("No"), byCode ? 1 : 2);
    for (const Place& place : where) {
        if (company == 1) showStyle(place, kCompanyGroup, byCode);
        if (product == 1) showStyle(place, kProductGroup, byCode);
    }
    row.post();
    Messages::info(kSaved, parent);
    return byCode ? 1 : 2;
}

} // namespace ScreenFieldConfig
