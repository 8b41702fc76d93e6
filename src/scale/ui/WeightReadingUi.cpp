/*
 * Runs the blocking reading, then shows the error box its outcome calls for and hands back the
 * result unchanged.
 */
#include "WeightReadingUi.h"

#include "platform/ui/Messages.h"

WeightReading readWeightWithMessages(SerialLink& link, const SerialLinkSettings& settings,
                                     QWidget* parent, const SecondsSource& seconds) {
    WeightReading reading = readWeightBlocking(link, settings, seconds);
    showReadingMessage(reading, parent);
    return reading;
}

void showReadingMessage(const WeightReading& reading, QWidget* parent) {
    // Only BadCharacter and NoData open a box; the choice rests on the outcome alone, never on the
    // cut.
    switch (reading.outcome) {
    case WeightReading::Outcome::BadCharacter:
        Messages::error(WeightMessages::badCharacter, parent);
        break;
    case WeightReading::Outcome::NoData:
        Messages::error(WeightMessages::noData, parent);
        break;
    case WeightReading::Outcome::Weight:
    case WeightReading::Outcome::EmptyCut:
        break;
    }
}
