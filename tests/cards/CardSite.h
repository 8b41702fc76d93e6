#pragma once

// A site of the unattended card weighing for a test: its own data root and database, the card
// readers and indicators as devices on pseudo-terminals (COM 3 and 4 readers, COM 1 and 2
// indicators, as a fresh installation sets them), a few cards, and the clock held still.

#include "SerialFixture.h"
#include "WeighingRoot.h"
#include "platform/Clock.h"

#include <memory>

struct CardSite {
    WeighingRoot root;
    std::unique_ptr<DeviceOnPort> reader1, indicatorA, reader2, indicatorB;
    static inline const QDateTime kStart{QDate(2026, 12, 13), QTime(10, 0)};

    explicit CardSite(int readers = 1, int indicators = 1) {
        Clock::setFixed(kStart);
        root.setSetting(QStringLiteral("KartSayi"), QStringLiteral("KartSayi"), readers);
        root.setSetting(QStringLiteral("IndicatorSayi"), QStringLiteral("IndicatorSayi"),
                        indicators);
        reader1 = std::make_unique<DeviceOnPort>(3);
        indicatorA = std::make_unique<DeviceOnPort>(1);
        if (readers == 2) reader2 = std::make_unique<DeviceOnPort>(4);
        if (indicators == 2) indicatorB = std::make_unique<DeviceOnPort>(2);
        root.addCompany(7, QStringLiteral("KUM OCAĞI A.Ş."));
        root.addProduct(3, QStringLiteral("KUM"));
        addCard(QStringLiteral("12345"), QStringLiteral("34ABC123"), 7, 3, 12000);
        addCard(QStringLiteral("22222"), QStringLiteral("06XY777"), 7, 3, 9000);
    }
    ~CardSite() { Clock::release(); }

    TDM& open() { return root.openDataModule(); }

    // A card with its stored tare weighed on 12.12.2026 at 08:15. The card's own company
    // and product names are those the card screen copied when it was saved.
    void addCard(const QString& id, const QString& plate, int company, int product, int tare,
                 const QString& companyName = QStringLiteral("KARTTAKİ FİRMA"),
                 const QString& productName = QStringLiteral("KARTTAKİ MAMUL")) const {
        root.exec(
            QStringLiteral("INSERT INTO \"KartTanim\" (\"KartID\", \"Plaka\", \"Firma Kodu\", "
                           "\"Firma adi\", \"Mamul Kodu\", \"Mamul Adi\", \"Sofor\", "
                           "\"Sevk Yeri\", \"Giris Tarihi\", \"Giris Saati\", "
                           "\"Giris Tartisi\") VALUES ('%1', '%2', %3, '%4', %5, '%6', "
                           "'ALİ', 'İZMİR', '2026-12-12 00:00:00', '08:15', %7)")
                .arg(id, plate)
                .arg(company)
                .arg(companyName)
                .arg(product)
                .arg(productName)
                .arg(tare));
    }

    // A reader's message as the seeded settings cut it: the id is the five characters after
    // "A:", and eight characters make a message.
    static QByteArray cardMessage(const QString& id) { return "A:" + id.toLatin1() + "XY\r\n"; }
    // Two indicator frames, so twice the message length waits.
    static QByteArray frames(const QString& weight) {
        const QByteArray frame = "A:" + weight.toLatin1().rightJustified(5, ' ') + "\r\n";
        return frame + frame;
    }

    // A card at `reader` and the weight at `indicator`, then the kernel's hand-over.
    static void present(DeviceOnPort& reader, const QString& id, DeviceOnPort* indicator,
                        const QString& weight) {
        if (indicator) indicator->send(frames(weight));
        reader.send(cardMessage(id));
        settle();
    }

    int weighings(const QString& where = QStringLiteral("1 = 1")) const {
        return root.count(QStringLiteral("\"tartim\" WHERE ") + where);
    }
    QVariant stored(const QString& column, const QString& where = QStringLiteral("1 = 1")) const {
        return root.scalar(QStringLiteral("SELECT \"%1\" FROM \"tartim\" WHERE %2 ORDER BY "
                                          "\"KayitNo\" DESC LIMIT 1")
                               .arg(column, where));
    }
};
