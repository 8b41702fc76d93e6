/*
 * Converts raw bytes into printable escaped text and back. unescapeText also accepts \t, which
 * escapeBytes never writes because it shows a tab as \x09.
 */
#include "TextEscapes.h"

QString escapeBytes(const QByteArray& bytes) {
    QString out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\')
            out += QStringLiteral("\\\\");
        else if (c == '\r')
            out += QStringLiteral("\\r");
        else if (c == '\n')
            out += QStringLiteral("\\n");
        else if (c < 0x20 || c >= 0x7F)
            out += QStringLiteral("\\x") +
                   QString::number(c, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            out += QLatin1Char(static_cast<char>(c));
    }
    return out;
}

QByteArray unescapeText(const QString& text) {
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A lone trailing backslash is copied as it is.
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char next = in[++i];
        if (next == 'r')
            out += '\r';
        else if (next == 'n')
            out += '\n';
        else if (next == 't')
            out += '\t';
        else if (next == 'x' && i + 2 < in.size()) {
            bool ok = false;
            const int code = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += static_cast<char>(code);
                i += 2;
            } else {
                out += "\\x";
            }
        } else
            out += next;
    }
    return out;
}
