// The workbook writer on its own: a stopped export leaves no file, not even half of one, and
// a long list keeps its order.
#include "TestDatabase.h"
#include "data/WeighingSchema.h"
#include "documents/SpreadsheetExport.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QDir>
#include <QFile>
#include <QTest>

class SpreadsheetExportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;

private slots:
    void init() {
        db = std::make_unique<TestDatabase>(TestDatabase::Engine::SQLite);
        conn = db->openWorking();
        addWeighings(*conn, "SrgGenelYed", 1200);
    }
    void cleanup() {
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
                return done < 1000;
            });
        QVERIFY(!written);
        QCOMPARE(progress, (QList<int>{500, 1000}));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(path + ".part"));
    }

    void finishedExportReplacesTheFile() {
        Dataset rows(*conn, WeighingSchema::find("SrgGenelYed"));
        rows.open();
        const QString path = QDir(db->folder()).filePath("book.xlsx");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(documents::writeWeighingWorkbook(rows, documents::spreadsheetHeadings("", "", ""),
                                                 path));
        QFile book(path);
        QVERIFY(book.open(QIODevice::ReadOnly));
        QCOMPARE(book.read(2), QByteArray("PK")); // a zip: the workbook
        QVERIFY(!QFile::exists(path + ".part"));
    }
};

QTEST_GUILESS_MAIN(SpreadsheetExportTest)
#include "tst_spreadsheet_export.moc"
