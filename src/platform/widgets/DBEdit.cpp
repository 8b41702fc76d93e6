/*
 * Binds a line edit to one dataset field in both directions. Row changes refresh the text, with
 * `showing` raised around setText. Each user edit is written at once and a refused half-typed
 * value is ignored; leaving the field writes the final text again, and there a refusal is not
 * caught.
 */
#include "DBEdit.h"

#include "Capitals.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userTyped);
    connect(this, &QLineEdit::editingFinished, this, &DBEdit::writeBack);
}

void DBEdit::bind(Dataset* dataset, const QString& field) {
    if (source) disconnect(source, nullptr, this, nullptr);
    source = dataset;
    fieldName = field;
    // A field width above zero limits the typed length; a missing field or zero width leaves the
    // limit as it was.
    if (const FieldDef* def = dataset->definition().field(field); def && def->width > 0)
        setMaxLength(def->width);
    connect(dataset, &Dataset::rowChanged, this, &DBEdit::showField);
    showField();
}

void DBEdit::showField() {
    if (!source) return;
    // A closed dataset shows empty text.
    const QString value = source->isOpen() ? source->text(fieldName) : QString();
    if (value == text()) return;
    showing = true;
    setText(value);
    showing = false;
}

void DBEdit::userTyped() {
    if (!source || showing || isReadOnly()) return;
    // Capitals are applied before the write, so the field receives the upper-case text.
    if (upperCase) Capitals::apply(this);
    if (source->state() == Dataset::State::Browse) source->edit();
    // Half-typed numbers and dates are kept until the field is left.
    try {
        source->setValue(fieldName, text());
    } catch (const PlatformError&) {
    }
}

void DBEdit::writeBack() {
    // Runs on Enter or when the focus leaves; an edit the user has not changed writes nothing.
    if (!source || isReadOnly() || !isModified()) return;
    // Nothing is being edited (a closed dataset included): there is no row to write into.
    const Dataset::State state = source->state();
    if (state != Dataset::State::Edit && state != Dataset::State::Insert) return;
    // Unlike in userTyped, a PlatformError from this write is not caught here.
    source->setValue(fieldName, text());
}
