#pragma once

class QDateTime;
class QDateTimeEdit;

// Date and time pickers that can show no value. A picker has no empty state of its own, and
// one left as it was would offer the previous record's date or time as this one's. The
// earliest value stands for "none" and shows blank until another value is set, by the program
// or the operator; after that the earliest value (midnight, say) is a value like any other.
namespace BlankPicker {

void showBlank(QDateTimeEdit* picker);
bool isBlank(const QDateTimeEdit* picker);
// A value shown now, the earliest one (a stored midnight) included.
void showValue(QDateTimeEdit* picker, const QDateTime& value);
// Once per picker, at construction: any other value ends the blank.
void endBlankOnChange(QDateTimeEdit* picker);

} // namespace BlankPicker
