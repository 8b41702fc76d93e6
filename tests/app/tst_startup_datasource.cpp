// "Ayarlar" > "Veri Yolu Tanımlama": pointing the program at another working database.
#include "StartupFixture.h"

#include "Availability.h"
#include "TestDatabase.h"
#include "app/ConnectionDialog.h"
#include "data/TDM.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/ui/Messages.h"
#include "scale/ui/Indicators.h"
#include "weighing/TAnaForm.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using Button = QMessageBox::StandardButton;

namespace {
// True only when every dataset named in WeighingSchema::startupOrder() reports open; the first
// closed one ends the loop with false, and an empty order gives true.
bool allOpen(TDM& dm) {
    for (const QString& name : WeighingSchema::startupOrder())
        if (!dm.dataset(name).isOpen()) return false;
    return true;
}

// True only when no dataset of the startup order is open. Because both helpers give true on an
// empty order and a half-open set fails both, this is not the negation of allOpen.
bool noneOpen(TDM& dm) {
    for (const QString& name : WeighingSchema::startupOrder())
        if (dm.dataset(name).isOpen()) return false;
    return true;
}

// A started program with its display timers running, as the live display leaves them.
struct Running {
    StartupRoot root;
    TDM dm;
    // Built after dm because it takes the data module; members are destroyed in reverse order, so
    // form goes first, then indicators, then dm.
    std::unique_ptr<Indicators> indicators;
    std::unique_ptr<TAnaForm> form;
    // The order follows the dependencies: the data module is created before the indicators that
    // use it, and both exist before the form that takes them.
    Running() {
        dm.create();
        indicators = std::make_unique<Indicators>(dm);
        form = std::make_unique<TAnaForm>(dm, *indicators);
        form->show();
        timer("Timer1")->start();
        timer("Timer2")->start();
        Messages::script();
    }
    // Looks the timer up by object name among the indicators' children; findChild gives null when
    // no child has that name.
    QTimer* timer(const char* name) const { return indicators->findChild<QTimer*>(name); }
    // Both display timers must be active; one stopped timer makes the whole check false.
    bool timersRunning() const {
        return timer("Timer1")->isActive() && timer("Timer2")->isActive();
    }
    // Runs the menu's "DataSource" action, as choosing it from the menu would, with the dialog and
    // message answers scripted beforehand.
    void chooseDataSource() { form->findChild<QAction*>("DataSource")->trigger(); }
};
} // namespace

class StartupDataSourceTest : public QObject {
    Q_OBJECT
private slots:
    // A path to a database that does not exist yet is a wrong path unless the operator ticks
    // "new database" and confirms the question that names the file.
    void newDatabaseOnlyOnExplicitChoice_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<Button>("confirmation");
        QTest::addColumn<bool>("created");
        // Only the last row, ticked and confirmed, may create the file; the other two must end on
        // the "wrong path" message answered with Cancel.
        QTest::newRow("not ticked") << false << Button::Ok << false;
        QTest::newRow("ticked, question cancelled") << true << Button::Cancel << false;
        QTest::newRow("ticked and confirmed") << true << Button::Ok << true;
    }

    void newDatabaseOnlyOnExplicitChoice() {
        QFETCH(bool, ticked);
        QFETCH(Button, confirmation);
        QFETCH(bool, created);
        Running run;
        // The file expected on disk for this text is the root path plus "/yeni.db".
        const QString fresh = run.root.newDatabaseText("yeni");
        const QString file = run.root.path() + "/yeni.db";
        if (ticked)
            ConnectionDialog::scriptNewDatabase(fresh);
        else
            ConnectionDialog::script({fresh});
        // The creation question when ticked, then "wrong path" answered with Cancel.
        Messages::script(ticked ? QList<Button>{confirmation, Button::Cancel}
                                : QList<Button>{Button::Cancel});

        run.chooseDataSource();

        // Joining title and text lets a single list comparison check both, along with the order
        // and number of boxes.
        QStringList texts;
        for (const Messages::Shown& box : Messages::shown())
            texts << box.title + "|" + box.text;
        // Traced per row: not ticked gives only the wrong-path box; ticked and cancelled gives the
        // question, then the wrong-path box; ticked and confirmed gives only the question.
        QStringList expected;
        if (ticked)
            expected << "Dikkat|Yeni ve boş bir tartım veritabanı oluşturulacak:\n" + file +
                            "\nDevam edilsin mi?";
        if (!created) expected << "Dikkat|Belirtilen Veri Yolu Hatalı";
        QCOMPARE(texts, expected);
        QCOMPARE(QFileInfo::exists(file), created);
        // Whatever the row, the datasets end up open again and both timers run once more.
        QVERIFY(allOpen(run.dm));
        QVERIFY(run.timersRunning());
        // The stored text and the first status panel both follow the database actually in use: the
        // fresh one when it was created, otherwise the working one.
        const QString inUse = created ? fresh : run.root.workingText();
        QCOMPARE(run.root.storedText(), inUse);
        QCOMPARE(run.form->statusPanelText(0),
                 "Data Source=" + Connection::segment(inUse, "Data Source"));
        // The remaining checks apply only to the newly created database.
        if (!created) return;
        QCOMPARE(run.dm.dataset("ManuelTarti").integer("No"), 1); // seeded like a new root
        // After a successful switch, the focus is on the plate entry of the main form.
        QCOMPARE(run.form->focusWidget(), run.form->findChild<QWidget*>("EditPlaka"));

        // And back to the first database, whose rows are still there.
        ConnectionDialog::script({run.root.workingText()});
        // A second choice of the data source, with the original text, must store it again and
        // reopen every dataset.
        run.chooseDataSource();
        QCOMPARE(run.root.storedText(), run.root.workingText());
        QVERIFY(allOpen(run.dm));
    }

    void wrongPath_data() {
        QTest::addColumn<QList<Button>>("answers");
        QTest::addColumn<bool>("secondTextWorks");
        QTest::addColumn<bool>("saved");
        // With OK the dialog is asked again, and the second, working text is stored; with Cancel
        // the dialog is asked only once and the stored text stays.
        QTest::newRow("OK, then a good path is saved") << QList<Button>{Button::Ok} << true << true;
        QTest::newRow("Cancel returns to the stored path")
            << QList<Button>{Button::Cancel} << false << false;
    }

    void wrongPath() {
        QFETCH(QList<Button>, answers);
        QFETCH(bool, secondTextWorks);
        QFETCH(bool, saved);
        Running run;
        // A database that really exists, so it is accepted as the second answer to the dialog.
        const QString other = run.root.createdDatabaseText("diger");
        Messages::script(answers);
        ConnectionDialog::script({run.root.unreachableText(), other});
        // Counting writes proves that a saved path is written exactly once and a cancelled one not
        // at all.
        const int writesBefore = run.root.connectionTextWrites();

        run.chooseDataSource();

        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].title, "Dikkat");
        QCOMPARE(Messages::shown()[0].text, "Belirtilen Veri Yolu Hatalı");
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Question);
        QCOMPARE(ConnectionDialog::askedCount(), secondTextWorks ? 2 : 1);
        const QString inUse = saved ? other : run.root.workingText();
        QCOMPARE(run.root.storedText(), inUse);
        QCOMPARE(run.root.connectionTextWrites(), writesBefore + (saved ? 1 : 0));
        QCOMPARE(run.form->statusPanelText(0),
                 "Data Source=" + Connection::segment(inUse, "Data Source"));
        QVERIFY(allOpen(run.dm));
        QVERIFY(run.timersRunning());
    }

    // The stored text is made unreachable so that going back to it after Cancel also fails.
    void storedPathLostAfterCancelLeavesEverythingStopped() {
        Running run;
        run.root.setStoredText(run.root.unreachableText("gone"));
        Messages::script({Button::Cancel});
        ConnectionDialog::script({run.root.unreachableText()});

        run.chooseDataSource();

        // The first box is the wrong-path question answered with Cancel; the second, an error
        // titled "UYARI", reports that the stored path is lost too.
        QCOMPARE(Messages::shown().size(), 2);
        QCOMPARE(Messages::shown()[1].title, "UYARI");
        QCOMPARE(Messages::shown()[1].kind, Messages::Kind::Error);
        // After this double failure, nothing is reopened and both display timers stay stopped.
        QVERIFY(noneOpen(run.dm));
        QVERIFY(!run.timer("Timer1")->isActive());
        QVERIFY(!run.timer("Timer2")->isActive());
    }

    // An empty PostgreSQL database gets the schema only through the explicit choice.
    void emptyPostgresDatabase_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("not ticked: a wrong path") << false;
        QTest::newRow("ticked: the schema is created") << true;
    }

    void emptyPostgresDatabase() {
        QFETCH(bool, ticked);
        TestDatabase postgres(TestDatabase::Engine::PostgreSQL);
        // The test needs a PostgreSQL server; the macro's message names TARTI_TEST_PG.
        TARTI_REQUIRE(postgres.available(), "no PostgreSQL server (TARTI_TEST_PG)");
        Running run;
        if (ticked)
            ConnectionDialog::scriptNewDatabase(postgres.connectionText());
        else
            ConnectionDialog::script({postgres.connectionText()});
        // Ticked: the creation question (OK); not ticked: "wrong path" (Cancel).
        Messages::script({ticked ? Button::Ok : Button::Cancel});

        run.chooseDataSource();

        // One box either way: the creation question when ticked, the wrong-path question
        // otherwise.
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text.startsWith("Yeni ve boş"), ticked);
        QVERIFY(allOpen(run.dm));
        // Unticked, the connection stays on the SQLite working database; ticked, it moves to
        // PostgreSQL.
        QCOMPARE(run.dm.ADOCnnTarti().engine(),
                 ticked ? Connection::Engine::PostgreSQL : Connection::Engine::SQLite);
        QCOMPARE(run.root.storedText(),
                 ticked ? postgres.connectionText() : run.root.workingText());
        run.dm.ADOCnnTarti().close(); // the database is dropped when the test ends
    }
};

// Generates main, which runs each private slot, once per row of its matching _data slot.
QTEST_MAIN(StartupDataSourceTest)
#include "tst_startup_datasource.moc"
