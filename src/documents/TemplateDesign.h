#pragma once

#include <QString>

class Dataset;
class QWidget;

// The "Dizayn" menu entries: the designer on the ticket or waybill template, previewing with
// the row of `FisBilgileri` (the last printed record) and the ticket headers.
namespace documents {

// Opens the designer modally on `templatePath`; true when the operator saved it.
bool designTemplate(const QString& templatePath, Dataset& fisBaslik, Dataset& fisBilgileri,
                    QWidget* parent = nullptr);

// "Dizayn" > "Fiş" and "Dizayn" > "İrsaliye", over the data module's tables.
bool designTicket(QWidget* parent = nullptr);
bool designWaybill(QWidget* parent = nullptr);

} // namespace documents
