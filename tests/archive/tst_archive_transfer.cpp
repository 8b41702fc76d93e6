// The archive transfer: every weighing record, whatever its state, copied field by field into
// the archive, replacing what it held; all or nothing. On SQLite and with the working database
// on PostgreSQL (the archive is always an SQLite file).
#include "Availability.h"
#include "ProgramFixture.h"
#include "TestDatabase.h"
#include "WeighingRoot.h"

#include "core/ArchiveTransfer.h"
#include "data/SchemaBuilder.h"
#include "data/WeighingSchema.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/ArchiveTransferAction.h"
#include "settings/TFormGenAyar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// An archive database of its own, with the archive's layout.
struct Archive {
    QTemporaryDir dir;
    Connection connection{QStringLiteral("test-archive")};
    Archive() {
        connection.open(QStringLiteral("Provider=SQLite;Data Source=%1/aktar.db").arg(dir.path()),
                        Connection::Creation::MayCreate);
        SchemaBuilder::ensure(connection, WeighingSchema::archive());
    }
};

using Rows = QList<QVariantList>;

// Every row of `tartim`, its 29 fields as the program reads them, in stored order.
Rows weighings(Connection& connection) {
    Dataset table(connection, WeighingSchema::archive().first());
    table.open();
    Rows rows;
    for (table.first(); !table.eof(); table.next()) {
        QVariantList row;
        for (const FieldDef& field : WeighingSchema::weighingFields())
            row << table.value(field.name);
        rows << row;
    }
    return rows;
}

void appendWeighing(Dataset& table, const QVariantMap& values) {
    table.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        table.setValue(it.key(), it.value());
    table.post();
}

// Records in each state, with every kind of field filled once and left missing once.
void addMixedWeighings(Connection& connection) {
    Dataset table(connection, WeighingSchema::archive().first());
    table.open();
    const QDateTime in(QDate(2026, 12, 12), QTime(0, 0));
    appendWeighing(table, {{"KayitNo", 1},
                           {"Fis No", 7},
                           {"Plaka", "34 ABC 12"},
                           {"Sofor", "ŞÜKRÜ ÖZ"},
                           {"Sevk Yeri", "İZMİR"},
                           {"Firma Kodu", 999999998},
                           {"Firma Adi", "ÇİFTÇİ A.Ş."},
                           {"Vergi Dairesi", "."},
                           {"Vergi No", "12345678901"},
                           {"Adres", "."},
                           {"Mamul Kodu", 12},
                           {"Mamul Adi", "KUM"},
                           {"Irsaliye No", "000123"},
                           {"Arac Tipi", "TIR"},
                           {"Giris Tarihi", in},
                           {"Giris Saati", "08:05"},
                           {"Cikis Tarihi", in},
                           {"Cikis Saati", "09:40"},
                           {"Giris Tartisi", 12000},
                           {"Cikis Tartisi", 31500},
                           {"Net", 19500},
                           {"GC", "G"},
                           {"Ucret", "12.3456"},
                           {"Operator", "AYŞE"},
                           {"Con", "2"},
                           {"TCont", "3"},
                           {"SD", "X"},
                           {"ElOtoT1", "ELLE"},
                           {"ElOtoT2", "ELLE"}});
    appendWeighing(table, {{"KayitNo", 2}, {"Plaka", "06 TR 1"}, {"Con", "1"}});
    appendWeighing(table, {{"KayitNo", 3}, {"Plaka", "35 K 9"}, {"Con", "i"}, {"Ucret", "0.1"}});
    appendWeighing(table, {{"KayitNo", 4},
                           {"Plaka", "16 T 4"},
                           {"Con", "t"},
                           {"Cikis Tarihi", QDateTime(QDate(1900, 1, 1), QTime(0, 0))}});
    appendWeighing(table, {}); // nothing at all but its existence
}
} // namespace

class ArchiveTransferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { addEngineRows(); }
    void init() {
        TARTI_REQUIRE(TestDatabase(currentEngine()).available(), "TARTI_TEST_PG is not set");
    }

    // Old archive rows are replaced; purged and cancelled records travel like the others;
    // a second run gives the same archive as the first.
    void copiesEveryRecordAndTwiceEqualsOnce() {
        TestDatabase db(currentEngine());
        auto working = db.openWorking();
        addMixedWeighings(*working);
        Archive archive;
        addWeighings(archive.connection, QStringLiteral("tartim"), 3, QStringLiteral("2"));

        QPair<qint64, qint64> progress;
        QCOMPARE(ArchiveTransfer::run(*working, archive.connection,
                                      [&](qint64 copied, qint64 total) {
                                          progress = {copied, total};
                                      }),
                 qint64(5));
        QCOMPARE(progress, (QPair<qint64, qint64>(5, 5)));
        const Rows once = weighings(archive.connection);
        QCOMPARE(once, weighings(*working));
        QCOMPARE(ArchiveTransfer::run(*working, archive.connection), qint64(5));
        QCOMPARE(weighings(archive.connection), once);
    }

    void emptyWorkingLeavesEmptyArchive() {
        TestDatabase db(currentEngine());
        auto working = db.openWorking();
        Archive archive;
        addWeighings(archive.connection, QStringLiteral("tartim"), 2);
        QCOMPARE(ArchiveTransfer::run(*working, archive.connection), qint64(0));
        QVERIFY(weighings(archive.connection).isEmpty());
    }

    // A row refused in the middle of the copy, past the first page of reading and many
    // batches of writing: the archive keeps exactly its old rows.
    void failureMidwayLeavesArchiveAsItWas() {
        TestDatabase db(currentEngine());
        auto working = db.openWorking();
        addWeighings(*working, QStringLiteral("tartim"), 3000);
        Archive archive;
        addMixedWeighings(archive.connection);
        const Rows before = weighings(archive.connection);
        archive.connection.exec(
            "CREATE TRIGGER refuse_one BEFORE INSERT ON \"tartim\" WHEN NEW.\"Plaka\" = 'P2500' "
            "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        try {
            ArchiveTransfer::run(*working, archive.connection);
            QFAIL("the refused row did not stop the transfer");
        } catch (const PlatformError& e) {
            QVERIFY2(e.text.contains("injected failure"), qPrintable(e.text));
        }
        QCOMPARE(weighings(archive.connection), before);
    }
};

// An archive that is the working file itself (a data path pointed at it) is refused before
// anything is deleted.
class SameFileTest : public QObject {
    Q_OBJECT
private slots:
    void workingFileAsArchiveIsRefused() {
        Archive archive;
        addWeighings(archive.connection, QStringLiteral("tartim"), 3);
        Connection same(QStringLiteral("same-file"));
        same.open(archive.connection.connectionText());
        QVERIFY_THROWS_EXCEPTION(PlatformError, ArchiveTransfer::run(same, archive.connection));
        QCOMPARE(weighings(archive.connection).size(), 3);
    }
};

// The settings screen's action over the data module: progress, then the completion message;
// after a failure the general error message instead.
class ArchiveTransferActionTest : public QObject {
    Q_OBJECT
private slots:
    void completesWithMessage() {
        WeighingRoot root;
        root.addWeighing(1, 1, "34 A 1", "2");
        root.addWeighing(2, 2, "34 A 2", "1");
        TDM& dm = root.openDataModule();
        Messages::clearShown();
        QVERIFY(runArchiveTransfer(nullptr, dm));
        QCOMPARE(dm.archive().recordCount(), 2);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].title, QStringLiteral("BİLGİ"));
        QCOMPARE(Messages::shown()[0].text,
                 QStringLiteral("Aktarma İşlemi Başarıyla Tamamlandı!!!"));
    }

    void failureShowsErrorAndNoCompletion() {
        WeighingRoot root;
        root.addWeighing(1, 1, "34 A 1", "2");
        TDM& dm = root.openDataModule();
        dm.ADOCnnAktar().exec("CREATE TRIGGER refuse_all BEFORE INSERT ON \"tartim\" "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        Messages::clearShown();
        QVERIFY(!runArchiveTransfer(nullptr, dm));
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].title, QStringLiteral("UYARI"));
        QVERIFY(Messages::shown()[0].text.contains("disk full"));
    }
};

// "Aktar" of the settings screen, revealed by its service code: the weighings reach the
// archive's file and the operator reads the completion message.
class AktarButtonTest : public QObject {
    Q_OBJECT
private slots:
    void settingsScreenTransfers() {
        ProgramFixture s([](WeighingRoot& r) {
            r.addWeighing(1, 1, "34 A 1", "2");
            r.addWeighing(2, 2, "34 A 2", "i");
            r.addWeighing(3, 3, "34 A 3", "t");
        });
        auto* settings = ScreenRegistry::find<TFormGenAyar>();
        s.form->MenuGenAyarClick();
        ProgramFixture::settle();
        settings->findChild<QLineEdit*>("EditKod1")->setText(SiteSettings::archiveTransferCode());
        QTest::mouseClick(settings->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        ProgramFixture::settle();
        Messages::clearShown();
        QTest::mouseClick(settings->findChild<QPushButton*>("BtnAktar"), Qt::LeftButton);
        ProgramFixture::settle();
        QCOMPARE(s.shownTexts(), QStringList{"BİLGİ|Aktarma İşlemi Başarıyla Tamamlandı!!!"});
        Connection archive(QStringLiteral("aktar-check"));
        archive.open(DataRootSetup::archiveConnectionText());
        QCOMPARE(weighings(archive).size(), 3);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int failed = 0;
    ArchiveTransferTest transfer;
    failed |= QTest::qExec(&transfer, argc, argv);
    SameFileTest sameFile;
    failed |= QTest::qExec(&sameFile, argc, argv);
    AktarButtonTest button;
    failed |= QTest::qExec(&button, argc, argv);
    ArchiveTransferActionTest action;
    failed |= QTest::qExec(&action, argc, argv);
    return failed;
}

#include "tst_archive_transfer.moc"
