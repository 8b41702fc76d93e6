/*
 * Converts between text and windows-1254 bytes. encode first tries the whole text at once. Only
 * when that reports an error does it go character by character, taking a surrogate pair as one
 * unit and writing "?" for anything that fails or does not give exactly one byte.
 */
#include "TurkishCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TurkishCodePage {

namespace {
constexpr const char* CodePage = "windows-1254";
}

QByteArray encode(const QString& text) {
    QStringEncoder whole(CodePage);
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError()) return bytes;

    // Slow path only for text holding characters outside the code page.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // A fresh encoder for each character keeps one failure's error state from marking the
        // characters after it.
        QStringEncoder one(CodePage);
        QByteArray encoded = one.encode(QStringView(text).mid(i, length));
        bytes += one.hasError() || encoded.size() != 1 ? QByteArray("?") : encoded;
        i += length - 1;
    }
    return bytes;
}

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

} // namespace TurkishCodePage
