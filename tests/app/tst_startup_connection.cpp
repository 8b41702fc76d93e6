// Connecting the working database when the main screen is created, and what a close leaves.
#include "StartupFixture.h"

#include "app/ConnectionDialog.h"
#include "core/FieldSettings.h"
#include "data/TDM.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/ui/Messages.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "weighing/TAnaForm.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using Kind = Messages::Kind;
using Button = QMessageBox::StandardButton;

namespace {
// Compared whole, trailing newline included, with each question box shown when the stored path
// cannot be connected.
const QString kQuestion = QStringLiteral("Belirtilen Veri Yoluna Bağlanılamıyor...\n");

// Constructing it runs the startup under test: data module, indicators, then the main screen;
// members are destroyed in reverse order, form first.
struct Started {
    TDM dm;
    std::unique_ptr<Indicators> indicators;
    std::unique_ptr<TAnaForm> form;
    Started() {
        dm.create();
        indicators = std::make_unique<Indicators>(dm);
        form = std::make_unique<TAnaForm>(dm, *indicators);
    }
};

// Kept in startup order, so a result compares directly with startupOrder() or a leading part of
// it.
QStringList openDatasets(TDM& dm) {
    QStringList open;
    for (const QString& name : WeighingSchema::startupOrder())
        if (dm.dataset(name).isOpen()) open.append(name);
    return open;
}

// The bytes of a file and of its SQLite journals: what a connection attempt could change.
QByteArray readAll(const QString& path) {
    QByteArray bytes;
    // Each path adds its bytes, or a single "-" when it cannot be opened, so a journal that
    // appears or vanishes changes the result too.
    for (const QString& name : {path, path + "-wal", path + "-journal"}) {
        QFile file(name);
        bytes += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-");
    }
    return bytes;
}

void copyFolder(const QString& from, const QString& to) {
    // Hidden files and subfolders are included, so the whole root with its databases and journals
    // is reproduced.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        // A failed copy ends the run at once rather than leaving a partial root.
        if (!QFile::copy(file, target)) qFatal("cannot copy %s", qPrintable(file));
    }
}

// One line per box as title|text|kind, joined by " / ", so a failed comparison prints every box
// shown.
QString describe(const QList<Messages::Shown>& shown) {
    QStringList lines;
    for (const Messages::Shown& box : shown)
        lines.append(QStringLiteral("%1|%2|%3").arg(box.title, box.text).arg(int(box.kind)));
    return lines.join(QStringLiteral(" / "));
}
} // namespace

class StartupConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void storedPathConnectsOpensEverythingAndResetsWeightSource() {
        StartupRoot root;
        root.setWorkingValue("ManuelTarti", "No", 3); // manual weighing was on at the last close
        Started started;

        QCOMPARE(Mode, WeighingMode::Idle);
        QCOMPARE(openDatasets(started.dm), WeighingSchema::startupOrder());
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(ConnectionDialog::askedCount(), 0);
        // Reset to 1 by a completed start even though the row said 3 before it.
        QCOMPARE(root.workingValue("ManuelTarti", "No").toInt(), 1);
        // Written back although nothing changed.
        QCOMPARE(root.connectionTextWrites(), 1);
        // Compared in the openable form, since the program stores a path inside the root relative
        // to it.
        QCOMPARE(root.storedText(), root.workingText());

        auto* bar = started.form->findChild<QStatusBar*>("StatusBar1");
        QVERIFY(bar);
        const QList<QLabel*> panels = bar->findChildren<QLabel*>();
        QCOMPARE(panels.size(), 3);
        // Only the data source segment shows, without the Provider and Mode segments.
        QCOMPARE(panels[0]->text(), "Data Source=" + root.workingFile());
        QCOMPARE(panels[1]->text(), QString());
        QCOMPARE(panels[2]->text(), QString());
        // Panel widths are fixed at 600, 300 and 300.
        QCOMPARE(panels[0]->width(), 600);
        QCOMPARE(panels[1]->width(), 300);
        QCOMPARE(panels[2]->width(), 300);
    }

    // Texts name %ROOT% (the test's data root) and %WORKING% (its working database file).
    void failedConnection_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<Button>>("answers"); // one for each box, the plain ones too
        QTest::addColumn<QStringList>("dialogTexts");
        QTest::addColumn<QStringList>("expectedBoxes"); // "Q" for the question, else plain text
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("expectedPanel");

        const QString bad =
            "Provider=SQLite;Data Source=%ROOT%/missing/old.db;Mode=Share Deny None";
        // The plain box after the first OK names only this segment of the failing text.
        const QString badSegment = "Data Source=%ROOT%/missing/old.db";
        const QString typo = "Provider=SQLite;Data Source=%ROOT%/missing/typo.db;Mode=Read";
        const QString good = "Provider=SQLite;Data Source=%WORKING%;Mode=Share Deny None";
        const QString goodPanel = "Data Source=%WORKING%";

        // OK to the question, OK to the plain box; the dialog then gives the working text and the
        // start goes on.
        QTest::newRow("fail, OK, dialog gives a working path")
            << bad << QList<Button>{Button::Ok, Button::Ok} << QStringList{good}
            << QStringList{"Q", badSegment} << false << goodPanel;
        // Three answers for three boxes: question, data source box, second question; the dialog is
        // asked once per failure, twice here.
        QTest::newRow("fail twice: the data source is named only once")
            << bad << QList<Button>{Button::Ok, Button::Ok, Button::Ok} << QStringList{typo, good}
            << QStringList{"Q", badSegment, "Q"} << false << goodPanel;
        // Cancel at the first question: no plain box, no dialog, and the panel stays empty.
        QTest::newRow("cancel at once") << bad << QList<Button>{Button::Cancel} << QStringList{}
                                        << QStringList{"Q"} << true << QString();
        QTest::newRow("cancel at the second failure")
            << bad << QList<Button>{Button::Ok, Button::Ok, Button::Cancel} << QStringList{typo}
            << QStringList{"Q", badSegment, "Q"} << true << QString();
        // Neither the stored text nor the dialog's text has a second semicolon, so the box and the
        // panel both come out empty although the second text connects.
        QTest::newRow("no second semicolon: empty message, empty panel")
            << QString("Provider=SQLite;Data Source=%ROOT%/missing/a.db")
            << QList<Button>{Button::Ok, Button::Ok}
            << QStringList{"Provider=SQLite;Data Source=%WORKING%"} << QStringList{"Q", ""} << false
            << QString();
    }

    void failedConnection() {
        QFETCH(QString, stored);
        QFETCH(QList<Button>, answers);
        QFETCH(QStringList, dialogTexts);
        QFETCH(QStringList, expectedBoxes);
        QFETCH(bool, cancelled);
        QFETCH(QString, expectedPanel);

        StartupRoot root;
        // Stored text, dialog texts and expected boxes go through this before use, and the
        // expected panel at the end too.
        const auto here = [&](QString text) {
            return text.replace("%WORKING%", root.workingFile()).replace("%ROOT%", root.path());
        };
        for (QStringList* texts : {&dialogTexts, &expectedBoxes})
            for (QString& text : *texts)
                text = here(text);
        stored = here(stored);
        root.setStoredText(stored);
        // A 3 here tells a cancelled start, which leaves it, from a completed one, which resets it
        // to 1.
        root.setWorkingValue("ManuelTarti", "No", 3);
        // Taken after the fixture's own write above, which the trigger counts, so a cancelled
        // start must add none.
        const int writesBefore = root.connectionTextWrites();
        Messages::script(answers);
        ConnectionDialog::script(dialogTexts);

        Started started;

        QStringList boxes;
        // Question boxes become "Q" once title and text are checked; any other box must be plain
        // and enters the list by its text.
        for (const Messages::Shown& box : Messages::shown()) {
            if (box.kind == Kind::Question) {
                QCOMPARE(box.title, "Dikkat");
                QCOMPARE(box.text, kQuestion);
                boxes.append("Q");
            } else {
                QVERIFY2(box.kind == Kind::Plain, qPrintable(describe(Messages::shown())));
                boxes.append(box.text);
            }
        }
        QCOMPARE(boxes, expectedBoxes);
        // Each scripted dialog text is used, one per failure.
        QCOMPARE(ConnectionDialog::askedCount(), dialogTexts.size());

        // A cancelled start opens no dataset, closes the working connection and writes nothing, so
        // the failing text stays stored.
        if (cancelled) {
            QCOMPARE(Mode, WeighingMode::StartupCancelled);
            QVERIFY(openDatasets(started.dm).isEmpty());
            QVERIFY(!started.dm.ADOCnnTarti().isOpen());
            QCOMPARE(root.workingValue("ManuelTarti", "No").toInt(), 3);
            QCOMPARE(root.connectionTextWrites(), writesBefore);
            QCOMPARE(root.storedText(), stored);
        } else {
            QCOMPARE(Mode, WeighingMode::Idle);
            QCOMPARE(openDatasets(started.dm), WeighingSchema::startupOrder());
            QCOMPARE(root.workingValue("ManuelTarti", "No").toInt(), 1);
            // The text that finally connected becomes the stored one.
            QCOMPARE(root.storedText(), dialogTexts.last());
        }
        QCOMPARE(started.form->statusPanelText(0), here(expectedPanel));
    }

    // A stored path that names something other than a weighing database fails like an
    // unreachable one: nothing is created or changed there, the file is named, no SQL is shown.
    void unusableWorkingDatabase_data() {
        QTest::addColumn<QByteArray>("content"); // written to the file first; "-" for none
        QTest::addColumn<QString>("sql");        // run on it when it is an SQLite database
        QTest::addColumn<QString>("reason");     // in the failure the dialog shows
        QTest::newRow("file missing") << QByteArray("-") << QString() << "dosya yok";
        QTest::newRow("old database of another kind")
            << QByteArray("\0\1\0\0Standard Jet DB\0").append(2048, '\x7f') << QString()
            << "veritabanı değil";
        QTest::newRow("text file")
            << QByteArray("Plaka;Net\n34 AB 123;19500\n") << QString() << "veritabanı değil";
        // An empty file is expected to fail for missing weighing tables rather than for not being
        // a database.
        QTest::newRow("empty file") << QByteArray() << QString() << "tartım tabloları yok";
        QTest::newRow("database without the weighing tables")
            << QByteArray() << "CREATE TABLE notes (text TEXT)"
            << "tartım tabloları yok";
        // Weighing databases of another role: tartim (or serverpar) and a schema version,
        // but no backup copies or ticket counter.
        QTest::newRow("the archive")
            << QByteArray("copy:aktar.db") << QString() << "çalışma veritabanı değil";
        QTest::newRow("the server database")
            << QByteArray("copy:server.db") << QString() << "çalışma veritabanı değil";
    }

    void unusableWorkingDatabase() {
        QFETCH(QByteArray, content);
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        StartupRoot root;
        const QString file = root.path() + "/elsewhere.db";
        const QString stored = "Provider=SQLite;Data Source=" + file + ";Mode=Share Deny None";
        // For example "copy:aktar.db" copies "aktar.db", the text after the first five characters,
        // from the fresh root's data folder.
        if (content.startsWith("copy:")) {
            QVERIFY(QFile::copy(DataRoot::dataDir() + "/" + content.mid(5), file));
        } else if (content != "-") {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        if (!sql.isEmpty()) {
            Connection other(QStringLiteral("other"));
            // Made the way this program makes its files (in WAL mode), so only what the failed
            // connection might add or change shows in the bytes.
            other.open("Provider=SQLite;Data Source=" + file, Connection::Creation::MayCreate);
            other.exec(sql);
        }
        // Taken after all preparation, so any later byte change comes from the startup's attempt.
        const QByteArray before = readAll(file);
        root.setStoredText(stored);
        // OK to the question, OK to the plain box naming the file; the dialog then gives the
        // working text.
        Messages::script({Button::Ok, Button::Ok});
        ConnectionDialog::script({root.workingText()});

        Started started;

        QCOMPARE(describe(Messages::shown()),
                 describe({{"Dikkat", kQuestion, Kind::Question},
                           {QString(), "Data Source=" + file, Kind::Plain}}));
        QCOMPARE(ConnectionDialog::shownFailures().size(), 1);
        const QString failure = ConnectionDialog::shownFailures().first();
        // The failure must name the file and the expected reason.
        QVERIFY2(failure.contains(file) && failure.contains(reason), qPrintable(failure));
        // None of these SQL words may appear in the shown failure.
        for (const char* word : {"SELECT", "CREATE", "PRAGMA"})
            QVERIFY2(!failure.contains(QLatin1String(word)), qPrintable(failure));
        // A missing file is still missing after the failed attempt.
        QCOMPARE(QFileInfo::exists(file), content != "-");
        QCOMPARE(readAll(file), before);
        QCOMPARE(openDatasets(started.dm), WeighingSchema::startupOrder());
        QCOMPARE(root.storedText(), root.workingText());
        // After the dialog's text connects, no failure text is left on it.
        QCOMPARE(started.form->connectionDialog().failure(), QString());
    }

    // A root copied whole works on its own databases: a working database inside the root is
    // stored relative to it, an old root's absolute path too once the program started on it.
    void copiedRootWorksOnItsOwnDatabase() {
        StartupRoot root;
        { Started first; }
        // One start stores the working path relative to the root.
        QCOMPARE(root.rawStoredText(),
                 QString("Provider=SQLite;Data Source=data/tarti.db;Mode=Share Deny None"));
        QTemporaryDir copy;
        copyFolder(root.path(), copy.path());
        // Changed in the original only after the copy, so reading 0 in the copy proves the copy's
        // own database is in use.
        root.setWorkingValue("FisNo", "FisNo", 77); // the original goes on after the copy
        // The program is pointed at the copy; the root's own path is set back afterwards to read
        // the original.
        DataRoot::setPath(copy.path());
        {
            Started started;
            QCOMPARE(started.dm.dataset("FisNo").integer("FisNo"), 0);
            QVERIFY(started.dm.ADOCnnTarti().connectionText().contains(
                "Data Source=" + copy.path() + "/data/tarti.db;"));
            auto* bar = started.form->findChild<QStatusBar*>("StatusBar1");
            QCOMPARE(bar->findChildren<QLabel*>().first()->text(),
                     "Data Source=" + copy.path() + "/data/tarti.db");
        }
        DataRoot::setPath(root.path());
        QCOMPARE(root.workingValue("FisNo", "FisNo").toInt(), 77);
    }

    void datasetThatCannotOpenStopsTheRest() {
        StartupRoot root;
        root.setWorkingValue("ManuelTarti", "No", 3);
        // Dropping this view makes its dataset fail to open at startup.
        root.execOnWorking("DROP VIEW \"SrgGunluk\"");
        Started started;

        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].title, "UYARI");
        QCOMPARE(Messages::shown()[0].kind, Kind::Error);
        const QStringList order = WeighingSchema::startupOrder();
        const int failed = order.indexOf("SrgGunluk");
        // The datasets before the failed one are open and none after it.
        QCOMPARE(openDatasets(started.dm), order.mid(0, failed));
        // The rest of the creation did not run either.
        QCOMPARE(root.workingValue("ManuelTarti", "No").toInt(), 3);
        // Not even the writing back that a good start does.
        QCOMPARE(root.connectionTextWrites(), 0);
        QCOMPARE(started.form->statusPanelText(0), QString());
    }

    void typedPasswordIsNotStored() {
        StartupRoot root;
        root.setStoredText(root.unreachableText());
        Messages::script({Button::Ok, Button::Ok});
        // The dialog's text carries an extra password segment, which must not reach the stored
        // text.
        ConnectionDialog::script({root.workingText() + ";Password=gizli"});
        Started started;

        QCOMPARE(openDatasets(started.dm), WeighingSchema::startupOrder());
        QCOMPARE(root.storedText(), root.workingText());
    }

    void closeResetsWeightSourceAndHidesManualEntry() {
        StartupRoot root;
        Started started;
        TAnaForm& form = *started.form;
        form.show();
        // Shown by hand, so the close itself must hide them.
        form.findChild<QWidget*>("EditManuel")->show();
        form.findChild<QWidget*>("BtnManuel")->show();
        root.setWorkingValue("ManuelTarti", "No", 3); // switched on while the program ran
        // Running after a normal start, so the later check shows the close stops it.
        QVERIFY(started.indicators->a().isRunning());
        QSignalSpy closed(&form, &TAnaForm::closed);

        form.close();

        QCOMPARE(root.workingValue("ManuelTarti", "No").toInt(), 1);
        QVERIFY(form.findChild<QWidget*>("EditManuel")->isHidden());
        QVERIFY(form.findChild<QWidget*>("BtnManuel")->isHidden());
        QVERIFY(!started.indicators->a().isRunning()); // the serial links are closed
        QVERIFY(!started.indicators->b().isRunning());
        QCOMPARE(closed.count(), 1);
    }

    void cancelledStartClosesOnShowAndWritesNothing() {
        StartupRoot root;
        root.setStoredText(root.unreachableText());
        root.setWorkingValue("ManuelTarti", "No", 3);
        Messages::script({Button::Cancel});
        Started started;
        TAnaForm& form = *started.form;
        // Running before the showing, so only the close can stop them.
        started.indicators->a().resume();
        started.indicators->b().resume();
        // An emission would mean the show-time configuration ran on a cancelled start.
        QSignalSpy configured(&FieldLayout::instance(), &FieldLayout::styleChanged);
        QSignalSpy closed(&form, &TAnaForm::closed);

        form.show();
        // wait() succeeds only on an emission during the wait, so the close has to come from the
        // event loop after show() returns.
        QVERIFY(closed.wait(1000));

        QVERIFY(!form.isVisible());
        QCOMPARE(configured.count(), 0); // no show step ran
        // The serial links close whatever the mode.
        QVERIFY(!started.indicators->a().isRunning());
        QVERIFY(!started.indicators->b().isRunning());
        QCOMPARE(root.workingValue("ManuelTarti", "No").toInt(), 3);
        // Only the one question box was shown.
        QCOMPARE(Messages::shown().size(), 1);
    }
};

// Builds the application object the widgets need and runs each private slot as a test, each _data
// slot feeding its rows to the slot of the same name.
QTEST_MAIN(StartupConnectionTest)
#include "tst_startup_connection.moc"
