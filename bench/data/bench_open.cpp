// Opening the data module with every dataset of the start-up list, on a generated root.
//   bench_data_open --root DIR [benchmark options]
// Peak memory of the process is reported as the counter peak_MB.
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "data/WeighingSchema.h"
#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void OpenDataModule(benchmark::State& state) {
    for (auto _ : state) {
        TDM module;
        module.create();
        module.connectWorking(module.storedConnectionText());
        module.openAll();
        benchmark::DoNotOptimize(module.dataset("SrgTarti2SonBas").integer("KayitNo"));
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(OpenDataModule)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

// --profile: the time of each dataset's opening, to find one that reads too much.
int profile() {
    TDM module;
    module.create();
    module.connectWorking(module.storedConnectionText());
    for (const QString& name : WeighingSchema::startupOrder()) {
        QElapsedTimer timer;
        timer.start();
        module.dataset(name).open();
        std::printf("%8.2f ms  %s\n", double(timer.nsecsElapsed()) / 1e6,
                    name.toUtf8().constData());
    }
    return 0;
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--root") == 0)
            DataRoot::setPath(QString::fromLocal8Bit(argv[i + 1]));
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--profile") == 0) return profile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
