#pragma once

#include <QString>
#include <optional>

class Dataset;
class TDM;

// Card definitions: a card id bound to a vehicle's plate, company, product, driver,
// destination and tare. The unattended weighing takes the card whose id is what a reader
// sent, so an id may belong to one card only.
namespace CardDefinitions {
inline const QString kList = QStringLiteral("SrgKartTanimla");
inline const QString KartID = QStringLiteral("KartID");
inline const QString Plaka = QStringLiteral("Plaka");
inline const QString FirmaKodu = QStringLiteral("Firma Kodu");
inline const QString FirmaAdi = QStringLiteral("Firma adi");
inline const QString MamulKodu = QStringLiteral("Mamul Kodu");
inline const QString MamulAdi = QStringLiteral("Mamul Adi");
inline const QString Sofor = QStringLiteral("Sofor");
inline const QString SevkYeri = QStringLiteral("Sevk Yeri");
inline const QString GirisTarihi = QStringLiteral("Giris Tarihi");
inline const QString GirisSaati = QStringLiteral("Giris Saati");
inline const QString GirisTartisi = QStringLiteral("Giris Tartisi");

inline const QString kMissing = QStringLiteral("Eksik Bilgi Girdiniz!!!");
inline const QString kNotFound = QStringLiteral("Aranılan kayıt bulunamadı!!!");

// Why the pending card cannot be stored, in the order the operator meets the causes: a card
// without a company gets the none-given company first (it may be stored so); then a missing
// card id, plate, product or tare; a company or product code that is not in its list (the
// names are copied again from the lists, so a card never carries the name of another code);
// an id another card holds. Nothing when it can be stored.
std::optional<QString> refusal(TDM& dm, Dataset& cards);

// The current card's plate as the cycles match and store it: without blanks around it, which
// would otherwise make every reading of the card a new vehicle.
QString plateOf(const Dataset& card);

// Posts the pending card in one transaction that checks again that no other card holds its id.
// Returns the refusal when it is not stored; the card then stays pending.
std::optional<QString> save(Dataset& cards);

// The tare weighed now: today's date, the time as HH:MM and the weight.
void fillTare(Dataset& cards, const QString& weight);

} // namespace CardDefinitions
