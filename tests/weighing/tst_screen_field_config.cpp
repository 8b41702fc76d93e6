// The screen field configuration applied to field groups: two small screens each carry one
// (one with base names, one with the suffix 2), so each rule shows on every group at once.
#include "WeighingRoot.h"

#include "platform/ui/FieldTexts.h"
#include "platform/ui/HandlerKit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"
#include "settings/ScreenFieldConfig.h"
#include "weighing/EntryFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ScreenFieldConfig;

namespace {
// Checks ScreenFieldConfig's apply and save functions against two bare screens built by Screens.
// The main widget carries EntryFields with base names, and the list widget carries EntryFields
// with the suffix 2. Two grids are bound to weighing datasets, and a label on the list screen
// follows the SevkYeri text. The apply and save calls take no screen argument, so one call must
// reach the controls of both screens at once. shown() then reports what is visible by name. Saves
// write the TartiEkran, TartiEkran2 and KodTarti tables, and the tests read them back through
// WeighingRoot.
struct Screens {
    QWidget main;
    QWidget list;
    // Members are built in declaration order, so main and list exist before their FocusSteps take
    // their addresses.
    FocusSteps mainSteps{&main};
    FocusSteps listSteps{&list};
    EntryFields* mainFields = nullptr;
    EntryFields* listFields = nullptr;
    // The grids and the label are created with a parent widget, which deletes them; these pointers
    // only give access.
    DBGrid* openGrid = nullptr;
    DBGrid* doneGrid = nullptr;
    QLabel* reportLabel = nullptr;

    explicit Screens(TDM& dm) {
        Dataset& record = dm.dataset("SrgTarti1");
        mainFields = new EntryFields(dm, record, {}, mainSteps, &main);
        // Built with the suffix "2" and its own lookup names, so its controls are found as the
        // base name plus 2, which shown() relies on.
        listFields =
            new EntryFields(dm, record, {"2", "DBLkpEditF2", "DBLkpEditM2"}, listSteps, &list);
        // The driver column stands second in one grid and first in the other.
        openGrid = new DBGrid(&main);
        openGrid->setObjectName("DBGrid1Tarti");
        openGrid->bind(&dm.dataset("SrgTarti1"), {{"Plaka", "Plaka"}, {"Sofor", "Sofor"}});
        doneGrid = new DBGrid(&main);
        doneGrid->setObjectName("DBGridTarti2");
        doneGrid->bind(&dm.dataset("SrgTarti2SonBas"), {{"Sofor", "Sofor"}, {"Plaka", "Plaka"}});
        reportLabel = new QLabel("Sevk Yeri", &list);
        reportLabel->setObjectName("Label4");
        // As the screens that own them: the grids' headings and another screen's label follow
        // the texts.
        for (DBGrid* grid : {openGrid, doneGrid})
            FieldTexts::followHeading(grid, "Sofor", "SoforB");
        FieldTexts::followCaption(reportLabel, "SevkYeri");
    }
    // The visible controls of one field group on both screens, by base name.
    QStringList shown(const QStringList& baseNames) {
        QStringList result;
        // Main screen names come first, then list names, each in the order given. A missing or
        // hidden control is left out, so an empty result means the group is hidden on both
        // screens.
        for (auto [screen, suffix] : {std::pair{&main, QString()}, std::pair{&list, QString("2")}})
            for (const QString& base : baseNames) {
                QWidget* w = screen->findChild<QWidget*>(base + suffix);
                if (w && !w->isHidden()) result << base + suffix;
            }
        return result;
    }
};

// Each group has a code edit, a name edit, a name lookup and a label; entry style and the group's
// flag decide which of them show.
const QStringList kCompanyGroup = {"DBEditFKod", "DBEditFAdi", "DBLkpEditF", "LabelFKodAd"};
const QStringList kProductGroup = {"DBEditMKod", "DBEditMAdi", "DBLkpEditM", "LabelMKodAd"};
} // namespace

class ScreenFieldConfigTest : public QObject {
    Q_OBJECT
private slots:
    // In both rows the company group is hidden by its flag. Style 1 shows the product code, name
    // and label, and style 2 only the product lookup and label, on both screens.
    void startupApplication_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("company");
        QTest::addColumn<QStringList>("product");
        QTest::newRow("by code, company off")
            << 1 << QStringList{} << QStringList{"DBEditMKod",  "DBEditMAdi",  "LabelMKodAd",
                                                 "DBEditMKod2", "DBEditMAdi2", "LabelMKodAd2"};
        QTest::newRow("by name, company off")
            << 2 << QStringList{}
            << QStringList{"DBLkpEditM", "LabelMKodAd", "DBLkpEditM2", "LabelMKodAd2"};
    }
    void startupApplication() {
        QFETCH(int, style);
        WeighingRoot root;
        root.setSetting("KodTarti", "No", style);
        root.setSetting("TartiEkran", "Firma", 0);
        root.setSetting("TartiEkran", "Sofor", 0);
        root.setSetting("TartiEkran2", "SevkYeri", "VARIŞ.....:");
        // The settings are written before the data module opens, so the stored readers see them.
        TDM& dm = root.openDataModule();
        Screens screens(dm);

        // Applied in start-up order: the style first, then the flags together with that style,
        // then the texts.
        applyEntryStyle(storedEntryStyle(dm));
        applyFieldFlags(storedFlags(dm), storedEntryStyle(dm));
        applyTexts(storedTexts(dm));

        QTEST(screens.shown(kCompanyGroup), "company");
        QTEST(screens.shown(kProductGroup), "product");
        // The driver group is hidden by its flag, while SevkYeri stays visible on both screens.
        // Its stored text also reaches the separate report label.
        QCOMPARE(screens.shown({"DBEditSofor", "LabelSofor"}), QStringList{});
        QCOMPARE(screens.shown({"DBEditSevkY", "LabelSevkY"}),
                 (QStringList{"DBEditSevkY", "LabelSevkY", "DBEditSevkY2", "LabelSevkY2"}));
        QCOMPARE(screens.main.findChild<QLabel*>("LabelSevkY")->text(), QString("VARIŞ.....:"));
        QCOMPARE(screens.list.findChild<QLabel*>("LabelSevkY2")->text(), QString("VARIŞ.....:"));
        QCOMPARE(screens.reportLabel->text(), QString("VARIŞ.....:"));
    }

    // Saving the flags hides the company group at once on both screens, stores 0 and reports
    // success with exactly one message.
    void flagSaveHidesEverywhereAndShowsTheStyleInUse() {
        WeighingRoot root;
        TDM& dm = root.openDataModule();
        Screens screens(dm);
        applyEntryStyle(EntryStyle::ByCode);

        saveFieldFlags(dm, {{"Firma", false}, {"Sofor", true}}, nullptr);
        QCOMPARE(screens.shown(kCompanyGroup), QStringList{});
        QCOMPARE(root.scalar("SELECT \"Firma\" FROM \"TartiEkran\"").toInt(), 0);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].title, QString("BİLGİ"));
        QCOMPARE(Messages::shown()[0].text, QString("Kayıt İşlemi Başarıyla Tamamlandı!!!"));

        // Checked again with names from a list: only the list and the label come back.
        root.setSetting("KodTarti", "No", 2);
        // Refreshing KodTarti lets the next save see style 2, so the company group that comes back
        // shows only its lookup and label.
        dm.dataset("KodTarti").refresh();
        saveFieldFlags(dm, {{"Firma", true}}, nullptr);
        QCOMPARE(screens.shown(kCompanyGroup),
                 (QStringList{"DBLkpEditF", "LabelFKodAd", "DBLkpEditF2", "LabelFKodAd2"}));
    }

    // A blank "   " for Sofor changes neither the label nor the stored text. " VARIŞ YERİ " is
    // trimmed before it is stored and shown. SoforB renames the driver heading in both grids.
    void textSaveChangesOnlyWhatWasTyped() {
        WeighingRoot root;
        TDM& dm = root.openDataModule();
        Screens screens(dm);
        applyTexts(storedTexts(dm));
        const QString driverLabel = screens.main.findChild<QLabel*>("LabelSofor")->text();
        const QString storedDriver =
            root.scalar("SELECT \"Sofor\" FROM \"TartiEkran2\"").toString();

        saveTexts(dm, {{"Sofor", "   "}, {"SevkYeri", " VARIŞ YERİ "}, {"SoforB", "SÜRÜCÜ"}},
                  nullptr);
        QCOMPARE(screens.main.findChild<QLabel*>("LabelSevkY")->text(), QString("VARIŞ YERİ"));
        QCOMPARE(screens.list.findChild<QLabel*>("LabelSevkY2")->text(), QString("VARIŞ YERİ"));
        QCOMPARE(screens.reportLabel->text(), QString("VARIŞ YERİ"));
        QCOMPARE(screens.main.findChild<QLabel*>("LabelSofor")->text(), driverLabel);
        QCOMPARE(root.scalar("SELECT \"Sofor\" FROM \"TartiEkran2\"").toString(), storedDriver);
        QCOMPARE(root.scalar("SELECT \"SevkYeri\" FROM \"TartiEkran2\"").toString(),
                 QString("VARIŞ YERİ"));
        // The heading stands over the driver column wherever it is.
        QCOMPARE(screens.openGrid->model()->headerData(1, Qt::Horizontal).toString(),
                 QString("SÜRÜCÜ"));
        QCOMPARE(screens.doneGrid->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("SÜRÜCÜ"));
        // The plate column keeps its own heading, so only the driver column was renamed.
        QCOMPARE(screens.doneGrid->model()->headerData(1, Qt::Horizontal).toString(),
                 QString("Plaka"));
    }

    // saveEntryStyle returns the style now in force. ByName is stored as 2, and both screens swap
    // their code edits for lookups.
    void entryStyleSave() {
        WeighingRoot root;
        TDM& dm = root.openDataModule();
        Screens screens(dm);
        applyEntryStyle(EntryStyle::ByCode);
        QCOMPARE(saveEntryStyle(dm, EntryStyle::ByName, nullptr), EntryStyle::ByName);
        QCOMPARE(root.scalar("SELECT \"No\" FROM \"KodTarti\"").toInt(), 2);
        QCOMPARE(screens.shown({"DBEditFKod", "DBLkpEditF", "DBEditMKod", "DBLkpEditM"}),
                 (QStringList{"DBLkpEditF", "DBLkpEditM", "DBLkpEditF2", "DBLkpEditM2"}));

        // With company and product both hidden the stored style stays, without a message.
        root.setSetting("TartiEkran", "Firma", 0);
        root.setSetting("TartiEkran", "Mamul", 0);
        // The flags dataset is refreshed so that the save sees both groups switched off.
        dm.dataset("TartiEkran").refresh();
        Messages::clearShown();
        // The result stays ByName, showing the requested ByCode was not applied.
        QCOMPARE(saveEntryStyle(dm, EntryStyle::ByCode, nullptr), EntryStyle::ByName);
        QCOMPARE(root.scalar("SELECT \"No\" FROM \"KodTarti\"").toInt(), 2);
        QVERIFY(Messages::shown().isEmpty());
    }

    // A new entry style with one of company and product switched off: that one stays hidden,
    // the other shows the new style's control only.
    void entryStyleSaveKeepsASwitchedOffFieldHidden_data() {
        QTest::addColumn<QString>("off");
        QTest::addColumn<QStringList>("shown");
        // Only the group left on shows, and only its lookup, on both screens.
        QTest::newRow("company off") << "Firma" << QStringList{"DBLkpEditM", "DBLkpEditM2"};
        QTest::newRow("product off") << "Mamul" << QStringList{"DBLkpEditF", "DBLkpEditF2"};
    }
    void entryStyleSaveKeepsASwitchedOffFieldHidden() {
        QFETCH(QString, off);
        WeighingRoot root;
        root.setSetting("TartiEkran", off, 0);
        TDM& dm = root.openDataModule();
        Screens screens(dm);
        applyEntryStyle(EntryStyle::ByCode);
        // The flags are applied before the style change, so the switched-off group starts hidden.
        applyFieldFlags(storedFlags(dm), EntryStyle::ByCode);
        QCOMPARE(saveEntryStyle(dm, EntryStyle::ByName, nullptr), EntryStyle::ByName);
        QTEST(screens.shown({"DBEditFKod", "DBEditFAdi", "DBLkpEditF", "DBEditMKod", "DBEditMAdi",
                             "DBLkpEditM"}),
              "shown");
    }

    // A save the database refuses leaves no edit pending: nothing is stored later by a cursor
    // move, no success is told, and the screens keep what they showed.
    void refusedSaveLeavesNothingPending_data() {
        // One row per save function, naming the table and column it writes.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("field flags") << "TartiEkran"
                                     << "Firma";
        QTest::newRow("texts") << "TartiEkran2"
                               << "SevkYeri";
        QTest::newRow("entry style") << "KodTarti"
                                     << "No";
    }
    void refusedSaveLeavesNothingPending() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        WeighingRoot root;
        TDM& dm = root.openDataModule();
        Screens screens(dm);
        applyEntryStyle(EntryStyle::ByCode);
        applyTexts(storedTexts(dm));
        const QString label = screens.main.findChild<QLabel*>("LabelSevkY")->text();
        const QString read = QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(column, table);
        const QVariant before = root.scalar(read);
        // These SQLite triggers abort every UPDATE and INSERT on the table, so any write the save
        // attempts fails.
        for (const char* when : {"UPDATE", "INSERT"})
            root.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON \"%2\" BEGIN "
                                     "SELECT RAISE(ABORT, 'disk gone'); END")
                          .arg(QLatin1String(when), table));
        Messages::clearShown();
        // Each save must raise PlatformError; the lambda is called on the spot so that the macro
        // sees the throw.
        QVERIFY_THROWS_EXCEPTION(PlatformError, [&] {
            if (table == "TartiEkran")
                saveFieldFlags(dm, {{"Firma", false}}, nullptr);
            else if (table == "TartiEkran2")
                saveTexts(dm, {{"SevkYeri", "VARIŞ"}}, nullptr);
            else
                saveEntryStyle(dm, EntryStyle::ByName, nullptr);
        }());
        Dataset& row = dm.dataset(table);
        // The dataset is back in browse mode, so no edit remains to be posted later.
        QCOMPARE(row.state(), Dataset::State::Browse);
        QVERIFY(Messages::shown().isEmpty());
        // The company code edits still show on both screens and the label is unchanged, so nothing
        // was applied before the failed write.
        QCOMPARE(screens.shown({"DBEditFKod", "DBLkpEditF"}),
                 (QStringList{"DBEditFKod", "DBEditFKod2"}));
        QCOMPARE(screens.main.findChild<QLabel*>("LabelSevkY")->text(), label);

        // The triggers are dropped before the dataset moves and refreshes, so a pending edit
        // posted at that point would now succeed. The stored value matching the one read before
        // shows that none was pending.
        for (const char* when : {"UPDATE", "INSERT"})
            root.exec(QStringLiteral("DROP TRIGGER refuse_%1").arg(QLatin1String(when)));
        row.first();
        row.refresh();
        QCOMPARE(root.scalar(read), before);
    }
};

QTEST_MAIN(ScreenFieldConfigTest)
#include "tst_screen_field_config.moc"
