/*
 * Keeps one shared map of field texts. Announcing merges the new texts in and signals them; each
 * follower applies the current map at once, then every later announcement that names its field.
 */
#include "FieldTexts.h"

#include "platform/widgets/DBGrid.h"

#include <QVariant>
#include <QWidget>

FieldTexts& FieldTexts::instance() {
    static FieldTexts texts;
    return texts;
}

void FieldTexts::announce(const QMap<QString, QString>& announced) {
    texts.insert(announced);
    emit changed(announced);
}

void FieldTexts::followCaption(QWidget* control, const QString& textField) {
    auto apply = [control, textField](const QMap<QString, QString>& texts) {
        if (texts.contains(textField)) control->setProperty("text", texts.value(textField));
    };
    apply(instance().current());
    // With the control as the connection's context, the connection ends when the control is
    // destroyed.
    connect(&instance(), &FieldTexts::changed, control, apply);
}

void FieldTexts::followHeading(DBGrid* grid, const QString& field, const QString& textField) {
    auto apply = [grid, field, textField](const QMap<QString, QString>& texts) {
        if (texts.contains(textField)) grid->gridModel().setTitle(field, texts.value(textField));
    };
    apply(instance().current());
    connect(&instance(), &FieldTexts::changed, grid, apply);
}
