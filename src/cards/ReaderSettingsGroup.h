#pragma once

#include <QGroupBox>
#include <QList>

class Dataset;
class QComboBox;
class QPushButton;

// The serial link settings of one card reader as nine lists (port, speed, data bits, stop
// bits, parity, message length, offset, length of the id, start code) with their "Kaydet".
// A stored row is shown by the list positions kept beside each value (ItemIndx1..9); storing
// writes both, value and position.
class ReaderSettingsGroup : public QGroupBox {
    Q_OBJECT
public:
    // `suffix` ends every control name: "" for reader 1, "2" for reader 2.
    ReaderSettingsGroup(const char* name, const QString& title, const QString& suffix,
                        const char* saveButton, QWidget* parent);

    QPushButton* saveButton() const { return save; }

    // Each list to its stored position, where the row has one; the others keep theirs.
    void showStored(const Dataset& row);
    // Every chosen value and its position into the one row of `row`, posted. A list without
    // a number (the empty last speed) is refused with PlatformError before anything changes.
    void store(Dataset& row) const;

private:
    struct Choice {
        QString field;
        QComboBox* list;
    };
    QList<Choice> choices;
    QPushButton* save;
};
