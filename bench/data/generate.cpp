// tarti-gen --root DIR --weighings N: a data root with N generated weighings, for
// benchmarks and demonstrations.
#include "WeighingGenerator.h"
#include "data/DataRootSetup.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/Errors.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Creates a data root at --root, or shows help and exits with 2 if it is missing. It then sets up
// the root, opens its working database and fills it with --weighings generated weighings (default
// 10000). A PlatformError is printed to stderr and gives exit code 1.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"root", "Data root to create.", "DIR"});
    parser.addOption({"weighings", "Number of weighings.", "N", "10000"});
    parser.process(app);
    if (!parser.isSet("root")) parser.showHelp(2);
    DataRoot::setPath(parser.value("root"));
    try {
        DataRootSetup::ensure();
        Connection working("generator");
        working.open(DataRootSetup::defaultWorkingConnectionText());
        WeighingGenerator::fill(working, parser.value("weighings").toInt());
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.text.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
