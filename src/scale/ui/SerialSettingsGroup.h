#pragma once

#include <QGroupBox>
#include <QList>

class Dataset;
class QComboBox;
class QFormLayout;
class QLabel;
struct SerialLinkSettings;

// The lists that edit one serial link settings row: port, speed, data bits, stop bits,
// parity, message length, start from, take and find, in the row's order, each under its
// caption (the list's buddy). A value is stored with its position in the list; the stored
// position shows the choice again, the program never reads a value from it.
class SerialSettingsGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Options {
        QString suffix;      // added to every control name: "", "B"
        int firstMsgLen = 1; // the card readers' message-length list starts at 0
        // The card readers' speed list ends in an empty entry, which cannot be stored.
        bool blankSpeed = false;
    };
    SerialSettingsGroup(const QString& title, const Options& options, QWidget* parent = nullptr);

    // The stored positions (`ItemIndx1` to `ItemIndx9`) that have a value and lie in their
    // list are selected; the other lists keep their choice.
    void showStored(const Dataset& row);
    // The nine values and their positions into `row`, which is being edited. A list without a
    // number (the blank speed) is refused with PlatformError before anything is written.
    void store(Dataset& row) const;
    // The values of `settings` are selected, the port only `withPort`; a value missing from
    // its list leaves that list alone.
    void select(const SerialLinkSettings& settings, bool withPort = false);
    int portNumber() const;

    // A further row under the lists, its caption the field's buddy.
    QLabel* addRow(const char* labelName, const QString& caption, QWidget* field);
    void addRow(QWidget* wide);

private:
    QComboBox* list(const char* name, const QString& caption, const QStringList& items);
    void selectText(QComboBox* list, const QString& text);

    QString suffix;
    QFormLayout* form;
    QList<QComboBox*> lists; // in the row's order
};
