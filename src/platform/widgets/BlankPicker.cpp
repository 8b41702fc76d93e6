/*
 * Marks a date-time picker blank by giving it a special value text and setting it to its minimum,
 * which Qt then displays as that text; clearing the text makes the minimum an ordinary value
 * again.
 */
#include "BlankPicker.h"

#include <QDateTimeEdit>

namespace BlankPicker {

void showBlank(QDateTimeEdit* picker) {
    // A single space rather than empty text, since an empty special value text turns the special
    // display off and isBlank reads it as not blank.
    picker->setSpecialValueText(QStringLiteral(" "));
    picker->setDateTime(picker->minimumDateTime());
}

bool isBlank(const QDateTimeEdit* picker) {
    return !picker->specialValueText().isEmpty() && picker->dateTime() == picker->minimumDateTime();
}

void showValue(QDateTimeEdit* picker, const QDateTime& value) {
    picker->setSpecialValueText({});
    picker->setDateTime(value);
}

void endBlankOnChange(QDateTimeEdit* picker) {
    QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, picker, [picker] {
        // Landing on the minimum again keeps the blank, so showBlank's own setDateTime does not
        // end it.
        if (picker->dateTime() != picker->minimumDateTime()) picker->setSpecialValueText({});
    });
}

} // namespace BlankPicker
