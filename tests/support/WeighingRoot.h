/*
 * Gives each test its own data root, set up as an installation sets one up, plus helpers that work
 * on the working database through short-lived connections of their own. exec and scalar open a
 * fresh connection for each call and stop the whole test run with qFatal on any error. count,
 * addCompany, addProduct, addWeighing, setCounter and setSetting are SQL built on top of those
 * two. openDataModule is separate: a test calls it only when it needs the program's data module
 * itself.
 */
#pragma once

// A data root of its own for one test, created as an installation creates it, with the data
// module connected and every dataset open. Message boxes are scripted.

#include "TestSeams.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/ui/Messages.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct WeighingRoot {
    QTemporaryDir dir;
    std::unique_ptr<TDM> dm;

    WeighingRoot() {
        // Seams are reset before the root exists, so nothing left over from an earlier test
        // applies while it is being created.
        resetTestSeams();
        DataRoot::setPath(dir.path());
        DataRootSetup::ensure();
    }

    // The data module as the program opens it (the main screen's tests let the screen do it).
    TDM& openDataModule() {
        // Replaces any data module opened earlier on this root.
        dm = std::make_unique<TDM>();
        dm->create();
        // qFatal ends the whole test process, not just the current test function.
        if (!dm->connectWorking(dm->storedConnectionText())) qFatal("working database");
        dm->openAll();
        return *dm;
    }

    // SQL on the working database over a connection of the test's own.
    void exec(const QString& sql) const {
        Connection c(QStringLiteral("weighing-fixture"));
        c.open(DataRootSetup::defaultWorkingConnectionText());
        const QString error = c.engineError(sql);
        if (!error.isEmpty()) qFatal("%s: %s", qPrintable(sql), qPrintable(error));
    }
    QVariant scalar(const QString& sql) const {
        Connection c(QStringLiteral("weighing-fixture"));
        c.open(DataRootSetup::defaultWorkingConnectionText());
        QSqlQuery q = c.query(sql);
        // A missing row is fatal, so the value returned always comes from a real row, though it
        // may be NULL.
        if (!q.next()) qFatal("%s: no row", qPrintable(sql));
        return q.value(0);
    }
    int count(const QString& tableAndWhere) const {
        // The argument may carry a WHERE clause: count("tartim WHERE \"Con\" = '1'") runs SELECT
        // COUNT(*) FROM tartim WHERE "Con" = '1'.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tableAndWhere).toInt();
    }

    void addCompany(int code, const QString& name,
                    const QString& office = QStringLiteral("KOZYATAĞI"),
                    const QString& number = QStringLiteral("1234567890"),
                    const QString& address = QStringLiteral("ATAŞEHİR")) const {
        // arg(code) fills %1 first, and the four-string arg then fills %2 to %5 in order.
        exec(QStringLiteral("INSERT INTO \"Firmalar\" (\"Firma Kodu\", \"Firma adi\", "
                            "\"Vergi Dairesi\", \"Vergi No\", \"Adres\") VALUES (%1, '%2', '%3', "
                            "'%4', '%5')")
                 .arg(code)
                 .arg(name, office, number, address));
    }
    void addProduct(int code, const QString& name) const {
        exec(QStringLiteral("INSERT INTO \"Mamuller\" (\"Mamul Kodu\", \"Mamul Adi\") VALUES "
                            "(%1, '%2')")
                 .arg(code)
                 .arg(name));
    }
    // A weighing in state `con` ("1" open, "2" completed with its backup row).
    void addWeighing(int recordNo, int ticketNo, const QString& plate, const QString& con,
                     const QString& operatorName = QStringLiteral("AYŞE")) const {
        const QString columns = QStringLiteral(
            "\"KayitNo\", \"Fis No\", \"Plaka\", \"Giris Tarihi\", \"Giris Saati\", "
            "\"Giris Tartisi\", \"Cikis Tarihi\", \"Cikis Saati\", \"Cikis Tartisi\", \"Net\", "
            "\"Operator\", \"Con\", \"TCont\", \"ElOtoT1\", \"ElOtoT2\"");
        // A completed weighing gets exit date, time, weight 31500 and Net 19500 (31500 minus the
        // 12000 entry), TCont "2" and ElOtoT2 'ELLE'. An open one leaves those exit columns NULL
        // and sets TCont "1".
        const bool done = con == QLatin1String("2");
        // Each arg call replaces the lowest remaining placeholders: %1 to %3 first, then %4 to %7,
        // then %8 to %11. %10 is read as placeholder ten, not as %1 followed by 0.
        const QString values =
            QStringLiteral("%1, %2, '%3', '2026-12-12 00:00:00', '08:00', 12000, %4, %5, %6, %7, "
                           "'%8', '%9', '%10', 'ELLE', %11")
                .arg(recordNo)
                .arg(ticketNo)
                .arg(plate)
                .arg(done ? "'2026-12-12 00:00:00'" : "NULL", done ? "'09:30'" : "NULL",
                     done ? "31500" : "NULL", done ? "19500" : "NULL")
                .arg(operatorName, con, done ? "2" : "1", done ? "'ELLE'" : "NULL");
        exec(QStringLiteral("INSERT INTO \"tartim\" (%1) VALUES (%2)").arg(columns, values));
        // The backup table gets the same columns and values, so a completed weighing exists in
        // both tables.
        if (done)
            exec(QStringLiteral("INSERT INTO \"tartimyedek\" (%1) VALUES (%2)")
                     .arg(columns, values));
    }
    void setCounter(int value) const {
        // There is no WHERE clause, so every row of the counter table is set.
        exec(QStringLiteral("UPDATE \"FisNo\" SET \"FisNo\" = %1").arg(value));
    }
    void setSetting(const QString& table, const QString& field, const QVariant& value) const {
        // The value is always written as quoted text. For example setSetting("Irsaliye", "No", 2)
        // runs UPDATE "Irsaliye" SET "No" = '2' on every row.
        exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = '%3'").arg(table, field, value.toString()));
    }
};
