#pragma once

#include "SerialLinkSettings.h"

#include <QString>
#include <functional>

class SerialLink;

// What one reading of an indicator gave: the characters taken, the cut, and the verdict.
struct WeightReading {
    enum class Outcome {
        Weight,       // the cut passed the check; `weight` holds it, blanks trimmed
        EmptyCut,     // the cut was empty: no value, no message
        BadCharacter, // the cut held something other than blanks and digits
        NoData,       // not enough characters before the time limit
    };
    Outcome outcome = Outcome::NoData;
    QString received;
    QString cut;
    QString weight;
};

// The messages the screens show for a failed reading (title "UYARI", error icon).
namespace WeightMessages {
inline const QString badCharacter =
    QStringLiteral("Parametreleri Kontrol Edip TARTIM İşlemini Tekrar Yapınız!!!");
inline const QString noData = QStringLiteral("İNDİKATÖRDEN TARTIM DEĞERİ ALINAMIYOR !!!");
inline const QString portFault = QStringLiteral("Seri Portu Kontrol Edin !!!");
} // namespace WeightMessages

// The seconds (0-59) of the wall-clock time. The time limit of a blocking reading counts
// changes of this value; tests replace it to drive the limit.
using SecondsSource = std::function<int()>;
int wallClockSecond();

// The blocking reading behind every weigh button: opens the link from its settings, waits
// until 2 x MsgLen characters are waiting, takes them all, cuts and checks. Gives up after
// the fourth change of the seconds (3 to 4 seconds). The calling thread stays blocked and
// runs no events.
// While nothing comes it sleeps in the port's poll in short steps; once characters flow it
// sleeps as long as the missing ones need on the line, so it neither spins nor wakes for each
// character. The link is closed afterwards. Errors of the link (a port that cannot be opened)
// throw.
WeightReading readWeightBlocking(SerialLink& link, const SerialLinkSettings& settings,
                                 const SecondsSource& seconds = wallClockSecond);

// One tick of a live display: opens the link if it is closed (as it was last set up), then
// looks up to four times, without waiting, for 2 x MsgLen waiting characters; when found,
// takes them all and cuts. Shorter input stays in the buffer for the next tick.
struct LivePoll {
    bool taken = false;
    QString received;
    QString cut;
};
LivePoll pollLive(SerialLink& link, const SerialLinkSettings& settings);
