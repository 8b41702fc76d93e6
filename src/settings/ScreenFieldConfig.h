#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class EntryFields;
class QWidget;
class TDM;

// Which optional fields the weighing screens show, whether company and product are entered
// by code or chosen by name, and what the driver, destination and vehicle-type labels and
// column headings read. The configuration lives in `KodTarti`, `TartiEkran` and
// `TartiEkran2`; the controls only mirror it.
//
// The field groups (EntryFields) of the weighing screens and of the weighing list's pages are
// where it applies; each group shows and hides its own controls.
namespace ScreenFieldConfig {

// Every field group that exists.
QList<EntryFields*> allGroups();

// Where a text of `TartiEkran2` goes besides the labels of the places: a caption (label,
// check box) or the heading of the grid column that shows `field`.
struct TextTarget {
    QString textField; // the `TartiEkran2` field whose text it shows
    QString screenClass;
    QString objectName;
    QString field = {}; // set: a grid column; empty: the control's caption
    std::function<QWidget*()> screen = {};
};

// The flag fields of `TartiEkran` in the order they are applied.
const QStringList& flagOrder();
// The flag fields in the order the settings screen saves them and the focus looks for the
// first shown one.
const QStringList& entryOrder();
// The text fields of `TartiEkran2` in their order.
const QStringList& textFields();

// 1. The entry style of `KodTarti`."No": 1 code edits, 2 name lists; any other value
// changes nothing.
void applyEntryStyle(int style, const QList<EntryFields*>& where = allGroups());
// 2. The field flags, in flagOrder(): 0 hides a group, any other value shows it (company
// and product in the entry style given).
void applyFieldFlags(const QMap<QString, int>& flags, int style,
                     const QList<EntryFields*>& where = allGroups());
// 3. Texts by `TartiEkran2` field; a field not in `texts` is left alone.
// The targets beyond the places that the texts reach (other screens' labels, grid columns,
// the settings screen's check boxes).
const QList<TextTarget>& extraTargets();
void applyTexts(const QMap<QString, QString>& texts, const QList<EntryFields*>& where = allGroups(),
                const QList<TextTarget>& extra = extraTargets());

// What the tables hold now.
int storedEntryStyle(TDM& dm);
QMap<QString, int> storedFlags(TDM& dm);
QMap<QString, QString> storedTexts(TDM& dm);

// At start-up, after the live display: 1, 2 and 3 with everything stored.
void applyAtStartup(TDM& dm);

// The settings screen's saves. Each writes its table, shows
// "Kayıt İşlemi Başarıyla Tamamlandı!!!" (BİLGİ) and applies what changed.
// Flags by field name, checked or not; fields missing from `checked` keep their value.
void saveFieldFlags(TDM& dm, const QMap<QString, bool>& checked, QWidget* parent = nullptr,
                    const QList<EntryFields*>& where = allGroups());
// Texts as typed: blanks at both ends removed; an empty one keeps its stored text.
void saveTexts(TDM& dm, const QMap<QString, QString>& typed, QWidget* parent = nullptr,
               const QList<EntryFields*>& where = allGroups(),
               const QList<TextTarget>& extra = extraTargets());
// 1 "KODLU" or 2 "KODSUZ". With company and product both hidden nothing is stored and no
// message shown. Returns the style stored afterwards, for the settings screen's buttons.
int saveEntryStyle(TDM& dm, int chosen, QWidget* parent = nullptr,
                   const QList<EntryFields*>& where = allGroups());

} // namespace ScreenFieldConfig
