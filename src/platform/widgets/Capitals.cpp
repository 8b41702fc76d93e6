/*
 * Puts line-edit text into the capitals form through FieldCodec, and keeps a followed edit in that
 * form after each user edit.
 */
#include "Capitals.h"

#include "platform/FieldCodec.h"

#include <QLineEdit>

namespace Capitals {
QString normalised(const QString& text) {
    return FieldCodec::turkishUpper(FieldCodec::withoutControls(text));
}

void apply(QLineEdit* edit) {
    const QString entered = edit->text();
    const QString upper = normalised(entered);
    if (upper == entered) return;
    // The cursor shifts back by the change in length: "a\tb" with the cursor at 3 becomes "AB"
    // with the cursor at 2; qMax keeps it from going below 0.
    const int cursor = edit->cursorPosition() - int(entered.size() - upper.size());
    // setText clears the modified flag, so it is restored; DBEdit's writeBack writes only a
    // modified edit.
    const bool modified = edit->isModified();
    edit->setText(upper);
    edit->setCursorPosition(qMax(0, cursor));
    edit->setModified(modified);
}

void follow(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { apply(edit); });
}
} // namespace Capitals
