#include "app/Startup.h"
#include "data/DataRootSetup.h"
#include "data/DatabaseBackup.h"
#include "data/TDM.h"
#include "platform/DataRoot.h"
#include "platform/Errors.h"
#include "platform/ui/Application.h"
#include "weighing/TAnaForm.h"

#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <cstring>

namespace {
struct Options {
    bool initOnly = false;
    bool backup = false;
    QString connection; // with --init-only: where the working database goes
};

Options parse(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kantar tartım programı"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("Veri klasörü (data, rapor)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption initOnly(
        QStringLiteral("init-only"),
        QStringLiteral("Veri klasörünü ve veritabanlarını oluştur ya da yükselt, sonra çık."));
    const QCommandLineOption connection(
        QStringLiteral("connection"),
        QStringLiteral(
            "--init-only ile: çalışma veritabanının bağlantı metni "
            "(ör. \"Provider=PostgreSQL;Data Source=sunucu:5432/tarti;User ID=kantar\")."),
        QStringLiteral("TEXT"));
    const QCommandLineOption backup(
        QStringLiteral("backup"),
        QStringLiteral("Çalışma veritabanının tarihli bir kopyasını <kök>/yedek altına yaz, "
                       "dosyanın adını yaz, sonra çık."));
    parser.addOptions({root, initOnly, connection, backup});
    parser.process(app);
    if (parser.isSet(root)) DataRoot::setPath(parser.value(root));
    return {parser.isSet(initOnly), parser.isSet(backup), parser.value(connection)};
}

// Options that need no window: an installer runs them over SSH or on a server, where a
// window application could not even start without a display.
bool wantsNoWindow(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option :
             {"--init-only", "--backup", "--help", "--help-all", "-h", "-?", "--version", "-v"})
            if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("tarti"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARTI_VERSION));
}

// Creates or upgrades the data root without any window: installers run it on servers too. This
// is the explicit act that may make missing databases. --help and --version end inside parse().
int withoutWindow(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    nameApplication();
    const Options options = parse(app);
    try {
        // A site's nightly job: the copy of the working database, nothing made or upgraded.
        const QString done =
            options.backup
                ? DatabaseBackup::writeWorking() + QLatin1Char('\n')
                : DataRootSetup::initialise(
                      // A file typed here is where the installer stands.
                      DataRootSetup::openableWorkingText(options.connection, QDir::currentPath()));
        std::fputs(done.toLocal8Bit().constData(), stdout);
        return 0;
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.text.toLocal8Bit().constData());
        return 1;
    }
}

// A new root gets its folders and databases, an old one the upgrades of the databases it has:
// nothing missing is made again. A failure here is not the end: an unreachable working
// database is the connection question's business, and a server or archive database that
// cannot be opened is reported when the data module opens it.
void prepareDataRoot() {
    try {
        DataRootSetup::ensure();
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.text.toLocal8Bit().constData());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (wantsNoWindow(argc, argv)) return withoutWindow(argc, argv);

    Application app(argc, argv);
    nameApplication();
    // Closing the main screen ends the program, whatever other screen is open.
    QApplication::setQuitOnLastWindowClosed(false);
    parse(app);
    prepareDataRoot();

    Startup startup;
    if (!startup.createDataModule()) return 1;
    startup.createScreens();
    if (startup.cancelled()) return 0;

    TAnaForm& mainForm = startup.mainForm();
    QObject::connect(&mainForm, &TAnaForm::closed, &app, &QCoreApplication::quit);
    mainForm.show();
    // Without a window manager nothing would make the new window active.
    mainForm.activateWindow();
    return app.exec();
}
