#pragma once

#include "IndicatorPresets.h"
#include "SerialLinkSettings.h"

#include <QList>
#include <QString>
#include <optional>

class SerialLink;

// Finding which indicator sits on a link, for an installer who knows neither its model nor
// its speed. The link is listened to at the line settings of the presets and at the common
// speeds; what arrived at each is tried against the message layout of every preset.
//
// A preset fits a stream when its start character comes back once every message length and
// every whole message cuts to a whole number. Two presets can cut the same stream alike (a
// CR every eight characters suits both "ERTE B2" and "Leon"); the line then decides: a preset
// heard at its own line settings goes first, and among those the slowest line that can still
// carry the characters as fast as they came.
namespace IndicatorDetection {

// What arrived during one listening.
struct Sample {
    SerialLinkSettings line;   // speed, parity, data and stop bits listened with
    QString received;          // the raw characters
    double charsPerSecond = 0; // how fast they came; 0 when too few came to tell
};

struct Proposal {
    QString presetName;
    SerialLinkSettings settings; // the preset's message layout on the line it was heard at
    bool presetLine = true;      // that line is the preset's own
    QString received;            // the characters heard there
    QString weight;              // what the layout cuts from them
};

// The lines listened to, in order: those of the presets, then the other speeds of the
// settings screen's list at 8 data bits, no parity, 1 stop bit.
QList<SerialLinkSettings> listeningLines();

// The weight cut from `received` when it is a stream of messages laid out as `layout` says
// (its start character, message length, offset and count): at least three start characters
// one message length apart, each whole message cutting to digits (blanks around them
// allowed). Nothing otherwise.
std::optional<QString> wholeNumberStream(const SerialLinkSettings& layout, const QString& received);

// The best preset for the samples; nothing when none fits any of them. `portNr` goes into
// the proposed settings.
std::optional<Proposal> propose(const QList<Sample>& samples, int portNr);

// Listens on `link` at COM `portNr` with `line` for `msecs`, then closes it.
Sample listen(SerialLink& link, int portNr, const SerialLinkSettings& line, int msecs);

struct Outcome {
    std::optional<Proposal> proposal;
    QList<Sample> samples; // one per line listened to
    // The most characters heard at any line, for the installer when nothing fits.
    QString mostReceived() const;
};
// Listens at every line of listeningLines() and proposes.
Outcome find(SerialLink& link, int portNr, int msecsPerLine = 500);

// Characters as an installer can read them: control characters by name (<STX>, <CR>),
// other unprintable ones as <xNN>; at most `limit` characters of `raw`.
QString visible(const QString& raw, int limit = 60);

} // namespace IndicatorDetection
