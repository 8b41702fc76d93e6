/*
 * Fills a working database inside one transaction. It adds companies 1..companies and products
 * 1..products, then weighings 1..weighings into "tartim", and copies each completed weighing into
 * "tartimyedek" as well. Last, it sets the ticket counter. Each prepared query is reused row after
 * row: values are bound in column order and then executed. The fixed seed gives the same rows for
 * the same counts on every run.
 */
#include "WeighingGenerator.h"

#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/FieldCodec.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Turns a failed execution into a PlatformError, so one bad insert leaves the transaction's lambda
// instead of being skipped silently.
void exec(QSqlQuery& query) {
    if (!query.exec()) throw PlatformError(query.lastError().text());
}

// Both tables take the same 26 columns in the same order, so one value list binds to either
// statement.
QString insertSql(const QString& table) {
    return QStringLiteral(
               "INSERT INTO \"%1\" (\"KayitNo\", \"Fis No\", \"Plaka\", \"Sofor\", \"Sevk Yeri\", "
               "\"Firma Kodu\", \"Firma Adi\", \"Vergi Dairesi\", \"Vergi No\", \"Adres\", "
               "\"Mamul Kodu\", \"Mamul Adi\", \"Irsaliye No\", \"Arac Tipi\", \"Giris Tarihi\", "
               "\"Giris Saati\", \"Cikis Tarihi\", \"Cikis Saati\", \"Giris Tartisi\", "
               "\"Cikis Tartisi\", \"Net\", \"GC\", \"Ucret\", \"Operator\", \"Con\", \"TCont\") "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               "?)")
        .arg(table);
}
} // namespace

namespace WeighingGenerator {
void fill(Connection& connection, int weighings, int companies, int products) {
    QRandomGenerator random(20261213);
    connection.transaction([&] {
        QSqlQuery company = connection.prepare(
            "INSERT INTO \"Firmalar\" (\"Firma Kodu\", \"Firma adi\", "
            "\"Vergi Dairesi\", \"Vergi No\", \"Adres\") VALUES (?, ?, ?, ?, ?)");
        for (int i = 1; i <= companies; ++i) {
            company.addBindValue(i);
            company.addBindValue(QStringLiteral("FİRMA %1 A.Ş.").arg(i));
            company.addBindValue(QStringLiteral("ÜSKÜDAR"));
            company.addBindValue(QString::number(1000000000 + i));
            company.addBindValue(QStringLiteral("SANAYİ MAH. %1. SOK. NO:%2").arg(i % 90).arg(i));
            exec(company);
        }
        QSqlQuery product = connection.prepare(
            "INSERT INTO \"Mamuller\" (\"Mamul Kodu\", \"Mamul Adi\") VALUES (?, ?)");
        for (int i = 1; i <= products; ++i) {
            product.addBindValue(i);
            product.addBindValue(QStringLiteral("MAMUL %1").arg(i));
            exec(product);
        }

        QSqlQuery record = connection.prepare(insertSql("tartim"));
        QSqlQuery backup = connection.prepare(insertSql("tartimyedek"));
        const QDateTime start(QDate(2016, 1, 1), QTime(0, 0));
        for (int i = 1; i <= weighings; ++i) {
            // bounded(100) < 2 makes about 2 % of weighings open. An open one has no exit date or
            // time, 0 exit weight and 0 net, "1" in Con and TCont, and no backup row.
            const bool open = random.bounded(100) < 2;
            const int firma = 1 + int(random.bounded(companies));
            const int mamul = 1 + int(random.bounded(products));
            // Tare lies in 8000..15999 and gross is tare plus 0..29999. So net is always below
            // 30000 and never negative.
            const int tare = 8000 + int(random.bounded(8000));
            const int gross = tare + int(random.bounded(30000));
            // Weighing i enters i*300 s after 2016-01-01 00:00 and leaves 1800 s later. For
            // example, i = 12 enters at 01:00 and leaves at 01:30.
            const QDateTime in = start.addSecs(qint64(i) * 300);
            const QDateTime out = in.addSecs(1800);
            const QVariantList values = {
                i, i, QStringLiteral("34 TR %1").arg(i % 5000), "ALİ VELİ", "İSTANBUL", firma,
                QStringLiteral("FİRMA %1 A.Ş.").arg(firma), "ÜSKÜDAR",
                QString::number(1000000000 + firma), "SANAYİ MAH.", mamul,
                QStringLiteral("MAMUL %1").arg(mamul), QString::number(i % 100000), "TIR",
                in.date().startOfDay().toString("yyyy-MM-dd HH:mm:ss"), in.time().toString("HH:mm"),
                open ? QVariant()
                     : QVariant(out.date().startOfDay().toString("yyyy-MM-dd HH:mm:ss")),
                open ? QVariant() : QVariant(out.time().toString("HH:mm")), tare, open ? 0 : gross,
                open ? 0 : gross - tare, "G",
                // Stored as each engine keeps money (ten-thousandths on SQLite).
                FieldCodec::toDatabase(FieldType::Money, 150, connection.engine()), "OPERATÖR",
                open ? "1" : "2", open ? "1" : "2"};
            for (const QVariant& v : values)
                record.addBindValue(v);
            exec(record);
            if (!open) {
                for (const QVariant& v : values)
                    backup.addBindValue(v);
                exec(backup);
            }
        }
        // "Fis No" runs from 1 to weighings, so the counter ends on the last generated ticket
        // number.
        QSqlQuery counter = connection.prepare("UPDATE \"FisNo\" SET \"FisNo\" = ?");
        counter.addBindValue(weighings);
        exec(counter);
    });
}
} // namespace WeighingGenerator
