/*
 * Checks, saves and fills card definitions. refusal first gives a card with a null company the
 * none-given company, then refuses empty fields, re-copies company and product names from their
 * lists, and refuses an id another card holds. save repeats the id check while posting.
 */
#include "CardDefinitions.h"

#include "ReservedCodes.h"
#include "UniqueKey.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Clock.h"

namespace CardDefinitions {
namespace {
// The refusal text naming the trimmed id and the other card's plate when another card holds that
// id; nothing otherwise.
std::optional<QString> idHolder(const Dataset& cards) {
    const QString id = cards.text(KartID).trimmed();
    const auto plate = UniqueKey::otherHolder(cards, KartID, id, Plaka);
    if (!plate) return std::nullopt;
    return QStringLiteral("Bu kart numarası başka bir araçta kayıtlı: %1 - %2\r"
                          "Başka bir kart numarası giriniz!!!")
        .arg(id, plate->toString());
}

// The list's name for the card's code, copied onto the card; false when the list has no
// such code. The none-given code needs no entry.
bool copyName(TDM& dm, Dataset& cards, const QString& list, const QString& codeField,
              const QString& nameField, const QString& listNameField) {
    const QString code = cards.text(codeField);
    // An empty or reserved code skips the list look-up and keeps the card's own name.
    if (code.isEmpty() || ReservedCodes::isSpecial(code)) return true;
    Dataset& source = dm.dataset(list);
    if (!source.locate(codeField, code)) return false;
    cards.setValue(nameField, source.value(listNameField));
    return true;
}
} // namespace

std::optional<QString> refusal(TDM& dm, Dataset& cards) {
    if (cards.isNull(FirmaKodu)) {
        cards.setValue(FirmaKodu, ReservedCodes::kNoneGiven);
        cards.setValue(FirmaAdi, ReservedCodes::kNoName);
    }
    for (const QString& field : {MamulKodu, MamulAdi, KartID, Plaka, GirisTartisi})
        if (cards.text(field).trimmed().isEmpty()) return kMissing;
    // Names are overwritten from the lists; the company is checked before the product.
    if (!copyName(dm, cards, Ds::SrgFirmalar, FirmaKodu, FirmaAdi, Fld::ListFirmaAdi) ||
        !copyName(dm, cards, Ds::SrgMamul, MamulKodu, MamulAdi, Fld::ListMamulAdi))
        return kNotFound;
    return idHolder(cards);
}

std::optional<QString> save(Dataset& cards) {
    // The id check runs again inside the posting, so an id taken since refusal was asked is still
    // refused.
    return UniqueKey::postChecked(cards, [&] { return idHolder(cards); });
}

void fillTare(Dataset& cards, const QString& weight) {
    // The date is stored at midnight and the time apart; left(5) keeps the first five characters
    // of the clock's time text.
    cards.setValue(GirisTarihi, QDateTime(Clock::today(), QTime(0, 0)));
    cards.setValue(GirisSaati, Clock::timeText().left(5));
    cards.setValue(GirisTartisi, weight);
}

QString plateOf(const Dataset& card) {
    return card.text(Plaka).trimmed();
}

} // namespace CardDefinitions
