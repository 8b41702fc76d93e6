/*
 * Simulates a weighing indicator. It finds the model by name and opens the line with that model's
 * settings, where only the baud can be overridden. A PacedSender then asks for a fresh frame built
 * from the current display. Commands on standard input change that display. SharedState is the one
 * value that the sender reads and the input loop writes.
 */
#include "ComPortMapping.h"
#include "Commands.h"
#include "IndicatorModels.h"
#include "Options.h"
#include "PacedSender.h"
#include "TextEscapes.h"

#include <QTextStream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {
// The indicator's display, changed from standard input while the sender reads it.
class SharedState {
public:
    // Both get and change hold the mutex, so the sender never builds a frame from a half-applied
    // change.
    explicit SharedState(IndicatorState initial) : state(initial) {}
    IndicatorState get() {
        std::lock_guard guard(lock);
        return state;
    }
    // The whole change runs under the lock, so setting weight and clearing overload happen
    // together.
    template <typename Change> void change(Change&& f) {
        std::lock_guard guard(lock);
        f(state);
    }

private:
    std::mutex lock;
    IndicatorState state;
};

SimLine openLine(const Options& options, const SimLine::LineSettings& line) {
    return options.has(QStringLiteral("port"))
               ? SimLine::openDevice(options.text(QStringLiteral("port")), line)
               : SimLine::createPseudoTerminal();
}

QString describe(const IndicatorState& s) {
    QString text = QString::number(s.weight) + QStringLiteral(" kg");
    if (s.motion) text += QStringLiteral(", motion");
    if (s.overload) text += QStringLiteral(", overload");
    return text;
}
} // namespace

int runIndicator(const QStringList& args) {
    // motion and overload are listed apart from the options that carry values, and are read below
    // with has().
    const Options options(args, {QStringLiteral("motion"), QStringLiteral("overload")});
    const QString modelName = options.required(QStringLiteral("model"));
    const IndicatorModel* model = findIndicatorModel(modelName);
    // For an unknown name, the error lists every known model.
    if (!model) {
        QStringList names;
        for (const IndicatorModel& m : indicatorModels())
            names << m.name;
        throw std::invalid_argument(QStringLiteral("unknown model \"%1\"; models: %2")
                                        .arg(modelName, names.join(QStringLiteral(", ")))
                                        .toStdString());
    }
    SimLine::LineSettings line = model->line;
    line.baud = options.number(QStringLiteral("baud"), line.baud);

    IndicatorState initial;
    initial.weight = options.number(QStringLiteral("weight"), 0);
    initial.motion = options.has(QStringLiteral("motion"));
    initial.overload = options.has(QStringLiteral("overload"));
    SharedState shared(initial);

    SimLine simLine = openLine(options, line);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out << simLine.peerPath() << Qt::endl;
    mapComPort(options, simLine.peerPath());
    // The sample message is built from the initial state and printed escaped.
    err << "tarti-sim: " << model->name << " on " << simLine.peerPath() << " at " << line.baud
        << " baud, " << describe(initial) << "; sample message: \""
        << escapeBytes(model->frame(initial)) << "\"" << Qt::endl;

    // The lambda captures by reference; it stays valid because this function only leaves by
    // returning, which destroys the sender first.
    PacedSender sender(simLine, line, [&] { return model->frame(shared.get()); });
    sender.start();

    QTextStream in(stdin);
    QString command;
    while (in.readLineInto(&command)) {
        command = command.trimmed();
        if (command.isEmpty()) continue;
        bool isNumber = false;
        // Any whole number, for example -20, becomes the weight and clears overload; motion is
        // left as it was.
        const long weight = command.toLong(&isNumber);
        if (isNumber) {
            shared.change([&](IndicatorState& s) {
                s.weight = weight;
                s.overload = false;
            });
        } else if (command == QLatin1String("m") || command == QLatin1String("motion")) {
            shared.change([](IndicatorState& s) { s.motion = true; });
        } else if (command == QLatin1String("s") || command == QLatin1String("stable")) {
            shared.change([](IndicatorState& s) { s.motion = false; });
        } else if (command == QLatin1String("o") || command == QLatin1String("overload")) {
            shared.change([](IndicatorState& s) { s.overload = true; });
        } else if (command.startsWith(QLatin1String("raw "))) {
            // Raw text is queued as given and does not touch the state, so the status line below
            // is skipped.
            sender.queue(unescapeText(command.mid(4)));
            err << "tarti-sim: queued raw text" << Qt::endl;
            continue;
        } else if (command == QLatin1String("q") || command == QLatin1String("quit")) {
            return 0;
        } else {
            err << "tarti-sim: unknown command \"" << command << "\"" << Qt::endl;
            continue;
        }
        // Printed after every change to the state.
        err << "tarti-sim: now " << describe(shared.get()) << Qt::endl;
    }
    // Standard input closed (a demo or test in the background): keep sending until killed.
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
