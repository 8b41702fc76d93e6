#include "Capitals.h"

#include "platform/FieldCodec.h"

#include <QLineEdit>

namespace Capitals {
void apply(QLineEdit* edit) {
    const QString typed = edit->text();
    const QString upper = FieldCodec::turkishUpper(typed);
    if (upper == typed) return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
}

void follow(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { apply(edit); });
}
} // namespace Capitals
