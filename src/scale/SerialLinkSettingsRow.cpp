// Reading the settings from a dataset row is kept apart from the rest, so the serial link
// and the weight reading build and run without the data layer.
#include "SerialLinkSettings.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QStringList>

// A closed or empty dataset throws, naming the dataset.
SerialLinkSettings SerialLinkSettings::fromRow(const Dataset& row) {
    static const QStringList valueFields = {
        QStringLiteral("Port Nr"),    QStringLiteral("Baud Rate"), QStringLiteral("Data Bit"),
        QStringLiteral("Stop Bit"),   QStringLiteral("Parity"),    QStringLiteral("MsgLen"),
        QStringLiteral("Start From"), QStringLiteral("Take"),      QStringLiteral("Find")};
    if (!row.isOpen() || row.isEmpty())
        throw PlatformError(QStringLiteral("Seri port ayarları boş: %1").arg(row.name()));
    // Every field is checked before any is read, so an incomplete row never yields half-filled
    // settings. Parity must also be non-empty text, because its first character is taken below.
    for (const QString& field : valueFields) {
        if (row.isNull(field) || (field == QLatin1String("Parity") && row.text(field).isEmpty()))
            throw PlatformError(
                QStringLiteral("Seri port ayarları boş: %1.\"%2\"").arg(row.name(), field));
    }
    SerialLinkSettings s;
    // Each integer field is narrowed to int with static_cast.
    s.portNr = static_cast<int>(row.integer(QStringLiteral("Port Nr")));
    s.baudRate = static_cast<int>(row.integer(QStringLiteral("Baud Rate")));
    s.dataBit = static_cast<int>(row.integer(QStringLiteral("Data Bit")));
    s.stopBit = static_cast<int>(row.integer(QStringLiteral("Stop Bit")));
    s.parity = row.text(QStringLiteral("Parity")).at(0);
    s.msgLen = static_cast<int>(row.integer(QStringLiteral("MsgLen")));
    s.startFrom = static_cast<int>(row.integer(QStringLiteral("Start From")));
    s.take = static_cast<int>(row.integer(QStringLiteral("Take")));
    s.find = static_cast<int>(row.integer(QStringLiteral("Find")));
    return s;
}
