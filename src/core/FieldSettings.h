#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class TDM;

// The screen field configuration as stored: which optional fields the weighing screens show
// (`TartiEkran`), whether company and product are entered by code or chosen by name
// (`KodTarti`), and the texts of the driver, destination and vehicle-type labels and headings
// (`TartiEkran2`). Below the screens: the field groups read it, the settings screen writes it.
// How company and product are entered (`KodTarti`."No"): by code, or chosen by name from a
// list; None for a value that is neither.
enum class EntryStyle { None = 0, ByCode = 1, ByName = 2 };

namespace FieldSettings {

// The flag fields of `TartiEkran` in the order they are applied.
const QStringList& flagOrder();
// The flag fields in the order the settings screen saves them and the focus looks for the
// first shown one.
const QStringList& entryOrder();
// The text fields of `TartiEkran2` in their order.
const QStringList& textFields();

// What the tables hold now.
EntryStyle storedEntryStyle(TDM& dm);
QMap<QString, int> storedFlags(TDM& dm);
QMap<QString, QString> storedTexts(TDM& dm);

} // namespace FieldSettings

// Announces the layout the settings applied: every field group (the weighing screens and the
// list's pages) follows it on its own controls, whichever screen it is on.
class FieldLayout : public QObject {
    Q_OBJECT
public:
    static FieldLayout& instance();
    // Company and product shown in `style` (a style of None changes nothing).
    void announceStyle(EntryStyle style) { emit styleChanged(style); }
    // The flags (0 hides a field) with the style in use for company and product.
    void announceFlags(const QMap<QString, int>& flags, EntryStyle style) {
        emit flagsChanged(flags, style);
    }

signals:
    void styleChanged(EntryStyle style);
    void flagsChanged(const QMap<QString, int>& flags, EntryStyle style);

private:
    FieldLayout() = default;
};
