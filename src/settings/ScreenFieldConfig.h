#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

#include "core/FieldSettings.h"

class QWidget;
class TDM;

// Which optional fields the weighing screens show, whether company and product are entered
// by code or chosen by name, and what the driver, destination and vehicle-type labels and
// column headings read. The configuration lives in `KodTarti`, `TartiEkran` and
// `TartiEkran2`; the controls only mirror it.
//
// Applying announces the configuration (FieldLayout, FieldTexts); each field group of the
// weighing screens and the weighing list's pages, and every other label and heading, follows
// it on its own screen.
namespace ScreenFieldConfig {
using namespace FieldSettings; // what is stored, read where it is applied

// 1. The entry style: code edits or name lists; None changes nothing.
void applyEntryStyle(EntryStyle style);
// 2. The field flags, in flagOrder(): 0 hides a group, any other value shows it (company
// and product in the entry style given).
void applyFieldFlags(const QMap<QString, int>& flags, EntryStyle style);
// 3. Texts by `TartiEkran2` field; a field not in `texts` is left alone. The field groups
// and every other label, check box and column heading follow them (FieldTexts).
void applyTexts(const QMap<QString, QString>& texts);

// At start-up, after the live display: 1, 2 and 3 with everything stored.
void applyAtStartup(TDM& dm);

// The settings screen's saves. Each writes its table, shows
// "Kayıt İşlemi Başarıyla Tamamlandı!!!" (BİLGİ) and applies what changed.
// Flags by field name, checked or not; fields missing from `checked` keep their value.
void saveFieldFlags(TDM& dm, const QMap<QString, bool>& checked, QWidget* parent = nullptr);
// Texts as typed: blanks at both ends removed; an empty one keeps its stored text.
void saveTexts(TDM& dm, const QMap<QString, QString>& typed, QWidget* parent = nullptr);
// 1 "KODLU" or 2 "KODSUZ". With company and product both hidden nothing is stored and no
// message shown. Returns the style stored afterwards, for the settings screen's buttons.
EntryStyle saveEntryStyle(TDM& dm, EntryStyle chosen, QWidget* parent = nullptr);

} // namespace ScreenFieldConfig
