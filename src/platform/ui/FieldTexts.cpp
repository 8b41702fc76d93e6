#include "FieldTexts.h"

#include "platform/widgets/DBGrid.h"

#include <QVariant>
#include <QWidget>

FieldTexts& FieldTexts::instance() {
    static FieldTexts texts;
    return texts;
}

void FieldTexts::followCaption(QWidget* control, const QString& textField) {
    connect(&instance(), &FieldTexts::changed, control, [control, textField](const auto& texts) {
        if (texts.contains(textField)) control->setProperty("text", texts.value(textField));
    });
}

void FieldTexts::followHeading(DBGrid* grid, const QString& field, const QString& textField) {
    connect(&instance(), &FieldTexts::changed, grid, [grid, field, textField](const auto& texts) {
        if (texts.contains(textField)) grid->gridModel().setTitle(field, texts.value(textField));
    });
}
