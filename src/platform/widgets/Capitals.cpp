#include "Capitals.h"

#include "platform/FieldCodec.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace Capitals {
QString normalised(const QString& text) {
    // A terminal-style escape sequence goes whole, so none of its printable tail ("[A") is
    // left behind as if typed; then every other control character.
    static const QRegularExpression escape(QStringLiteral("\x1B(\\[[0-?]*[ -/]*[@-~]|.)?"));
    QString kept = text;
    kept.remove(escape);
    kept.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return FieldCodec::turkishUpper(kept);
}

void apply(QLineEdit* edit) {
    const QString entered = edit->text();
    const QString upper = normalised(entered);
    if (upper == entered) return;
    const int cursor = edit->cursorPosition() - int(entered.size() - upper.size());
    const bool modified = edit->isModified();
    edit->setText(upper);
    edit->setCursorPosition(qMax(0, cursor));
    edit->setModified(modified);
}

void follow(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { apply(edit); });
}
} // namespace Capitals
