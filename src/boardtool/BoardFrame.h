#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

// The byte stream the LED board takes, built from the pages and settings alone (no port, no
// clock, no widgets), so every rule of it can be checked on its own:
//
//   ">" (20 ms) "<" (20 ms) speed count clock-mode DD MM YY hh mm ss, seven spaces,
//   page 1 frame "}" page 2 frame "}" ... page n frame "}" "é"
//
// with a 300 ms pause after every 96th page character. The six date and time bytes are
// packed BCD; everything else is text in the Turkish ANSI code page.
namespace BoardFrame {

constexpr int PageCount = 10;
constexpr int MarkPauseMs = 20;
constexpr int BlockSize = 96;
constexpr int BlockPauseMs = 300;

struct Page {
    QString text;
    bool bold = false;
};

struct Request {
    std::array<Page, PageCount> pages;
    int width = 10; // characters per board line
    QString speed = QStringLiteral("1");
    int clockMode = 1; // 1 clock after each page, 2 after all pages
    QDateTime at;      // the date and time sent to the board
};

// A run of bytes written back to back, then a pause.
struct Chunk {
    QByteArray bytes;
    int waitAfterMs = 0;
    int page = -1;      // index into Framed::pages; -1 for the marks around the pages
    int pageOffset = 0; // position of the first byte within that page
};

struct Framed {
    int pageCount = 0;
    QList<QByteArray> pages; // each page as sent; page 1 carries the header
    QList<Chunk> chunks;

    bool isEmpty() const { return pageCount == 0; }
    QByteArray stream() const;
};

// Non-empty pages counted from page 1 up to the first empty one.
int pageCount(const std::array<Page, PageCount>& pages);
// 25 becomes 0x25.
char packedBcd(int value);
// Day, month, year (last two digits), hour, minute, second, each packed BCD.
QByteArray dateTimeBytes(const QDateTime& at);
// The page with its bold marks, centring, pause spaces and closing "}". The first page's
// bold mark starts with ten spaces.
QByteArray framePage(const Page& page, bool first, int width);
// Speed, page count ("A" for ten), clock mode, date and time, seven spaces.
QByteArray header(const Request& request, int pageCount);
// Nothing to send (an empty result) when page 1 is empty.
Framed frame(const Request& request);

} // namespace BoardFrame
