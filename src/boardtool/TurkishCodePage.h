#pragma once

#include <QByteArray>
#include <QString>

// The board and the settings file both speak the Windows Turkish ANSI code page
// (windows-1254), one byte per character.
namespace TurkishCodePage {

// A character the code page cannot hold becomes "?", as the Windows conversion does, so a
// stray symbol never shifts the bytes after it.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

} // namespace TurkishCodePage
