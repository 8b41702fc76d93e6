#include "CodeLookup.h"

#include "platform/Dataset.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>

void CodeLookup::codeLeft(QLineEdit* code, FocusSteps& steps) const {
    const QString text = code->text().trimmed();
    if (text.isEmpty()) return;
    if (text.toLongLong() <= 0) {
        steps.returnFocus(code);
        return;
    }
    if (list.locate(codeField, text, Dataset::CaseInsensitive | Dataset::PartialKey)) {
        record.setValue(recordName, list.value(listName));
        return;
    }
    steps.returnFocus(code);
    // The box waits until the focus is back, so it does not run the field's steps again.
    HandlerKit::later(code, [code] {
        Messages::info(QStringLiteral("Aranılan kayıt bulunamadı!!!"), code->window());
    });
}
