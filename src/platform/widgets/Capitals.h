#pragma once

#include <QString>

class QLineEdit;

// Plates, names and codes are kept in capitals, by Turkish rules (i -> İ, ı -> I), and without
// control characters, however the text arrives: typed, pasted (a copied line break or tab),
// set by an accessibility tool, or sent by a scanner (its escape sequences).
namespace Capitals {
// The text as such a field holds it.
QString normalised(const QString& text);
// Turns the edit's text into that form, keeping the cursor where it was.
void apply(QLineEdit* edit);
// From now on every change of the edit's text, whatever its source, is turned into that form.
void follow(QLineEdit* edit);
} // namespace Capitals
