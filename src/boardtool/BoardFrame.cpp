/*
 * Turns a request's text pages into bytes for a display board. Each page is encoded in the Turkish
 * code page, centred to the board width (a bold character counts as two places) and closed with
 * "}". The first page is prefixed with a header holding the speed, the page count, the clock mode
 * and a packed-BCD date and time. The result is a list of chunks: two marks with pauses, the page
 * bytes cut into BlockSize blocks with a pause after each full block, and a closing encoded "é".
 * stream() joins the chunks back into one byte array.
 */
#include "BoardFrame.h"

#include "TurkishCodePage.h"

namespace BoardFrame {

namespace {

// Spaces go on alternately at the end and at the front, starting at the end, until the
// width left over is 0 or 1; a bold character takes two places on the board.
void centreBold(QByteArray& copy, int width) {
    // used counts every byte but one as two places. For width 20 and "[AB", used is 4 and 16 is
    // left over. Four spaces are appended and three prepended, alternating, until 0 is left. An
    // odd leftover stops at 1.
    int used = 2 * (int(copy.size()) - 1);
    auto leftOver = [&] { return width - used; };
    while (leftOver() != 0 && leftOver() != 1) {
        copy.append(' ');
        used += 2;
        if (leftOver() != 0 && leftOver() != 1) {
            copy.prepend(' ');
            used += 2;
        }
    }
    copy.append("      ]");
}

void centreNormal(QByteArray& copy, int width) {
    // For width 10 and "ABCD", 6 are missing: spaces go end, front, end and so on, giving 3 at
    // each side. For 5 missing it is 3 at the end and 2 at the front. Zero or negative missing
    // adds nothing.
    for (int added = 0, missing = width - int(copy.size()); added < missing; ++added) {
        if (added % 2 == 0)
            copy.append(' ');
        else
            copy.prepend(' ');
    }
    copy.append(" ]");
}

} // namespace

QByteArray Framed::stream() const {
    QByteArray all;
    for (const Chunk& chunk : chunks)
        all += chunk.bytes;
    return all;
}

// Counting stops at the first empty page, so any pages after a gap are dropped.
int pageCount(const std::array<Page, PageCount>& pages) {
    int count = 0;
    while (count < PageCount && !pages[count].text.isEmpty())
        ++count;
    return count;
}

// 45 becomes 45 + 6×4 = 69, which is 0x45: the tens go in the high nibble. This holds for 0–99,
// which is why the year is taken modulo 100.
char packedBcd(int value) {
    return char(value + 6 * (value / 10));
}

QByteArray dateTimeBytes(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    QByteArray bytes;
    for (int value :
         {date.day(), date.month(), date.year() % 100, time.hour(), time.minute(), time.second()})
        bytes.append(packedBcd(value));
    return bytes;
}

QByteArray framePage(const Page& page, bool first, int width) {
    // Lengths are counted in board characters, that is in code-page bytes.
    QByteArray copy = TurkishCodePage::encode(page.text);
    // The first bold page also carries 10 leading spaces, and these are counted in the bold width.
    if (page.bold) copy.prepend(first ? QByteArray(10, ' ') + '[' : QByteArray("["));

    bool centred = false;
    if (page.bold) {
        if (2 * (copy.size() - 1) <= width) {
            centred = true;
            centreBold(copy, width);
        }
    } else if (copy.size() <= width) {
        centreNormal(copy, width);
    }
    // A centred bold page gets width/2 trailing spaces. A normal page, or a bold page too long to
    // centre, gets width+1.
    copy.append(QByteArray(centred ? width / 2 : width + 1, ' '));
    copy.append('}');
    return copy;
}

QByteArray header(const Request& request, int pageCount) {
    QByteArray bytes = TurkishCodePage::encode(request.speed);
    // 1–9 are written as digits and 10 as 'A'. The count is never 0 here, because frame returns
    // before calling header.
    bytes.append(pageCount == 10 ? 'A' : char('0' + pageCount));
    // Any clock mode other than 2 is sent as '1'.
    bytes.append(request.clockMode == 2 ? '2' : '1');
    bytes.append(dateTimeBytes(request.at));
    bytes.append(QByteArray(7, ' '));
    return bytes;
}

Framed frame(const Request& request) {
    Framed framed;
    framed.pageCount = pageCount(request.pages);
    // An empty first page gives a result with no pages and no chunks.
    if (framed.pageCount == 0) return framed;

    for (int i = 0; i < framed.pageCount; ++i)
        framed.pages << framePage(request.pages[i], i == 0, request.width);
    // The header is added after framing, so it takes no part in centring.
    framed.pages[0].prepend(header(request, framed.pageCount));

    framed.chunks << Chunk{">", MarkPauseMs} << Chunk{"<", MarkPauseMs};
    // The pause comes after every 96th page character, counted across the pages.
    int written = 0;
    // written runs across pages, so block ends ignore page ends. With BlockSize 96, a 150-byte
    // page 0 gives chunks of 96 (with a pause) and 54. A 100-byte page 1 then gives 42 (reaching
    // 192, with a pause) and 58.
    for (int page = 0; page < framed.pages.size(); ++page) {
        const QByteArray& bytes = framed.pages[page];
        for (int offset = 0; offset < bytes.size();) {
            int take = qMin(BlockSize - written % BlockSize, int(bytes.size()) - offset);
            written += take;
            int pause = written % BlockSize == 0 ? BlockPauseMs : 0;
            framed.chunks << Chunk{bytes.mid(offset, take), pause, page, offset};
            offset += take;
        }
    }
    // The closing chunk carries no pause.
    framed.chunks << Chunk{TurkishCodePage::encode(QStringLiteral("é")), 0};
    return framed;
}

} // namespace BoardFrame
