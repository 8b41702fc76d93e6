// The weighing list over a copy of a generated root: opening it from the menu (the lists read
// again, each grid's first page), and finding on the completed weighings by plate, by ticket
// number and the next match of a plate.
//   bench_weighing_list --root DIR [benchmark options]
// Run it on the 10k, 100k and 1M roots (bench/data/run.sh makes them) and compare.
#include "BenchProgram.h"

#include "platform/ui/ScreenRegistry.h"
#include "weighing/TFormTartiList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {
std::unique_ptr<bench::Program> theProgram;
TFormTartiList* list() {
    if (!theProgram) theProgram = std::make_unique<bench::Program>();
    return ScreenRegistry::find<TFormTartiList>();
}

template <typename T> T* control(const char* name) {
    return list()->findChild<T*>(QLatin1String(name));
}

// The list on its completed weighings, `text` typed into `field`, then `button` pressed.
void press(const char* field, const QString& text, const char* button) {
    control<QLineEdit>(field)->setText(text);
    control<QPushButton>(button)->click();
}

void OpenWeighingList(benchmark::State& state) {
    TFormTartiList* screen = list();
    for (auto _ : state) {
        theProgram->form->MenuTartiListesiClick();
        QCoreApplication::processEvents();
        state.PauseTiming();
        screen->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["completed"] =
        double(theProgram->dm().dataset(QStringLiteral("SrgTarti2")).recordCount());
}
BENCHMARK(OpenWeighingList)->Unit(benchmark::kMillisecond)->Iterations(30);

void openOnCompleted() {
    theProgram->form->MenuTartiListesiClick();
    QCoreApplication::processEvents();
    control<QTabWidget>("PageControl1")->setCurrentIndex(1);
}

// The generator's plates are "34 TR 0" to "34 TR 4999"; typed in lower case, as "BUL" ignores
// case.
void FindByPlate(benchmark::State& state) {
    list();
    openOnCompleted();
    int n = 0;
    for (auto _ : state)
        press("EditBul2", QStringLiteral("34 tr %1").arg((n++ * 613) % 5000), "BtnBul2");
}
BENCHMARK(FindByPlate)->Unit(benchmark::kMillisecond)->Iterations(50);

void FindByTicketNumber(benchmark::State& state) {
    list();
    openOnCompleted();
    const int count = theProgram->dm().dataset(QStringLiteral("SrgTarti2")).recordCount();
    int n = 0;
    for (auto _ : state)
        press("EditBulF2", QString::number(1 + (qint64(n++) * 7919) % count), "BtnBulF2");
}
BENCHMARK(FindByTicketNumber)->Unit(benchmark::kMillisecond)->Iterations(50);

// "SONRAKİ" from a plate's first row through its later rows.
void FindNextOfAPlate(benchmark::State& state) {
    list();
    openOnCompleted();
    press("EditBul2", QStringLiteral("34 TR 77"), "BtnBul2");
    for (auto _ : state)
        control<QPushButton>("BtnBulD2")->click();
}
BENCHMARK(FindNextOfAPlate)->Unit(benchmark::kMillisecond)->Iterations(50);

// A plate no weighing has: the whole list is answered by the index.
void FindMissingPlate(benchmark::State& state) {
    list();
    openOnCompleted();
    for (auto _ : state)
        press("EditBul2", QStringLiteral("06 XX 1"), "BtnBul2");
}
BENCHMARK(FindMissingPlate)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc)
            bench::sourceRoot = QString::fromLocal8Bit(argv[i + 1]);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theProgram.reset(); // the screens go before the application, the copy is removed
    return 0;
}
