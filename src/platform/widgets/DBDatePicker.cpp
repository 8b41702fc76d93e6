/*
 * Shows a dataset's date field in a date edit and writes the user's picks back. bind follows the
 * dataset's row changes; showField sets the picker from the field with `showing` raised, so the
 * change it causes is not written back; userChanged writes a pick, turning the minimum date into
 * an empty value.
 */
#include "DBDatePicker.h"

#include "platform/Dataset.h"

DBDatePicker::DBDatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The minimum date with a space as its special text is the blank the picker starts in.
    setMinimumDate(QDate(1900, 1, 1));
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    connect(this, &QDateEdit::dateChanged, this, &DBDatePicker::userChanged);
}

void DBDatePicker::bind(Dataset* dataset, const QString& field) {
    // Rebinding drops every connection from the old dataset, so only the new one moves the picker.
    if (source) disconnect(source, nullptr, this, nullptr);
    source = dataset;
    fieldName = field;
    connect(dataset, &Dataset::rowChanged, this, &DBDatePicker::showField);
    showField();
}

void DBDatePicker::showField() {
    if (!source || !source->isOpen()) return;
    QDate stored = source->dateTime(fieldName).date();
    // An empty or invalid stored date shows as the blank minimum.
    if (!stored.isValid()) stored = minimumDate();
    if (stored == date()) return;
    showing = true;
    setDate(stored);
    showing = false;
}

void DBDatePicker::userChanged(QDate picked) {
    if (!source || showing || !source->isOpen() || source->isEmpty()) return;
    // A browsing dataset is put into edit first; one already editing or inserting takes the value
    // as it is.
    if (source->state() == Dataset::State::Browse) source->edit();
    source->setValue(fieldName, picked == minimumDate() ? QVariant() : QVariant(picked));
}
