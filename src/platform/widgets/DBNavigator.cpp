/*
 * A row of four tool buttons moves a bound Dataset to its first, prior, next or last record. Each
 * button's handler holds a pointer to the Dataset member to call. bind only sets the target, which
 * the handlers read at click time.
 */
#include "DBNavigator.h"

#include "platform/Dataset.h"

#include <QHBoxLayout>
#include <QToolButton>

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const struct {
        const char* name;
        const char* glyph;
        const char* hint;
        void (Dataset::*move)();
    } buttons[] = {{"First", "|◀", "İlk Kayıt", &Dataset::first},
                   {"Prior", "◀", "Önceki Kayıt", &Dataset::prior},
                   {"Next", "▶", "Sonraki Kayıt", &Dataset::next},
                   {"Last", "▶|", "Son Kayıt", &Dataset::last}};
    for (const auto& b : buttons) {
        QToolButton* tool = button(b.name, QString::fromUtf8(b.glyph), QString::fromUtf8(b.hint));
        layout->addWidget(tool);
        // Copied out of the local array so the lambda captures the member pointer by value and
        // keeps it after the constructor returns.
        const auto move = b.move;
        connect(tool, &QToolButton::clicked, this, [this, move] {
            // The QPointer becomes null once the dataset is destroyed, so a click then, before
            // bind, or on a closed dataset does nothing.
            if (source && source->isOpen()) (source.data()->*move)();
        });
    }
}

QToolButton* DBNavigator::button(const QString& name, const QString& glyph, const QString& hint) {
    auto* tool = new QToolButton(this);
    tool->setObjectName(name);
    tool->setText(glyph);
    tool->setToolTip(hint);
    tool->setMinimumSize(32, 26);
    return tool;
}

void DBNavigator::bind(Dataset* dataset) {
    source = dataset;
}
