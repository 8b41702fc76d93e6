// A save that the database refuses (another process holding the write lock past the busy
// timeout, a full disk) says why in the operator's words, writes nothing and keeps what was
// typed.
#include "Availability.h"
#include "WeighingRoot.h"

#include "core/FirstWeighing.h"
#include "data/Names.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
// Leaves SrgTarti1 holding an unsaved first weighing with a fixed entry date, time and weight
// 14250, so the test can check those values survive a refused save.
void prepareWeighed(TDM& dm, const QString& plate) {
    FirstWeighing::prepare(dm, plate);
    Dataset& record = dm.dataset(Ds::SrgTarti1);
    record.setValue(Fld::GirisTarihi, QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    record.setValue(Fld::GirisSaati, "10:15");
    record.setValue(Fld::GirisTartisi, 14250);
}
// The test root on a tmpfs of its own, so the disk can be filled safely.
struct SmallDisk {
    QString path;
    bool mounted = false;
    explicit SmallDisk(WeighingRoot& root) : path(root.dir.path()) {
        // QProcess::execute returns the tool's exit code, and mounting needs root. Without root,
        // mounted stays false and the root keeps the ordinary disk.
        mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", path}) == 0;
        // The mount hides the files WeighingRoot created in that folder, so the root is set up
        // again on the new filesystem.
        if (mounted) DataRootSetup::ensure(); // a new root, on the small disk
    }
    ~SmallDisk() {
        // A lazy unmount detaches even while the data module still holds files open. Because disk
        // is declared after root, this runs before the folder is removed.
        if (mounted) QProcess::execute("umount", {"-l", path});
    }
};

void fillDisk(const QString& file) {
    QFile filler(file);
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks until one is short or a flush fails, that is, until the 4 MB
    // filesystem is full.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}
} // namespace

class SaveFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void refusedSaveExplainsAndKeepsTheRecord_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("words");
        QTest::newRow("locked") << "lock"
                                << "kilitli";
        QTest::newRow("disk full") << "full"
                                   << "yer kalmadı";
    }
    void refusedSaveExplainsAndKeepsTheRecord() {
        QFETCH(QString, obstacle);
        QFETCH(QString, words);
        WeighingRoot root;
        SmallDisk disk(root);
        // Only the full-disk row needs the mount; the lock row runs without root.
        if (obstacle == "full")
            TARTI_REQUIRE(disk.mounted, "a small tmpfs for the data root (needs root)");
        TDM& dm = root.openDataModule();
        prepareWeighed(dm, "34KL01");

        Connection other(QStringLiteral("other-process"));
        other.open(DataRootSetup::defaultWorkingConnectionText());
        // BEGIN IMMEDIATE takes SQLite's write lock on this other connection, so the data module's
        // save has to wait on it.
        if (obstacle == "lock")
            other.exec("BEGIN IMMEDIATE");
        else
            fillDisk(root.dir.filePath("filler"));

        QString error;
        try {
            FirstWeighing::save(dm, {"34KL01", false, 1});
        } catch (const PlatformError& e) {
            error = e.text;
        }
        // The lock is released before any check, because a failing check returns from the function
        // at once.
        if (obstacle == "lock") other.exec("ROLLBACK");
        QVERIFY2(error.contains(words), qPrintable(error));
        QCOMPARE(root.count("tartim"), 0);
        // COALESCE turns an empty counter table into 0, so either way no ticket number was used
        // up.
        QCOMPARE(root.scalar("SELECT COALESCE(MAX(\"FisNo\"), 0) FROM \"FisNo\"").toInt(), 0);
        Dataset& record = dm.dataset(Ds::SrgTarti1);
        // The record is still in Insert state with its plate and weight, so nothing the operator
        // typed was lost.
        QCOMPARE(record.state(), Dataset::State::Insert);
        QCOMPARE(record.text(Fld::Plaka), QString("34KL01"));
        QCOMPARE(record.integer(Fld::GirisTartisi), 14250);
    }
};

QTEST_MAIN(SaveFailuresTest)
#include "tst_save_failures.moc"
