// The program's start as a whole: the data module, the screens in order, the main menu.
#include "StartupFixture.h"

#include "app/Startup.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "platform/DataRoot.h"
#include "platform/Errors.h"
#include "platform/SiteSettings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenRegistry.h"
#include "weighing/TAnaForm.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

namespace {
// Runs the start in its order: data module, screens, then showing the main form. When the data
// module fails, it stops at once, so no screens are created.
struct Started {
    Startup startup;
    Started() {
        if (!startup.createDataModule()) return;
        startup.createScreens();
        startup.mainForm().show();
    }
    // The main form held by the Startup object.
    TAnaForm& form() const { return startup.mainForm(); }
    // Finds an action by object name anywhere under the main form; null when no action has that
    // name.
    QAction* action(const char* name) const { return form().findChild<QAction*>(name); }
};
} // namespace

// Takes the file addresses the program hands to the desktop, instead of the desktop.
class FileOpener : public QObject {
    Q_OBJECT
public:
    // Registering this object for the "file" scheme makes QDesktopServices::openUrl call the open
    // slot instead of the desktop. The destructor removes the handler so that later code reaches
    // the desktop again.
    FileOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Each address handed over, in the order it arrived.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class StartupProgramTest : public QObject {
    Q_OBJECT
private slots:
    // The registry must hold the main form first and then the 17 screens below in this order, so
    // it has 18 entries. Titles are compared exactly, including the trailing space in the reports
    // title.
    void screensAreCreatedOnceInOrderAndHidden() {
        StartupRoot root;
        Started started;
        const QList<QPair<QString, QString>> expected = {
            {"TFormFirma", "Firma İşlemleri"},
            {"TFormMamul", "Mamul İşlemleri"},
            {"TFrmRapor", "Raporlar Ekranı "},
            {"TFormTartiList", "TARTIM LİSTESİ"},
            {"TFormDara", "Daralar"},
            {"TFormGenAyar", "Genel Ayarlar"},
            {"TFormHakkinda", "Program Hakkında"},
            {"TFormTemizle", "Dosya Temizleme"},
            {"TFormTartim2", "2. TARTI EKRANI"},
            {"TFormTartimDara", "DARALI TARTIM EKRANI"},
            {"TFormKontrol", "FormKontrol"},
            {"TFormKartTan", "Kart Tanımlama"},
            {"TFormKartNo", "Kart Okuyucu Ayarları"},
            {"TFormKartTartiEkr", "Kartlı Tartım Ekranı ( DARALI )"},
            {"TFormKartTartiEkr2", "Kartlı Tartım Ekranı ( DOLU - BOŞ )"},
            {"TFormSureList", "Kart Okuma Süresi Yönetim Ekranı"},
            {"TFormSurePlakaList", "Plaka Okuma Süresi Yönetim Ekranı"},
        };
        const QList<QWidget*> screens = ScreenRegistry::all();
        QCOMPARE(screens.size(), expected.size() + 1);
        QCOMPARE(screens[0], &started.form());
        QCOMPARE(started.form().metaObject()->className(), "TAnaForm");
        // Expected entry i belongs to registry slot i + 1, because slot 0 is the main form.
        for (int i = 0; i < expected.size(); ++i) {
            QWidget* screen = screens[i + 1];
            QCOMPARE(screen->metaObject()->className(), expected[i].first);
            QCOMPARE(screen->windowTitle(), expected[i].second);
            // Each screen is its own top-level window and starts hidden; only the main form is
            // visible after the start.
            QVERIFY(screen->isWindow());
            QVERIFY(!screen->isVisible());
        }
        QVERIFY(started.form().isVisible());
    }

    // Each row names the menu title, the action's object name, its caption, the screen it should
    // show, and whether the main form is disabled while that screen is open.
    void menuEntries_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("screen"); // empty: opens no screen
        QTest::addColumn<bool>("disablesMain");
        QTest::newRow("Tartım İşlemleri") << "Tartı"
                                          << "MenuTartiListesi"
                                          << "Tartım İşlemleri"
                                          << "TFormTartiList" << true;
        QTest::newRow("Dara İşlemleri") << "Tartı"
                                        << "MenuDaralar"
                                        << "Dara İşlemleri"
                                        << "TFormDara" << true;
        QTest::newRow("Dosya Temizleme") << "Tartı"
                                         << "DoyaTemizleme1"
                                         << "Dosya Temizleme"
                                         << "TFormTemizle" << true;
        QTest::newRow("Firma İşlemleri") << "Kayıt"
                                         << "FirmaIslem"
                                         << "Firma İşlemleri"
                                         << "TFormFirma" << true;
        QTest::newRow("Mamül İşlemleri") << "Kayıt"
                                         << "MamulIslem"
                                         << "Mamül İşlemleri"
                                         << "TFormMamul" << true;
        QTest::newRow("Raporlar") << "Rapor"
                                  << "MenuRaporlar"
                                  << "Raporlar"
                                  << "TFrmRapor" << true;
        QTest::newRow("Genel Ayarlar") << "Ayarlar"
                                       << "MenuGenAyar"
                                       << "Genel Ayarlar"
                                       << "TFormGenAyar" << true;
        QTest::newRow("Kart Tanımlama") << "Kartlı Sistem"
                                        << "KartTanmla"
                                        << "Kart Tanımlama"
                                        << "TFormKartTan" << true;
        QTest::newRow("Kart Okuyucu Ayarlar") << "Kartlı Sistem"
                                              << "KartNoOku1"
                                              << "Kart Okuyucu Ayarlar"
                                              << "TFormKartNo" << true;
        // The guide and the two designer entries open no registered screen and leave the main form
        // enabled.
        QTest::newRow("Kullanma klavuzu") << "Yardım"
                                          << "Hakknda1"
                                          << "Kullanma klavuzu" << QString() << false;
        QTest::newRow("Fiş") << "Dizayn"
                             << "FiDizayn1"
                             << "Fiş" << QString() << false;
        QTest::newRow("İrsaliye") << "Dizayn"
                                  << "IrsaliyeDizayn1"
                                  << "İrsaliye" << QString() << false;
    }

    void menuEntries() {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        QFETCH(QString, screen);
        QFETCH(bool, disablesMain);
        StartupRoot root;
        Started started;
        QAction* action = started.action(qPrintable(entry));
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        // The action must be owned directly by the menu whose title is checked, not only be
        // reachable from it.
        auto* parentMenu = qobject_cast<QMenu*>(action->parent());
        QVERIFY(parentMenu);
        QCOMPARE(parentMenu->title(), menu);

        // The designer is modal: record which template the entry asks for instead.
        QString designed;
        // The designer is replaced by a lambda that records the requested template file; the
        // lambda writes into designed by reference.
        started.form().designTemplate = [&](const QString& file) { designed = file; };
        action->trigger();
        // Only the two designer entries check the template; each must ask for its own .fr3 file
        // under "rapor".
        if (entry == "FiDizayn1") QVERIFY(designed.endsWith("/rapor/kantarfisi.fr3"));
        if (entry == "IrsaliyeDizayn1") QVERIFY(designed.endsWith("/rapor/kantarirsaliye.fr3"));

        // Every screen other than the main form is visible exactly when its class name matches the
        // row's screen; with an empty screen, none is visible.
        for (QWidget* other : ScreenRegistry::all())
            if (other != &started.form())
                QCOMPARE(other->isVisible(), other->metaObject()->className() == screen);
        // The menu screens disable the main form; the entries without a screen leave it enabled.
        QCOMPARE(started.form().isEnabled(), !disablesMain);
        if (screen.isEmpty()) return;
        // Closing the screen gives the main screen back.
        ScreenRegistry::find(screen)->close();
        QVERIFY(started.form().isEnabled());
    }

    // The guide entry stays inert until the site settings name the guide's file; a relative
    // name is taken from the data root.
    void guideOpensTheFileTheSiteNames_data() {
        // Without a setting, nothing is opened; an absolute name is used as it is; a relative name
        // is resolved against the data root.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no setting") << QString() << QString();
        QTest::newRow("own path") << "/usr/share/doc/tarti/kullanma-klavuzu.md"
                                  << "/usr/share/doc/tarti/kullanma-klavuzu.md";
        QTest::newRow("in the data root") << "belgeler/klavuz.pdf"
                                          << "<root>/belgeler/klavuz.pdf";
    }
    void guideOpensTheFileTheSiteNames() {
        QFETCH(QString, setting);
        QFETCH(QString, opened);
        StartupRoot root;
        // The setting is written before the program starts, and only when the row gives one.
        if (!setting.isEmpty()) SiteSettings::setValue(QStringLiteral("help/guide"), setting);
        Started started;
        // Created after the start and before the trigger, so every address the guide entry hands
        // on is caught here.
        FileOpener desktop;
        started.action("Hakknda1")->trigger();
        if (opened.isEmpty()) {
            QVERIFY(desktop.opened.isEmpty());
            return;
        }
        // For example, with the data root at /tmp/r, "<root>/belgeler/klavuz.pdf" becomes
        // "/tmp/r/belgeler/klavuz.pdf"; the root is made absolute first.
        opened.replace(QStringLiteral("<root>"), QDir(DataRoot::path()).absolutePath());
        // Exactly one address, in the form of a local file URL.
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(opened)});
    }

    // The card menu and its tared start entry are hidden, and the entry is also disabled; for the
    // full-empty entry only its caption is checked.
    void cardSystemMenuIsHidden() {
        StartupRoot root;
        Started started;
        QMenu* cards = started.form().cardSystemMenu();
        QCOMPARE(cards->title(), "Kartlı Sistem");
        QVERIFY(!cards->menuAction()->isVisible());
        QAction* withTare = started.action("KartliTBasla");
        QCOMPARE(withTare->text(), "Tartıma Başla ( Daralı )");
        QVERIFY(!withTare->isVisible());
        QVERIFY(!withTare->isEnabled());
        QCOMPARE(started.action("KartliTBasla2")->text(), "Tartıma Başla ( Boş - Dolu )");
    }

    void cardWeighingNeedsReaders_data() {
        QTest::addColumn<int>("readers");
        QTest::newRow("no reader") << 0;
        QTest::newRow("one reader") << 1;
    }

    void cardWeighingNeedsReaders() {
        QFETCH(int, readers);
        StartupRoot root;
        // The reader count is written into the working data before the start.
        root.setWorkingValue("KartSayi", "KartSayi", readers);
        Started started;

        // Calls the click handler directly, because the menu entry itself is hidden.
        started.form().KartliTBasla2Click();

        QWidget* screen = ScreenRegistry::find("TFormKartTartiEkr2");
        // With zero readers, an information box appears and the card weighing screen stays hidden.
        // With one reader there is no box, the screen is shown and the main form is disabled.
        if (readers == 0) {
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].title, "BİLGİ");
            QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Information);
            QCOMPARE(Messages::shown()[0].text, "Kart Sayısı Sıfır Olarak Tanımlı!!!");
            QVERIFY(!screen->isVisible());
        } else {
            QVERIFY(Messages::shown().isEmpty());
            QVERIFY(screen->isVisible());
            QVERIFY(!started.form().isEnabled());
        }
    }

    void doubleClickOnAnEmptyAreaOnlyOpensInspection_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        // Only a double click on empty space opens the inspection screen; a click on any control,
        // even a disabled button, does not.
        QTest::newRow("empty area") << "" << true;
        QTest::newRow("maker's panel") << "PanelFirma" << false;
        QTest::newRow("weight display") << "Label5" << false;
        QTest::newRow("caption") << "LabelSofor" << false;
        QTest::newRow("disabled button") << "BtnKaydet" << false;
    }
    void doubleClickOnAnEmptyAreaOnlyOpensInspection() {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        StartupRoot root;
        Started started;
        // The save button is disabled for every row, so the last row checks a disabled control.
        started.form().findChild<QWidget*>("BtnKaydet")->setEnabled(false);
        // Between the first weight display and the maker's panel nothing is placed.
        QWidget* where = target.isEmpty() ? started.form().centralWidget()
                                          : started.form().findChild<QWidget*>(target);
        // The empty-area click uses a fixed point in central-widget coordinates; every other click
        // goes to the centre of its target.
        const QPoint at = target.isEmpty() ? QPoint(442, 50) : where->rect().center();
        QTest::mouseDClick(where, Qt::LeftButton, {}, at);
        QCOMPARE(ScreenRegistry::find("TFormKontrol")->isVisible(), opens);
        // Unlike the menu screens, the inspection screen leaves the main form enabled.
        QVERIFY(started.form().isEnabled());
    }

    // Disabling the menus turns off the eleven listed entries together and leaves the four others
    // enabled.
    void menuStatesSwitchTogether() {
        StartupRoot root;
        Started started;
        started.form().setMenusEnabled(false);
        for (const char* name : {"MenuTartiListesi", "DoyaTemizleme1", "MenuGenAyar",
                                 "MenuRaporlar", "MenuDaralar", "FiDizayn1", "IrsaliyeDizayn1",
                                 "KartliTBasla", "KartTanmla", "KartNoOku1", "DataSource"})
            QVERIFY2(!started.action(name)->isEnabled(), name);
        for (const char* untouched : {"FirmaIslem", "MamulIslem", "KartliTBasla2", "Hakknda1"})
            QVERIFY2(started.action(untouched)->isEnabled(), untouched);
    }

    // The server or archive database cannot be opened: a message naming the file, no start.
    // The start's data root step (which initialises only a new root) makes nothing again.
    void unreadableDatabase_data() {
        QTest::addColumn<QString>("file");
        // Four kinds of damage are applied below: a directory, a zero-byte file, 4096 bytes of
        // 'x', or no file at all.
        QTest::addColumn<QString>("replacement"); // "garbage", "folder" or "missing"
        QTest::newRow("server.db is not a database") << "server.db"
                                                     << "garbage";
        QTest::newRow("aktar.db is not a database") << "aktar.db"
                                                    << "garbage";
        QTest::newRow("server.db is a folder") << "server.db"
                                               << "folder";
        QTest::newRow("server.db is missing") << "server.db"
                                              << "missing";
        QTest::newRow("aktar.db is missing") << "aktar.db"
                                             << "missing";
        QTest::newRow("server.db is empty") << "server.db"
                                            << "empty";
        QTest::newRow("aktar.db is empty") << "aktar.db"
                                           << "empty";
    }

    void unreadableDatabase() {
        QFETCH(QString, file);
        QFETCH(QString, replacement);
        StartupRoot root;
        const QString path = DataRoot::dataDir() + "/" + file;
        // The root must have made the file, so removing it must succeed; the -wal and -shm journal
        // files may not exist, so their removal goes unchecked.
        QVERIFY(QFile::remove(path));
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        if (replacement == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (replacement == "empty") {
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else if (replacement == "garbage") {
            QFile garbage(path);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(4096, 'x'));
        }

        // ensure runs on an existing root; the existence check after it shows it neither recreates
        // a missing file nor replaces a damaged one.
        DataRootSetup::ensure();
        QCOMPARE(QFileInfo::exists(path), replacement != "missing");
        Startup startup;
        // The start must refuse, with exactly one error box that names the file's full path; an
        // empty file is also reported as having no tables.
        QVERIFY(!startup.createDataModule());

        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Error);
        QVERIFY2(Messages::shown()[0].text.contains(path), qPrintable(Messages::shown()[0].text));
        if (replacement == "empty")
            QVERIFY2(Messages::shown()[0].text.contains("tabloları yok"),
                     qPrintable(Messages::shown()[0].text));
        // The failed start leaves the damaged or missing file as it was.
        QCOMPARE(QFileInfo::exists(path), replacement != "missing");
    }

    // --init-only on a root whose server database is gone or empty does not guess where the
    // working database is (a PostgreSQL site would move onto an empty local file): refused,
    // naming the file; told where it is, it makes the server database again.
    void initOnlyWithoutServerDatabase_data() {
        QTest::addColumn<bool>("empty");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }
    void initOnlyWithoutServerDatabase() {
        QFETCH(bool, empty);
        StartupRoot root;
        const QString elsewhere = root.createdDatabaseText("elsewhere");
        const QString server = DataRoot::dataDir() + "/server.db";
        // Removes the server database together with its journal files.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(server + QLatin1String(suffix));
        if (empty) {
            QFile file(server);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // initialise without a connection text must throw a PlatformError naming the file and the
        // --connection option; QFAIL is reached only if it returns.
        try {
            DataRootSetup::initialise();
            QFAIL("a server database was made up");
        } catch (const PlatformError& e) {
            QVERIFY2(e.text.contains(server) && e.text.contains("--connection"),
                     qPrintable(e.text));
        }
        // The file exists only in the empty row, and it has size 0 in both rows (QFileInfo reports
        // 0 for a missing file), so the refused call wrote nothing.
        QCOMPARE(QFileInfo::exists(server), empty);
        QCOMPARE(QFileInfo(server).size(), 0);

        // Given the working database explicitly, initialise succeeds and stores that text.
        DataRootSetup::initialise(elsewhere);
        QCOMPARE(root.storedText(), elsewhere);

        // The archive given as the working database is refused before anything is stored.
        const QString archive = DataRootSetup::archiveConnectionText();
        // Passing the archive's connection text throws, and the text stored earlier stays
        // unchanged.
        QVERIFY_THROWS_EXCEPTION(PlatformError, DataRootSetup::initialise(archive));
        QCOMPARE(root.storedText(), elsewhere);
    }

    // Only a new root, or the installer's explicit --init-only, makes databases.
    void missingDatabasesAreMadeOnlyOnPurpose() {
        StartupRoot root;
        const QStringList files = {"server.db", "aktar.db", "tarti.db"};
        for (const QString& name : files)
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(DataRoot::dataDir() + "/" + name + QLatin1String(suffix));
        // Lists the files present in the order of files, so a full set compares equal to files
        // itself.
        auto present = [&] {
            QStringList found;
            for (const QString& name : files)
                if (QFileInfo::exists(DataRoot::dataDir() + "/" + name)) found << name;
            return found;
        };

        // On an existing root, ensure makes none of the three removed databases.
        DataRootSetup::ensure();
        QCOMPARE(present(), QStringList());

        // The explicit initialise makes all three again.
        DataRootSetup::initialise();
        QCOMPARE(present(), files);
    }
};

// Generates main, which runs each private slot, once per row of its matching _data slot.
QTEST_MAIN(StartupProgramTest)
#include "tst_startup_program.moc"
