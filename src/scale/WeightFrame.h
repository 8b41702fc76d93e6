#pragma once

#include <QString>
#include <optional>

// Cutting a weight out of the characters an indicator sent. Pure text rules shared by the
// blocking reading, the live display and the card screens.
namespace WeightFrame {
// The text that starts `startFrom` characters after the first character whose code is
// `find`, at most `take` characters long. Without such a character the count starts before
// the first character, so the cut begins at character `startFrom` (1-based) of the text.
// Empty when that position lies beyond the end.
QString cut(const QString& received, int find, int startFrom, int take);

// Blanks removed at both ends (only blanks: other control characters stay and fail checks).
QString trimBlanks(const QString& text);

// The weigh buttons accept a cut made only of blanks and digits (inner blanks included).
bool passesBlockingCheck(const QString& cut);

// The live display shows a cut when, after trimming blanks, only digits remain; the text to
// show, or nothing (the display keeps its value).
std::optional<QString> liveCaption(const QString& cut);
} // namespace WeightFrame
