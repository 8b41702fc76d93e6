/*
 * Builds both live displays as children of this object, one per settings row, and names their
 * timers.
 */
#include "Indicators.h"

#include "IndicatorDisplay.h"
#include "data/Names.h"
#include "data/TDM.h"

Indicators::Indicators(TDM& dm, QObject* parent) : QObject(parent) {
    auto settingsOf = [&dm](const QString& row) {
        // Read anew at each call; dm must outlive both displays.
        return [&dm, row] { return SerialLinkSettings::fromRow(dm.dataset(row)); };
    };
    displayA = new IndicatorDisplay(settingsOf(Ds::Comm), nullptr, this);
    displayB = new IndicatorDisplay(settingsOf(Ds::Comm2), nullptr, this);
    displayA->timer().setObjectName(QStringLiteral("Timer1"));
    displayB->timer().setObjectName(QStringLiteral("Timer2"));
}
