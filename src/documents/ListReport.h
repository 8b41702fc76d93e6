#pragma once

#include <QString>

class Dataset;
class QWidget;

namespace documents {
// The preview of a built-in list report ("Firma Listesi", "Kart Listesi", ...) over every
// stored row of `list`; the list is read again first unless a row is being entered. The
// report walks rows of its own, so the screen's current record and its grid stay.
void showListReport(Dataset& list, const QString& reportObject, const QString& reportDataset,
                    QWidget* parent);
} // namespace documents
