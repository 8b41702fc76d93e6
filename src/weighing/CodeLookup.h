#pragma once

#include <QString>

class Dataset;
class FocusSteps;
class QLineEdit;

// Leaving a company or product code field of a record being entered. An empty code does
// nothing; a code of 0 or less sends the focus back without a word; a code found in `list`
// (case-insensitive, partial match allowed) copies the list's `listName` into the record's
// `recordName`; any other code sends the focus back after "Aranılan kayıt bulunamadı!!!".
struct CodeLookup {
    Dataset& list;
    QString codeField;
    QString listName;
    Dataset& record;
    QString recordName;

    void codeLeft(QLineEdit* code, FocusSteps& steps) const;
};
