// How long a weigh button takes to deliver a weight, against the physical floor of the line
// (2 x MsgLen characters at the line speed), and how much processor the reading thread uses
// while it waits. A simulated indicator sends without pause on a pseudo-terminal, paced at
// its model's line speed, from a thread of its own (not counted).
#include "IndicatorModels.h"
#include "PacedSender.h"
#include "SimLine.h"
#include "platform/serial/SerialLink.h"
#include "scale/IndicatorPresets.h"
#include "scale/WeightReading.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace {
double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

SerialLinkSettings settingsOf(const IndicatorModel& model) {
    if (const auto preset = indicatorPreset(model.name)) return preset->appliedTo({});
    SerialLinkSettings s; // a new database's row
    s.baudRate = model.line.baud;
    return s;
}

void BM_WeighButtonLatency(benchmark::State& state) {
    const IndicatorModel& model = indicatorModels().at(static_cast<int>(state.range(0)));
    state.SetLabel(model.name.toStdString());
    SimLine line = SimLine::createPseudoTerminal();
    IndicatorState shown;
    shown.weight = 1234;
    PacedSender sender(line, model.line, [&] { return model.frame(shown); });
    sender.start();

    SerialLink link;
    link.setDevice(line.peerPath());
    const SerialLinkSettings settings = settingsOf(model);
    const double floorMs =
        2.0 * settings.msgLen * model.line.bitsPerChar() * 1000.0 / model.line.baud;

    double totalMs = 0, worstMs = 0, cpuSeconds = 0;
    int wrong = 0;
    for (auto _ : state) {
        const double cpuBefore = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const WeightReading r = readWeightBlocking(link, settings);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        cpuSeconds += threadCpuSeconds() - cpuBefore;
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
        if (r.outcome != WeightReading::Outcome::Weight || r.weight.toInt() != 1234) ++wrong;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorMs;
    state.counters["mean_ms"] = totalMs / n;
    state.counters["worst_ms"] = worstMs;
    state.counters["mean_over_floor_ms"] = totalMs / n - floorMs;
    // Processor time of the reading thread, opening and closing the port included.
    state.counters["cpu_ms"] = 1000.0 * cpuSeconds / n;
    state.counters["cpu_pct"] = 100.0 * cpuSeconds / (totalMs / 1000.0);
    state.counters["wrong"] = wrong;
}

// The time limit on the wall clock (wait_s: between three and four seconds, the fourth change
// of the seconds counter) and what waiting it out costs. A figure, not a test: a loaded
// machine stretches it.
void BM_WaitingForASilentIndicator(benchmark::State& state) {
    SimLine line = SimLine::createPseudoTerminal();
    SerialLink link;
    link.setDevice(line.peerPath());
    double cpuSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const double cpuBefore = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const WeightReading r = readWeightBlocking(link, SerialLinkSettings{});
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += threadCpuSeconds() - cpuBefore;
        wallSeconds += s;
        state.SetIterationTime(s);
        benchmark::DoNotOptimize(r.outcome);
    }
    state.counters["wait_s"] = wallSeconds / static_cast<double>(state.iterations());
    state.counters["cpu_pct"] = 100.0 * cpuSeconds / wallSeconds;
}
// The part of a reading that is not waiting: opening the port with its line settings and
// closing it again.
void BM_OpenAndClose(benchmark::State& state) {
    SimLine line = SimLine::createPseudoTerminal();
    SerialLink link;
    link.setDevice(line.peerPath());
    for (auto _ : state) {
        openSerialLink(link, SerialLinkSettings{}, LinkOpening::Now);
        closeSerialLink(link);
    }
}
} // namespace

BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeighButtonLatency)
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_WaitingForASilentIndicator)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
