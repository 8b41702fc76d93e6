/*
 * Looks up a source's fields by exact, case-sensitive name, and quotes SQL identifiers.
 */
#include "Schema.h"

const FieldDef* SourceDef::field(const QString& fieldName) const {
    const int i = indexOf(fieldName);
    // Null for an unknown name; the pointer points into fields.
    return i < 0 ? nullptr : &fields[i];
}

int SourceDef::indexOf(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName) return i;
    return -1;
}

QString quoteName(const QString& identifier) {
    QString escaped = identifier;
    // Embedded quotes are doubled, so a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
