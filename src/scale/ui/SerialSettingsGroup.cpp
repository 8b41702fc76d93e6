/*
 * Builds a form of nine drop-down lists, one per settings field, whose creation order fixes each
 * list's index: index i pairs with kValueFields[i] and with the stored position ItemIndx(i+1).
 * showStored selects by those positions, store checks every list and then writes each value with
 * its position, and select picks entries by their text. Control names carry the suffix, so two
 * groups on one screen stay apart.
 */
#include "SerialSettingsGroup.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "scale/SerialLinkSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {
const QStringList kValueFields = {
    QStringLiteral("Port Nr"),    QStringLiteral("Baud Rate"), QStringLiteral("Data Bit"),
    QStringLiteral("Stop Bit"),   QStringLiteral("Parity"),    QStringLiteral("MsgLen"),
    QStringLiteral("Start From"), QStringLiteral("Take"),      QStringLiteral("Find")};
// Parity, the fifth list, is the only one stored as text; its letters would fail the number check.
constexpr int kParity = 4;

// Inclusive at both ends: numbers(7, 8) gives "7" and "8"; a start above the end gives an empty
// list.
QStringList numbers(int from, int to) {
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QString::number(n);
    return items;
}
} // namespace

SerialSettingsGroup::SerialSettingsGroup(const QString& title, const Options& options,
                                         QWidget* parent)
    : QGroupBox(title, parent), suffix(options.suffix) {
    form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignLeft);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(4);
    // The first list is the port, read by portNumber and skipped by select unless withPort is set.
    list("PortNr", QStringLiteral("PORT NR..... :"), numbers(1, 15));
    QStringList speeds = {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                          QStringLiteral("9600"), QStringLiteral("57600")};
    // The blank entry goes last, after 57600; store refuses it because an empty text is no number.
    if (options.blankSpeed) speeds << QString();
    list("BaudRate", QStringLiteral("BAUD RATE. :"), speeds);
    list("DataBit", QStringLiteral("DATA BIT.... :"), numbers(7, 8));
    list("StopBit", QStringLiteral("STOP BIT.... :"), numbers(1, 2));
    list("Parity", QStringLiteral("PARITY........ :"),
         {QStringLiteral("E"), QStringLiteral("O"), QStringLiteral("N")});
    // A firstMsgLen of 0 gives 31 entries, 0 to 30, and the default 1 gives 30, so one position
    // means different lengths: position 5 is 5 here and 6 otherwise.
    list("MsgL", QStringLiteral("MSG. LENGTH. :"), numbers(options.firstMsgLen, 30));
    list("StartFrom", QStringLiteral("START FROM.. :"), numbers(1, 30));
    list("Take", QStringLiteral("TAKE............... :"), numbers(1, 9));
    list("Find", QStringLiteral("FIND................ :"), numbers(1, 255));
    // What a settings row holds before anything was saved.
    select(SerialLinkSettings{});
}

QComboBox* SerialSettingsGroup::list(const char* name, const QString& caption,
                                     const QStringList& items) {
    auto* box = new QComboBox(this);
    // With suffix "B" the port list becomes CBoxPortNrB and its caption LabelPortNrB.
    box->setObjectName(QStringLiteral("CBox") + QLatin1String(name) + suffix);
    box->addItems(items);
    box->setMaxVisibleItems(15);
    box->setAccessibleName(caption);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Label") + QLatin1String(name) + suffix);
    label->setBuddy(box);
    form->addRow(label, box);
    lists.append(box);
    return box;
}

QLabel* SerialSettingsGroup::addRow(const char* labelName, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QLatin1String(labelName) + suffix);
    label->setBuddy(field);
    form->addRow(label, field);
    return label;
}

void SerialSettingsGroup::addRow(QWidget* wide) {
    form->addRow(wide);
}

void SerialSettingsGroup::showStored(const Dataset& row) {
    // A closed or empty row leaves every list as it is.
    if (!row.isOpen() || row.isEmpty()) return;
    for (int i = 0; i < lists.size(); ++i) {
        const QString position = QStringLiteral("ItemIndx%1").arg(i + 1);
        if (row.isNull(position)) continue;
        const qint64 index = row.integer(position);
        // A position outside its list, such as 30 in a 30-entry list, is skipped rather than
        // clamped.
        if (index >= 0 && index < lists.at(i)->count()) lists.at(i)->setCurrentIndex(int(index));
    }
}

void SerialSettingsGroup::store(Dataset& row) const {
    for (int i = 0; i < lists.size(); ++i) {
        // A first pass checks all lists, so a failing one throws before any field of the row is
        // set.
        bool number = i == kParity;
        if (!number) lists.at(i)->currentText().toInt(&number);
        if (!number)
            throw PlatformError(QStringLiteral("'%1' geçerli bir tam sayı değil: %2")
                                    .arg(lists.at(i)->currentText(), kValueFields.at(i)));
    }
    for (int i = 0; i < lists.size(); ++i) {
        const QString text = lists.at(i)->currentText();
        // Each value is written with its current position, which showStored later selects again.
        row.setValue(kValueFields.at(i), i == kParity ? QVariant(text) : QVariant(text.toInt()));
        row.setValue(QStringLiteral("ItemIndx%1").arg(i + 1), lists.at(i)->currentIndex());
    }
}

void SerialSettingsGroup::selectText(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index >= 0) box->setCurrentIndex(index);
}

void SerialSettingsGroup::select(const SerialLinkSettings& s, bool withPort) {
    if (withPort) selectText(lists.at(0), QString::number(s.portNr));
    const QStringList values = {QString::number(s.baudRate), QString::number(s.dataBit),
                                QString::number(s.stopBit),  QString(s.parity),
                                QString::number(s.msgLen),   QString::number(s.startFrom),
                                QString::number(s.take),     QString::number(s.find)};
    // Value i goes to list i + 1, because the port list at index 0 is handled above.
    for (int i = 0; i < values.size(); ++i)
        selectText(lists.at(i + 1), values.at(i));
}

int SerialSettingsGroup::portNumber() const {
    // A non-numeric text gives 0 from toInt.
    return lists.at(0)->currentText().toInt();
}
