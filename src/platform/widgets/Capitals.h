#pragma once

class QLineEdit;

// Plates, names and codes are typed in capitals, by Turkish rules (i -> İ, ı -> I).
namespace Capitals {
// Turns the edit's text into capitals, keeping the cursor where it was.
void apply(QLineEdit* edit);
// From now on every edit the user makes is turned into capitals.
void follow(QLineEdit* edit);
} // namespace Capitals
