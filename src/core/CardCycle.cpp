#include "CardCycle.h"

#include "CardDefinitions.h"
#include "CardWeighingStore.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "scale/CardReader.h"

#include <algorithm>
#include <cmath>

namespace {
const QString kShowCard = QStringLiteral("KARTINIZI OKUTUNUZ");
const QString kUndefined = QStringLiteral("TANIMSIZ KART !!!");
const QString kTooSoon = QStringLiteral("%1\r\nPLAKALI ARACIN TARTIM İŞLEMİ YAPILDI\r\n"
                                        "TARTIM SÜRESİ DOLANA KADAR BEKLEMELİSİNİZ");
const QString kNoWeight = QStringLiteral("İNDİKATÖRDEN TARTIM DEĞERİ ALINAMIYOR !!!");
const QString kNotDigits = QStringLiteral("Parametreleri Kontrol Ediniz!!!");
const QString kMoving = QStringLiteral("ARAÇ HAREKET HALİNDE !!!\r\nTARTIM DEĞERİ SABİT DEĞİL\r\n"
                                       "ARACI DURDURUP KARTINIZI TEKRAR OKUTUNUZ");
const QString kBelowWeight = QStringLiteral("%1 Kg\r\nTartı Tonaj Değeri\r\n"
                                            "Kontrol Tonaj Tartı Değerinden Küçük");
const QString kBelowNet = QStringLiteral("%1 Kg\r\nNet Tonaj Değeri\r\n"
                                         "Kontrol Tonaj Net Değerinden Küçük");
const QString kStored = QStringLiteral("%1\r\n%2\r\n%3 Kg");
const QString kFault = QStringLiteral("Seri Portu Kontrol Edin!!!");

// A number the tick cannot do without; a text that is none is a fault of the tick.
qint64 number(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok) throw PlatformError(QStringLiteral("Sayı değil: \"%1\"").arg(text));
    return n;
}
} // namespace

CardCycle::CardCycle(TDM& dm, CardLanes& lanes, Mode mode, CardWeight::StableRule rule)
    : dm(dm), lanes(lanes), mode(mode), rule(rule) {}

CardCycle::Tick CardCycle::tick(const Parameters& parameters) {
    QString cardId;
    try {
        Tick result = decide(parameters, cardId);
        result.cardId = cardId;
        return result;
    } catch (const std::exception&) {
        // A device that vanished (a pulled USB adapter) or a database fault: nothing was
        // stored, and the next tick opens every link afresh.
        lanes.dropAll();
        return {Outcome::Error, kFault, cardId, kRetryMs};
    }
}

bool CardCycle::readCard(Card& card) {
    const CardReader::Reading first =
        CardReader::poll(lanes.link(CardLanes::Reader1), lanes.settings(CardLanes::Reader1));
    CardReader::Reading second;
    if (lanes.used(CardLanes::Reader2))
        second =
            CardReader::poll(lanes.link(CardLanes::Reader2), lanes.settings(CardLanes::Reader2));
    // Both readers in one tick: reader 2's card is weighed, reader 1's is dropped.
    if (second.taken)
        card = {CardLanes::Reader2, second.id.toUpper()};
    else if (first.taken)
        card = {CardLanes::Reader1, first.id.toUpper()};
    return first.taken || second.taken;
}

bool CardCycle::wholeId(const Card& card) const {
    // Line noise, a message cut short or a tick landing mid-message leaves a fragment of an
    // id; matched as a prefix it would weigh some other card. Card ids are digit strings of
    // the reader's own length, so anything else is no card.
    const int take = lanes.settings(card.reader).take;
    if (take <= 0 || card.id.size() != take) return false;
    return std::all_of(card.id.cbegin(), card.id.cend(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool CardCycle::withinInterval(const QString& logName, bool byPlate, const QString& key,
                               const Parameters& parameters) {
    Dataset& log = dm.dataset(logName);
    const bool found = byPlate ? log.locate(Fld::Plaka, key, Dataset::CaseInsensitive)
                               : log.locate(QStringLiteral("KartID"), number(key));
    if (!found || log.isNull(QStringLiteral("TarihSaat"))) return false;
    const qint64 msecs = qAbs(log.dateTime(QStringLiteral("TarihSaat")).msecsTo(Clock::now()));
    const qint64 minutes = qint64(std::ceil(double(msecs) / 60000.0));
    return parameters.repeatMinutes >= minutes;
}

CardCycle::Tick CardCycle::ended(Outcome outcome, const QString& panel,
                                 const Parameters& parameters) {
    lanes.flush();
    return {outcome, panel, {}, parameters.messageSeconds * 1000};
}

CardCycle::Tick CardCycle::decide(const Parameters& parameters, QString& cardId) {
    lanes.reopenClosed();
    Card card;
    if (!readCard(card)) {
        // Half a reader message is dropped here, so it never joins the next card's.
        lanes.flush();
        return {Outcome::Idle, kShowCard, {}, kIdleTickMs};
    }
    cardId = card.id;

    // A card is its whole id, found by equality: a prefix would take another card's weighing.
    Dataset& cards = dm.dataset(CardDefinitions::kList);
    if (!wholeId(card) || !cards.locate(CardDefinitions::KartID, card.id, Dataset::CaseInsensitive))
        return ended(Outcome::UndefinedCard, kUndefined, parameters);
    const QString plate = CardDefinitions::plateOf(cards);

    if (withinInterval(CardWeighingStore::kCardLog, false, cards.text(CardDefinitions::KartID),
                       parameters) ||
        (mode == Mode::FullEmpty &&
         withinInterval(CardWeighingStore::kPlateLog, true, plate, parameters)))
        return ended(Outcome::TooSoon, kTooSoon.arg(plate), parameters);

    const CardLanes::Device indicator = lanes.indicatorOf(card.reader);
    const CardWeight::Reading reading =
        CardWeight::read(lanes.link(indicator), lanes.settings(indicator), rule);
    switch (reading.result) {
    case CardWeight::Reading::NoWeight:
        return ended(Outcome::NoWeight, kNoWeight, parameters);
    case CardWeight::Reading::NotDigits:
        return ended(Outcome::NotDigits, kNotDigits, parameters);
    case CardWeight::Reading::Moving:
        return ended(Outcome::Moving, kMoving, parameters);
    case CardWeight::Reading::Taken:
        break;
    }
    const QString& weight = reading.weight;
    const qint64 weighed = number(weight);

    if (mode == Mode::StoredTare) {
        CardWeighingStore::storeWithTare(dm, cards, weight);
        return stored(card, plate, weight, false, parameters);
    }
    if (weighed < parameters.minWeight)
        return ended(Outcome::BelowWeight, kBelowWeight.arg(weight), parameters);
    Dataset& open = dm.dataset(Ds::SrgTarti1);
    open.refresh(); // another station may have opened or completed a weighing meanwhile
    // The card's own vehicle only: 34AB12 must never complete the weighing of 34AB123.
    if (!open.locate(Fld::Plaka, plate, Dataset::CaseInsensitive)) {
        CardWeighingStore::openWeighing(dm, cards, weight);
        return stored(card, plate, weight, false, parameters);
    }
    const qint64 net = qAbs(weighed - open.integer(Fld::GirisTartisi));
    if (net < parameters.minNet) return ended(Outcome::BelowNet, kBelowNet.arg(net), parameters);
    CardWeighingStore::completeWeighing(dm, cards, weight);
    return stored(card, plate, weight, true, parameters);
}

CardCycle::Tick CardCycle::stored(const Card& card, const QString& plate, const QString& weight,
                                  bool secondPass, const Parameters& parameters) {
    QString line;
    if (mode == Mode::StoredTare)
        line = card.reader == CardLanes::Reader1 ? QStringLiteral("KANTAR - A")
                                                 : QStringLiteral("KANTAR - B");
    else
        line = secondPass ? QStringLiteral("ÇIKIŞ") : QStringLiteral("GİRİŞ");
    const Tick done{
        Outcome::Stored, kStored.arg(plate, line, weight), {}, parameters.messageSeconds * 1000};
    // The weighing is stored whatever happens to a link now; a link that fails here is
    // opened afresh at the next tick, and the panel still says what was stored.
    try {
        CardReader::sendCommand(lanes.link(card.reader));
        lanes.flush();
        CardWeighingStore::refreshViews(dm);
    } catch (const std::exception&) {
        lanes.dropAll();
    }
    return done;
}
