#pragma once

#include "CardLanes.h"
#include "CardWeight.h"

#include <QString>

class TDM;

// One tick of the unattended card weighing: card read, card look-up, repeat interval,
// weight, stored weighing. The screens only show what a tick decided and time the next one.
class CardCycle {
public:
    enum class Mode {
        StoredTare, // one pass: the card's tare is the entry side
        FullEmpty,  // two passes: the first opens a weighing, the second completes it
    };
    struct Parameters {
        int repeatMinutes = 5;  // a card (and in two passes a plate) weighs again after this
        int messageSeconds = 4; // how long an event's text stays on the panel
        qint64 minWeight = 0;   // two passes: the smallest weight taken at either pass
        qint64 minNet = 0;      // two passes: the smallest net of a second pass
    };
    enum class Outcome {
        Idle,
        UndefinedCard,
        TooSoon,
        NoWeight,
        NotDigits,
        Moving,
        BelowWeight,
        BelowNet,
        Stored,
        Error,
    };
    struct Tick {
        Outcome outcome = Outcome::Idle;
        QString panel;
        QString cardId;
        int nextTickMs = 1000;
    };

    static constexpr int kIdleTickMs = 1000;
    // After a fault the links are opened afresh at the next tick, this long after.
    static constexpr int kRetryMs = 3000;

    CardCycle(TDM& dm, CardLanes& lanes, Mode mode, CardWeight::StableRule rule = {});

    // The readers are told to read: when the cycle starts.
    void start() { lanes.greetReaders(); }
    Tick tick(const Parameters& parameters);

private:
    struct Card {
        CardLanes::Device reader = CardLanes::Reader1;
        QString id;
    };
    Tick decide(const Parameters& parameters, QString& cardId);
    bool readCard(Card& card);
    bool wholeId(const Card& card) const;
    bool withinInterval(const QString& log, bool byPlate, const QString& key,
                        const Parameters& parameters);
    Tick ended(CardCycle::Outcome outcome, const QString& panel, const Parameters& parameters);
    Tick stored(const Card& card, const QString& plate, const QString& weight, bool secondPass,
                const Parameters& parameters);

    TDM& dm;
    CardLanes& lanes;
    Mode mode;
    CardWeight::StableRule rule;
};
