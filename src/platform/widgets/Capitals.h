#pragma once

#include <QString>

class QLineEdit;

// Plates, names and codes are typed in capitals, by Turkish rules (i -> İ, ı -> I), without
// control characters (a pasted line break or tab). Text the program sets is shown as it is;
// what reaches a capitals field of the database is held to the same form below the widgets
// (FieldCodec::fromUser), however it arrived.
namespace Capitals {
// The text as such a field holds it.
QString normalised(const QString& text);
// Turns the edit's text into that form, keeping the cursor where it was.
void apply(QLineEdit* edit);
// From now on every edit the user makes (typing, pasting) is turned into that form.
void follow(QLineEdit* edit);
} // namespace Capitals
