// The workbook writer on its own: a stopped export leaves no file, not even half of one, and
// a long list keeps its order.
#include "Availability.h"
#include "TestDatabase.h"
#include "WorkbookReader.h"
#include "data/WeighingSchema.h"
#include "documents/SpreadsheetExport.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

// Each test gets a fresh SQLite working database holding 1200 weighings in SrgGenelYed; the
// members are released in cleanup in reverse order of creation.
class SpreadsheetExportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;

private slots:
    void init() {
        db = std::make_unique<TestDatabase>(TestDatabase::Engine::SQLite);
        conn = db->openWorking();
        // 1200 rows give more than two batches of 500, so the stopped export below sees its
        // callback at 500 and at 1000 with rows still left to write.
        addWeighings(*conn, "SrgGenelYed", 1200);
    }
    void cleanup() {
        // The connection goes before the database it was opened on, so nothing still holds the
        // database when it is removed.
        conn.reset();
        db.reset();
    }

    void stoppedExportLeavesNoFile() {
        Dataset rows(*conn, WeighingSchema::find("SrgGenelYed"));
        rows.open();
        const QString path = QDir(db->folder()).filePath("book.xlsx");
        QList<int> progress;
        const bool written = documents::writeWeighingWorkbook(
            rows, documents::spreadsheetHeadings("A", "B", "C"), path, [&](int done) {
                progress << done;
                // Returns true at 500 and false at 1000, so the export stops at the second call
                // and the 200 remaining rows are never written.
                return done < 1000;
            });
        QVERIFY(!written);
        QCOMPARE(progress, (QList<int>{500, 1000}));
        QVERIFY(!QFile::exists(path));
        // The check also covers the ".part" name beside the target, so a stopped export leaves
        // neither the finished name nor a partial file.
        QVERIFY(!QFile::exists(path + ".part"));
    }

    // A file already there under the name is someone's work: it stays, and the export says
    // it could not write.
    void existingFileIsNeverReplaced() {
        Dataset rows(*conn, WeighingSchema::find("SrgGenelYed"));
        rows.open();
        const QString path = QDir(db->folder()).filePath("book.xlsx");
        // Writes a three-byte file under the target name first; after the failed export the test
        // reads it back unchanged.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY_THROWS_EXCEPTION(PlatformError,
                                 documents::writeWeighingWorkbook(
                                     rows, documents::spreadsheetHeadings("", "", ""), path));
        QFile book(path);
        QVERIFY(book.open(QIODevice::ReadOnly));
        QCOMPARE(book.readAll(), QByteArray("old"));
        QVERIFY(!QFile::exists(path + ".part"));
    }

    // The open list names its columns with Turkish letters and puts the newest first: the
    // workbook reads them under those names, in that order.
    void openListInItsOrder() {
        Dataset open(*conn, WeighingSchema::find("SrgTarti1"));
        open.open();
        // All three rows go in one transaction: KayitNo 5001 to 5003, Fis No 71 to 73, one day and
        // one weight apiece.
        conn->transaction([&] {
            for (int i = 1; i <= 3; ++i) {
                open.append();
                open.setValue("KayitNo", 5000 + i);
                open.setValue("Fis No", 70 + i);
                open.setValue("Firma Adı", QStringLiteral("FİRMA %1").arg(i));
                open.setValue("Giriş Tarihi", QDate(2026, 12, i));
                open.setValue("Giriş Tartısı", 9000 + i);
                open.setValue("Con", "1");
                open.post();
            }
        });
        // Re-reads the dataset so the rows just posted are in it, in the order the open list gives
        // them.
        open.refresh();
        const QString path = QDir(db->folder()).filePath("open.xlsx");
        QVERIFY(documents::writeWeighingWorkbook(open, documents::spreadsheetHeadings("", "", ""),
                                                 path));
        const QJsonObject book = readWorkbook(path);
        // An empty object means the workbook could not be read, and the test stops with this
        // message instead of failing on missing rows.
        TARTI_REQUIRE(!book.isEmpty(), "python3-openpyxl missing (scripts/deps.sh)");
        const QJsonArray rows = book["rows"].toArray();
        // Four rows: one heading row and the three weighings.
        QCOMPARE(rows.size(), 4);
        QStringList firstRows;
        for (int r = 1; r < 4; ++r) {
            const QJsonArray row = rows[r].toArray();
            // Each cell is an array whose element 1 holds the value; columns 0, 2, 8 and 12 give
            // Fis No, company, entry date and entry weight, so the first data row becomes "73
            // FİRMA 3 2026-12-03T00:00:00 9003".
            firstRows << QStringLiteral("%1 %2 %3 %4")
                             .arg(row[0].toArray()[1].toInt())
                             .arg(row[2].toArray()[1].toString(), row[8].toArray()[1].toString())
                             .arg(row[12].toArray()[1].toInt());
        }
        // Fis No runs 73, 72, 71, the reverse of insertion, and each date comes back as a
        // date-time at midnight.
        QCOMPARE(firstRows, (QStringList{"73 FİRMA 3 2026-12-03T00:00:00 9003",
                                         "72 FİRMA 2 2026-12-02T00:00:00 9002",
                                         "71 FİRMA 1 2026-12-01T00:00:00 9001"}));
    }
};

QTEST_GUILESS_MAIN(SpreadsheetExportTest)
#include "tst_spreadsheet_export.moc"
