#include "CardWeighingStore.h"

#include "CardDefinitions.h"
#include "Numbering.h"
#include "ReservedCodes.h"
#include "SecondWeighing.h"
#include "WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/Connection.h"

namespace CardWeighingStore {
namespace {
const QStringList kTaxFields = {QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"),
                                QStringLiteral("Adres")};

// The company of the card's code with its tax fields. A code without a company row (a card
// saved without a company has the none-given code) keeps the card's own code and name, with
// "." for the tax fields, as any weighing without a company has.
void fillCompany(TDM& dm, Dataset& record, const Dataset& card) {
    Dataset& companies = dm.dataset(Ds::SrgFirmalar);
    const qint64 code = card.integer(CardDefinitions::FirmaKodu);
    const bool known =
        !ReservedCodes::isSpecial(QString::number(code)) && companies.locate(Fld::FirmaKodu, code);
    record.setValue(Fld::FirmaKodu, code);
    record.setValue(Fld::FirmaAdi, known ? companies.value(Fld::ListFirmaAdi)
                                         : card.value(CardDefinitions::FirmaAdi));
    for (const QString& field : kTaxFields)
        record.setValue(field, known ? companies.value(field) : QVariant(ReservedCodes::kNoName));
}

void fillProduct(TDM& dm, Dataset& record, const Dataset& card) {
    Dataset& products = dm.dataset(Ds::SrgMamul);
    const qint64 code = card.integer(CardDefinitions::MamulKodu);
    const bool known = products.locate(Fld::MamulKodu, code);
    record.setValue(Fld::MamulKodu, code);
    record.setValue(Fld::MamulAdi, known ? products.value(Fld::ListMamulAdi)
                                         : card.value(CardDefinitions::MamulAdi));
}

// A new record with what the card says; the final numbers are taken while saving.
void appendFromCard(TDM& dm, Dataset& record, const Dataset& card) {
    record.append();
    record.setValue(Fld::KayitNo, 0);
    record.setValue(Fld::FisNo, 0);
    fillCompany(dm, record, card);
    fillProduct(dm, record, card);
    record.setValue(Fld::Plaka, CardDefinitions::plateOf(card));
    record.setValue(CardDefinitions::Sofor, card.value(CardDefinitions::Sofor));
    record.setValue(CardDefinitions::SevkYeri, card.value(CardDefinitions::SevkYeri));
}

// The log row of the card (by its id) or of the card's plate (the same plate, case folded:
// a longer plate that begins with it is another vehicle) takes this weighing's time, or is
// added.
void stamp(TDM& dm, const QString& logName, const Dataset& card, const QString& plate) {
    Dataset& log = dm.dataset(logName);
    const qint64 cardId = card.text(CardDefinitions::KartID).toLongLong();
    const bool found = logName == kCardLog ? log.locate(QStringLiteral("KartID"), cardId)
                                           : log.locate(Fld::Plaka, CardDefinitions::plateOf(card),
                                                        Dataset::CaseInsensitive);
    if (found)
        log.edit();
    else
        log.append();
    const QDateTime now = Clock::now();
    log.setValue(QStringLiteral("KartID"), cardId);
    log.setValue(Fld::Plaka, plate);
    log.setValue(QStringLiteral("TarihSaat"), now);
    log.setValue(QStringLiteral("Tarih"), now.date().toString(QStringLiteral("dd.MM.yyyy")));
    log.setValue(QStringLiteral("Saat"), Clock::timeText());
    log.post();
}

// After a rolled-back transaction the database holds what it held before; so must the
// datasets.
void discardPending(TDM& dm) {
    for (const QString& name : {Ds::SrgTarti1, Ds::SrgGenelYed, Ds::FisNo, kCardLog, kPlateLog}) {
        Dataset& written = dm.dataset(name);
        try {
            if (written.state() != Dataset::State::Browse) written.cancel();
            written.refresh();
        } catch (const PlatformError&) {
            // The database itself is gone: the next weighing reads again.
        }
    }
}

template <typename Work> void inOneTransaction(TDM& dm, Work&& work) {
    try {
        dm.ADOCnnTarti().transaction(work);
    } catch (...) {
        discardPending(dm);
        throw;
    }
}

// A new record gets its final numbers, then the ticket counter follows it and its backup row
// is added.
void postNew(TDM& dm, Dataset& record) {
    Numbering::takeFinalNumbers(dm, record);
    record.post();
    WeighingRecord::storeCounter(dm, record.integer(Fld::FisNo));
    WeighingRecord::appendBackup(dm, record);
}

// The backup row of the weighing takes its exit side and completion; a weighing without one
// (opened where open weighings get no backup) gets its whole row, so every completed
// weighing has its backup.
void completeBackup(TDM& dm, const Dataset& record) {
    Dataset& backups = dm.dataset(Ds::SrgGenelYed);
    if (!backups.locate(Fld::KayitNo, record.integer(Fld::KayitNo))) {
        WeighingRecord::appendBackup(dm, record);
        return;
    }
    backups.edit();
    for (const QString& field : {Fld::CikisTarihi, Fld::CikisSaati, Fld::CikisTartisi, Fld::Net})
        backups.setValue(field, record.value(field));
    backups.setValue(Fld::Con, QStringLiteral("2"));
    backups.post();
}
} // namespace

void storeWithTare(TDM& dm, const Dataset& card, const QString& weight) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    inOneTransaction(dm, [&] {
        appendFromCard(dm, record, card);
        record.setValue(Fld::GirisTarihi, card.value(CardDefinitions::GirisTarihi));
        record.setValue(Fld::GirisSaati, card.value(CardDefinitions::GirisSaati));
        record.setValue(Fld::GirisTartisi, card.value(CardDefinitions::GirisTartisi));
        SecondWeighing::fillExit(record, weight);
        record.setValue(Fld::Con, QStringLiteral("2"));
        record.setValue(Fld::TCont, kCardMode);
        postNew(dm, record);
        stamp(dm, kCardLog, card, record.text(Fld::Plaka));
    });
}

void openWeighing(TDM& dm, const Dataset& card, const QString& weight) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    inOneTransaction(dm, [&] {
        appendFromCard(dm, record, card);
        record.setValue(Fld::GirisTarihi, QDateTime(Clock::today(), QTime(0, 0)));
        record.setValue(Fld::GirisSaati, Clock::timeText().left(5));
        record.setValue(Fld::GirisTartisi, weight);
        record.setValue(Fld::Con, QStringLiteral("1"));
        record.setValue(Fld::TCont, kCardMode);
        postNew(dm, record);
        const QString plate = record.text(Fld::Plaka);
        stamp(dm, kCardLog, card, plate);
        stamp(dm, kPlateLog, card, plate);
    });
}

void completeWeighing(TDM& dm, const Dataset& card, const QString& weight) {
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    const QString plate = record.text(Fld::Plaka);
    inOneTransaction(dm, [&] {
        WeighingRecord::claimOpenRecord(dm, record, plate);
        record.edit();
        SecondWeighing::fillExit(record, weight);
        record.setValue(Fld::Con, QStringLiteral("2"));
        record.post();
        completeBackup(dm, record);
        stamp(dm, kCardLog, card, plate);
        stamp(dm, kPlateLog, card, plate);
    });
}

void refreshViews(TDM& dm) {
    for (const QString& name :
         {Ds::SrgTarti1, Ds::SrgTarti2, Ds::SrgGenel, QStringLiteral("sorgutartiyed"),
          QStringLiteral("SrgTartimYed"), Ds::tartimyedek, Ds::SrgGenelYed, Ds::SrgTarti2SonBas,
          kCardLog, kPlateLog})
        dm.dataset(name).refresh();
}

} // namespace CardWeighingStore
