#pragma once

#include "ReportData.h"

#include <QChar>
#include <QString>
#include <QVariant>

// How a report shows a value: the default display of each kind of column and the display
// formats of the template's text objects.
namespace report {

// A display format read once: "%W.Dn", "%W.Df", "%W.Dd", or a date pattern.
struct Format {
    explicit Format(const QString& text = QString());
    bool isEmpty() const { return pattern.isEmpty(); }

    QString pattern;
    bool numeric = false;
    QChar type;
    int decimals = 0;
    int width = 0;
    bool leftJustified = false;
};

// `value` as a report shows it with `format` (see formatValue).
QString formatted(const QVariant& value, ValueKind kind, const Format& format);

} // namespace report
