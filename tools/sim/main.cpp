// tarti-sim: serial devices for installers, demos and tests.
//   indicator   an indicator sending its continuous messages
//   cardreader  a card reader sending a card's message when asked
//   probe       one weight reading with the program's own code
#include "Commands.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

namespace {
// Printed to standard error when no command is given, when the command is unknown, or after an
// exception message.
const char* kUsage =
    "usage:\n"
    "  tarti-sim indicator --model NAME --weight KG [--port DEVICE] [--baud N]\n"
    "                      [--motion] [--overload] [--com N [--root DIR]]\n"
    "      Sends the model's messages without pause at its line speed. Without --port a\n"
    "      pseudo-terminal is created; its path is the first line printed. Lines on standard\n"
    "      input: a number sets the weight (negative allowed), m = motion, s = stable,\n"
    "      o = overload, raw TEXT = send TEXT once (\\r \\n \\xNN allowed), q = quit.\n"
    "      --com N maps COM port N of the data root (--root, else the default) to it.\n"
    "  tarti-sim cardreader --id CARDID [--port DEVICE] [--format TEXT] [--every SECONDS]\n"
    "                      [--baud 9600] [--data 8] [--parity N] [--stop 1]\n"
    "                      [--com N [--root DIR]]\n"
    "      Sends the card's message (default format \"A:{id}\\r\\n\") for every line on\n"
    "      standard input (a line with text sets a new id first) and every SECONDS if given;\n"
    "      logs what the program sends, naming the six-byte reader command.\n"
    "  tarti-sim probe --port DEVICE (--preset NAME | --baud N --find CODE --start N\n"
    "                  --take N --msglen N) [--data 8] [--parity N] [--stop 1]\n"
    "      One blocking weight reading as a weigh button does it: prints the characters\n"
    "      received, the cut and the verdict. Exit code 0 for a weight, 1 otherwise.\n"
    "  tarti-sim models\n"
    "      The indicator models with their line settings and a sample message.\n";
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Drops the program name; the first remaining argument is the command word, and the rest is
    // passed to that command.
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << kUsage;
        // Exit code 2 marks a usage error, the same code the unknown-command and exception paths
        // return below.
        return 2;
    }
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("indicator")) return runIndicator(args);
        if (command == QLatin1String("cardreader")) return runCardReader(args);
        if (command == QLatin1String("probe")) return runProbe(args);
        if (command == QLatin1String("models")) return runModels();
        err << kUsage;
        return 2;
    } catch (const std::exception& e) {
        err << "tarti-sim " << command << ": " << QString::fromStdString(e.what()) << "\n"
            << kUsage;
        return 2;
    }
}
