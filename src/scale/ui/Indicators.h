#pragma once

#include <QObject>

class IndicatorDisplay;
class TDM;

// The program's two indicators: their live displays with the serial links (`MSComm1`,
// `MSComm2`) and timers (`Timer1`, `Timer2`). Start-up owns them and hands them to every
// screen that reads an indicator, as it hands in the data module: the main screen shows them,
// and any other reader goes through them, so a display pauses while its port is read
// elsewhere. The settings rows `Comm` and `Comm2` are read each time a link is set up.
class Indicators : public QObject {
    Q_OBJECT
public:
    explicit Indicators(TDM& dm, QObject* parent = nullptr);

    IndicatorDisplay& a() const { return *displayA; }
    IndicatorDisplay& b() const { return *displayB; }
    // Indicator A or B.
    IndicatorDisplay& side(bool first) const { return first ? a() : b(); }

private:
    IndicatorDisplay* displayA = nullptr;
    IndicatorDisplay* displayB = nullptr;
};
