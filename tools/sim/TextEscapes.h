#pragma once

#include <QByteArray>
#include <QString>

// Received bytes as printable text: control and non-ASCII bytes as \xNN, CR and LF as \r
// and \n, a backslash doubled.
QString escapeBytes(const QByteArray& bytes);
// The reverse, for texts given on the command line or standard input.
QByteArray unescapeText(const QString& text);
