/*
 * Builds the nine serial-setting lists of one card reader from a fixed table and moves their
 * choices to and from a single settings row. The constructor places each list beside its label in
 * table order and records its field in choices, so choice i always matches ItemIndx(i+1);
 * showStored and store both rely on that order. Values go to the named fields, list positions to
 * the ItemIndx fields.
 */
#include "ReaderSettingsGroup.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "weighing/ScreenLook.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Inclusive at both ends: numbers(1, 15) gives "1" to "15", and from > to gives an empty list.
QStringList numbers(int from, int to) {
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

struct ListSpec {
    const char* name;
    const char* field;
    const char* caption;
    QStringList entries;
    const char* initial;
};

// The lists in the order of the row's fields; the initial entry is shown until a choice is
// stored.
const QList<ListSpec>& specs() {
    // Built once on first call and shared by every group; MsgLen alone starts at 0.
    static const QList<ListSpec> list = {
        {"CBoxPortNr", "Port Nr", "Port No", numbers(1, 15), "1"},
        {"CBoxBaudRate",
         "Baud Rate",
         "Baud Rate",
         {"1200", "2400", "4800", "9600", "57600", ""},
         "9600"},
        {"CBoxDataBit", "Data Bit", "Data Bit", {"7", "8"}, "8"},
        {"CBoxStopBit", "Stop Bit", "Stop Bit", {"1", "2"}, "1"},
        {"CBoxParity", "Parity", "Parity", {"E", "O", "N"}, "N"},
        {"CBoxMsgL", "MsgLen", "Mesaj Uzunluğu", numbers(0, 30), "8"},
        {"CBoxStartFrom", "Start From", "Başlangıç", numbers(1, 30), "2"},
        {"CBoxTake", "Take", "Alınacak", numbers(1, 9), "5"},
        {"CBoxFind", "Find", "Bulunacak Karakter", numbers(1, 255), "65"},
    };
    return list;
}

// Position fields count from 1: choice 0 is ItemIndx1, choice 8 is ItemIndx9.
QString positionField(int i) {
    return QStringLiteral("ItemIndx%1").arg(i + 1);
}
} // namespace

ReaderSettingsGroup::ReaderSettingsGroup(const char* name, const QString& title,
                                         const QString& suffix, const char* saveButton,
                                         QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(this);
    for (const ListSpec& spec : specs()) {
        auto* list = new QComboBox(this);
        // With suffix "2" the port list becomes CBoxPortNr2 and its label LabelCBoxPortNr2.
        list->setObjectName(QLatin1String(spec.name) + suffix);
        list->addItems(spec.entries);
        list->setCurrentText(QLatin1String(spec.initial));
        auto* label = new QLabel(QString::fromUtf8(spec.caption), this);
        label->setObjectName(QStringLiteral("Label") + list->objectName());
        label->setBuddy(list);
        list->setAccessibleName(label->text());
        // The row is the number of lists placed so far, so the lists take rows 0 to 8 and the save
        // button row 9.
        const int row = int(choices.size());
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row, 1);
        choices.append({QLatin1String(spec.field), list});
    }
    save = ScreenLook::button(this, saveButton, QStringLiteral("Kaydet"));
    grid->addWidget(save, int(choices.size()), 1);
}

void ReaderSettingsGroup::showStored(const Dataset& row) {
    // A closed or empty row leaves every list on its initial entry; a null position leaves just
    // that list.
    if (!row.isOpen() || row.isEmpty()) return;
    for (int i = 0; i < choices.size(); ++i) {
        const QString position = positionField(i);
        if (!row.isNull(position)) choices[i].list->setCurrentIndex(int(row.integer(position)));
    }
}

void ReaderSettingsGroup::store(Dataset& row) const {
    for (const Choice& choice : choices) {
        // Every value except Parity must parse as an integer; all are checked before the row is
        // opened for editing, so a refusal leaves it untouched.
        if (choice.field == QLatin1String("Parity")) continue;
        bool number = false;
        choice.list->currentText().toInt(&number);
        if (!number)
            throw PlatformError(QStringLiteral("'%1' geçerli bir tam sayı değil (%2)")
                                    .arg(choice.list->currentText(), choice.field));
    }
    row.editSingleRow();
    try {
        for (int i = 0; i < choices.size(); ++i) {
            const Choice& choice = choices[i];
            const QString text = choice.list->currentText();
            // Parity is stored as its letter, the rest as numbers, and each list's position goes
            // beside its value.
            if (choice.field == QLatin1String("Parity"))
                row.setValue(choice.field, text);
            else
                row.setValue(choice.field, text.toInt());
            row.setValue(positionField(i), choice.list->currentIndex());
        }
        row.post();
    } catch (...) {
        row.cancel(); // the stored settings stay as they were
        throw;
    }
}
