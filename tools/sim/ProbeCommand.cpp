/*
 * Implements the probe and models subcommands. probe builds serial settings from a named preset or
 * explicit options, performs one blocking weight reading on the given device with the program's
 * own reading code, and prints what arrived, the cut, a verdict, and how a live display would
 * react. models prints each simulated indicator model's line settings and the frame it sends for a
 * sample weight. probe exits with 0 for a weight, 1 for any other outcome and 2 on a platform
 * error.
 */
#include "Commands.h"
#include "IndicatorModels.h"
#include "Options.h"
#include "TextEscapes.h"

#include "platform/Errors.h"
#include "platform/serial/SerialLink.h"
#include "scale/IndicatorPresets.h"
#include "scale/WeightFrame.h"
#include "scale/WeightReading.h"

#include <QTextStream>
#include <optional>
#include <stdexcept>

namespace {
SerialLinkSettings settingsFrom(const Options& options) {
    SerialLinkSettings s;
    // Preset names match case-insensitively, and when several match, the last one in the list
    // wins.
    if (options.has(QStringLiteral("preset"))) {
        std::optional<IndicatorPreset> preset;
        for (const IndicatorPreset& p : indicatorPresets())
            if (p.name.compare(options.text(QStringLiteral("preset")), Qt::CaseInsensitive) == 0)
                preset = p;
        if (!preset)
            throw std::invalid_argument(
                ("unknown preset: " + options.text(QStringLiteral("preset"))).toStdString());
        s = preset->appliedTo(s);
    } else {
        // Without a preset, all five framing values must be given, and required throws on the
        // first one absent.
        for (const char* name : {"baud", "find", "start", "take", "msglen"})
            options.required(QLatin1String(name));
    }
    // Single values given next to a preset override it.
    s.baudRate = options.number(QStringLiteral("baud"), s.baudRate);
    s.dataBit = options.number(QStringLiteral("data"), s.dataBit);
    s.stopBit = options.number(QStringLiteral("stop"), s.stopBit);
    // Only the first character of the given text is kept, uppercased, so "even" becomes 'E'.
    s.parity = options.text(QStringLiteral("parity"), QString(s.parity)).at(0).toUpper();
    s.find = options.number(QStringLiteral("find"), s.find);
    s.startFrom = options.number(QStringLiteral("start"), s.startFrom);
    s.take = options.number(QStringLiteral("take"), s.take);
    s.msgLen = options.number(QStringLiteral("msglen"), s.msgLen);
    return s;
}

QString verdict(const WeightReading& r) {
    switch (r.outcome) {
    case WeightReading::Outcome::Weight: {
        // A cut that does not parse as an integer, such as "12.5", is still a Weight outcome but
        // is reported as one that cannot be stored.
        bool whole = false;
        const qlonglong kg = r.weight.toLongLong(&whole);
        return QStringLiteral("weight \"%1\" (%2)")
            .arg(r.weight, whole ? QStringLiteral("%1 kg").arg(kg)
                                 : QStringLiteral("not a whole number: cannot be stored"));
    }
    case WeightReading::Outcome::EmptyCut:
        return QStringLiteral("empty cut: no value and no message");
    case WeightReading::Outcome::BadCharacter:
        return QStringLiteral("message \"%1\" (UYARI)").arg(WeightMessages::badCharacter);
    case WeightReading::Outcome::NoData:
        return QStringLiteral("message \"%1\" (UYARI)").arg(WeightMessages::noData);
    }
    return {};
}
} // namespace

int runProbe(const QStringList& args) {
    // No flags are declared here, so every option must be followed by a value.
    const Options options(args, {});
    const QString device = options.required(QStringLiteral("port"));
    const SerialLinkSettings settings = settingsFrom(options);
    QTextStream out(stdout);
    out << "settings: " << settings.settingsText() << " MsgLen " << settings.msgLen << " Find "
        << settings.find << " Start From " << settings.startFrom << " Take " << settings.take
        << Qt::endl;

    SerialLink link;
    link.setDevice(device);
    WeightReading reading;
    try {
        reading = readWeightBlocking(link, settings);
    } catch (const PlatformError& e) {
        out << "error: " << e.text << Qt::endl;
        return 2;
    }
    out << "received: \"" << escapeBytes(reading.received.toLatin1()) << "\" ("
        << reading.received.size() << " characters)" << Qt::endl;
    out << "cut: \"" << escapeBytes(reading.cut.toLatin1()) << "\"" << Qt::endl;
    out << "verdict: " << verdict(reading) << Qt::endl;
    // A live caption is checked only when characters arrived; an empty caption means the display
    // keeps showing its previous value.
    if (!reading.received.isEmpty()) {
        // The same characters on a live display tick (which trims before its check).
        const auto caption = WeightFrame::liveCaption(reading.cut);
        out << "live display: "
            << (caption ? QStringLiteral("shows \"%1\"").arg(*caption)
                        : QStringLiteral("keeps its value"))
            << Qt::endl;
    }
    return reading.outcome == WeightReading::Outcome::Weight ? 0 : 1;
}

int runModels() {
    QTextStream out(stdout);
    IndicatorState sample;
    // The sample is 1234 kg, stable and not overloaded, so each model's frame shows its normal
    // weight layout.
    sample.weight = 1234;
    for (const IndicatorModel& m : indicatorModels()) {
        out << m.name << ": " << m.line.baud << "," << m.line.parity << "," << m.line.dataBits
            << "," << m.line.stopBits << ", message " << m.msgLen << " characters: \""
            << escapeBytes(m.frame(sample)) << "\"" << Qt::endl;
    }
    return 0;
}
