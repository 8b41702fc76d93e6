#pragma once

#include <QString>

class SerialLink;
struct SerialLinkSettings;

// The weight an unattended card weighing takes from an indicator.
namespace CardWeight {

// Whether a weight must hold still before it is stored: `readings` frames in a row that
// agree, all within `withinMs`. Off (0) by default; a site sets it in tarti.ini
// ([cards] stableReadings, stableWithinMs).
struct StableRule {
    int readings = 0;
    int withinMs = 3000;
    bool on() const { return readings > 1; }
    static StableRule fromSiteSettings();
};

// Only the characters 0-9 (a blank is none of them): what a weight and the screens' number
// boxes must hold.
bool onlyDigits(const QString& text);

struct Reading {
    enum Result { Taken, NoWeight, NotDigits, Moving } result = NoWeight;
    QString weight; // blanks trimmed; only digits when taken
};

// Without the stable rule: the first frame of what the indicator sent since the last flush,
// looked for four times in a row without waiting. With it: frames are read until the last
// `readings` agree or the time is up (Moving). A cut left empty by its blanks throws: the
// indicator's settings do not fit what it sends. Link errors throw.
Reading read(SerialLink& indicator, const SerialLinkSettings& settings, const StableRule& rule);

} // namespace CardWeight
