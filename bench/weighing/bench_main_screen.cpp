// The operator's steps on the weighing screens (main, second weighing, stored tares, one-pass
// weighing), over a copy of a generated root with 10,000 stored tares added.
//   bench_weighing_main_screen --root DIR [--pdf] [benchmark options]
// The copy is made in a temporary folder, so the generated root stays as it was. Without
// --pdf the ticket is prepared but not rendered (printing is the spooler's time, not ours);
// with --pdf each ticket is written as a PDF file.
#include "BenchProgram.h"

#include "app/Startup.h"
#include "core/FirstWeighing.h"
#include "core/SecondWeighing.h"
#include "core/TakeBack.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "documents/TicketPrinting.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/print/PrintBackend.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QuietDatasets.h"
#include "platform/ui/ScreenRegistry.h"
#include "scale/ui/IndicatorDisplay.h"
#include "weighing/TAnaForm.h"
#include "weighing/TFormDara.h"
#include "weighing/TFormTartim2.h"
#include "weighing/TFormTartimDara.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {
using bench::sourceRoot;
using bench::toPdf;

// Plates T1..Tn with a stored tare, in the copied working database.
void addStoredTares(int n) {
    Connection working(QStringLiteral("bench-tares"));
    working.open(TDM::withPassword(DataRootSetup::defaultWorkingConnectionText()));
    working.transaction([&] {
        working.exec(QStringLiteral("DELETE FROM \"Daralar\""));
        for (int i = 1; i <= n; ++i)
            working.exec(QStringLiteral("INSERT INTO \"Daralar\" (\"Plaka\", \"Dara\", "
                                        "\"Dara Tarihi\", \"Dara Saati\") VALUES ('T%1', %2, "
                                        "'2026-12-01 00:00:00', '07:45')")
                             .arg(i)
                             .arg(9000 + i % 5000));
    });
}

struct Program : bench::Program {
    int plates = 0;

    Program() : bench::Program([] { addStoredTares(10000); }) {}

    // A new plate left with a weight taken: the state in which the operator presses KAYDET.
    void prepareWeighedRecord() {
        form->findChild<QLineEdit*>("EditPlaka")->setText(QStringLiteral("BENCH%1").arg(++plates));
        form->EditPlakaExit();
        Dataset& record = startup->dataModule().dataset(QStringLiteral("SrgTarti1"));
        record.setValue(QStringLiteral("Giriş Tarihi"), QDateTime::currentDateTime());
        record.setValue(QStringLiteral("Giris Saati"), QStringLiteral("10:15"));
        record.setValue(QStringLiteral("Giriş Tartısı"), 14250);
        Messages::queueAnswer(QMessageBox::No); // no second ticket
    }
};

std::unique_ptr<Program> theProgram;
Program& program() {
    if (!theProgram) theProgram = std::make_unique<Program>();
    return *theProgram;
}

void SaveFirstWeighing(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        p.prepareWeighedRecord();
        state.ResumeTiming();
        p.form->BtnKaydetClick();
        QCoreApplication::processEvents();
    }
    state.counters["open"] =
        double(p.startup->dataModule().dataset(QStringLiteral("SrgTarti1")).recordCount());
}
BENCHMARK(SaveFirstWeighing)->Unit(benchmark::kMillisecond)->Iterations(50);

void PlateEntryNewRecord(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        p.form->findChild<QLineEdit*>("EditPlaka")
            ->setText(QStringLiteral("BENCH%1").arg(++p.plates));
        p.form->EditPlakaExit();
        QCoreApplication::processEvents();
    }
    p.form->BtnIptalAnaClick();
}
BENCHMARK(PlateEntryNewRecord)->Unit(benchmark::kMillisecond)->Iterations(50);

void TakeBack(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        p.form->GeriAl2Click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(TakeBack)->Unit(benchmark::kMillisecond)->Iterations(50);

// A vehicle weighed in and saved on the main screen, selected in the open list: the state in
// which the operator presses "2.TARTI".
void saveOpenWeighing(Program& p) {
    p.prepareWeighedRecord();
    p.form->BtnKaydetClick();
    QCoreApplication::processEvents();
}

void OpenSecondWeighingScreen(benchmark::State& state) {
    Program& p = program();
    auto* screen = ScreenRegistry::find<TFormTartim2>();
    for (auto _ : state) {
        state.PauseTiming();
        saveOpenWeighing(p);
        state.ResumeTiming();
        p.form->Btn2TartiClick();
        QCoreApplication::processEvents();
        state.PauseTiming();
        screen->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenSecondWeighingScreen)->Unit(benchmark::kMillisecond)->Iterations(50);

// "KAYDET" on the second weighing screen: the completion with its backup row, the ticket
// prepared, the lists read again and the screen closed.
void SaveSecondWeighing(benchmark::State& state) {
    Program& p = program();
    auto* screen = ScreenRegistry::find<TFormTartim2>();
    Dataset& record = p.startup->dataModule().dataset(QStringLiteral("SrgTarti1"));
    for (auto _ : state) {
        state.PauseTiming();
        saveOpenWeighing(p);
        p.form->Btn2TartiClick();
        QCoreApplication::processEvents();
        SecondWeighing::fillExit(record, QStringLiteral("9000"));
        Messages::queueAnswer(QMessageBox::No); // no second ticket
        state.ResumeTiming();
        screen->BtnKaydetClick();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(SaveSecondWeighing)->Unit(benchmark::kMillisecond)->Iterations(50);

// The stored tares screen over 10,000 tares: "Kayıt Giriş" on a known plate (then "İptal",
// not timed) and "BUL".
void StoredTareEntry(benchmark::State& state) {
    program();
    auto* screen = ScreenRegistry::find<TFormDara>();
    auto* plate = screen->findChild<QLineEdit*>(QStringLiteral("EditPlaka"));
    int n = 0;
    for (auto _ : state) {
        plate->setText(QStringLiteral("T%1").arg(1 + (n++ * 977) % 10000));
        screen->BtnYeniKayitClick();
        state.PauseTiming();
        screen->BtnIptalClick();
        state.ResumeTiming();
    }
}
BENCHMARK(StoredTareEntry)->Unit(benchmark::kMillisecond)->Iterations(50);

void StoredTareFind(benchmark::State& state) {
    program();
    auto* screen = ScreenRegistry::find<TFormDara>();
    auto* plate = screen->findChild<QLineEdit*>(QStringLiteral("EditPlaka"));
    int n = 0;
    for (auto _ : state) {
        plate->setText(QStringLiteral("t%1").arg(1 + (n++ * 613) % 10000));
        screen->BtnBulPlakaClick();
    }
}
BENCHMARK(StoredTareFind)->Unit(benchmark::kMillisecond)->Iterations(50);

// "KAYDET" of a one-pass weighing against a stored tare: record, counter and backup row,
// the ticket prepared, the lists read again and the screen closed.
void SaveStoredTareWeighing(benchmark::State& state) {
    Program& p = program();
    auto* screen = ScreenRegistry::find<TFormTartimDara>();
    auto* plate = screen->findChild<QLineEdit*>(QStringLiteral("EditPlaka"));
    Dataset& record = p.startup->dataModule().dataset(QStringLiteral("SrgTarti1"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.form->BtnDaraTartiClick();
        QCoreApplication::processEvents();
        plate->setText(QStringLiteral("T%1").arg(1 + (n++ * 389) % 10000));
        screen->EditPlakaExit();
        SecondWeighing::fillExit(record, QStringLiteral("31500"));
        Messages::queueAnswer(QMessageBox::No); // no second ticket
        state.ResumeTiming();
        screen->BtnKaydetClick();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(SaveStoredTareWeighing)->Unit(benchmark::kMillisecond)->Iterations(50);
// --profile: the time of each step of a take-back and a save, to find one that reads too much.
int profile() {
    Program& p = program();
    TDM& dm = p.startup->dataModule();
    auto timed = [](const char* what, const std::function<void()>& step) {
        QElapsedTimer timer;
        timer.start();
        step();
        std::printf("%8.2f ms  %s\n", double(timer.nsecsElapsed()) / 1e6, what);
    };
    for (int pass = 0; pass < 3; ++pass)
        timed("TakeBack::run", [&] {
            quietly({&dm.dataset(QStringLiteral("SrgTarti2SonBas")),
                     &dm.dataset(QStringLiteral("tartimyedek"))},
                    [&] { return TakeBack::run(dm); });
            dm.dataset(QStringLiteral("SrgTarti2SonBas")).refresh();
            dm.dataset(QStringLiteral("tartimyedek")).refresh();
        });
    for (const char* name : {"SrgTarti1", "SrgTarti2", "SrgGenel", "sorgutartiyed", "SrgTartimYed",
                             "tartimyedek", "SrgGenelYed", "SrgTarti2SonBas"})
        timed(name, [&] { dm.dataset(QLatin1String(name)).refresh(); });
    timed("events", [] { QCoreApplication::processEvents(); });
    p.prepareWeighedRecord();
    timed("FirstWeighing::save", [&] {
        quietly({&dm.dataset(QStringLiteral("SrgTarti1")), &dm.dataset(QStringLiteral("FisNo"))},
                [&] {
                    return FirstWeighing::save(
                        dm, {p.form->findChild<QLineEdit*>("EditPlaka")->text(), false, 1});
                });
    });
    timed("print", [&] {
        documents::printTicketAndWaybill(dm.dataset(QStringLiteral("SrgTarti1")),
                                         documents::Printers::Named, p.form);
    });
    const Dataset::Bookmark stored = dm.dataset(QStringLiteral("SrgTarti1")).bookmark();
    for (const char* name : {"SrgTarti1", "SrgTarti2", "SrgGenel"})
        timed(name, [&] { dm.dataset(QLatin1String(name)).refresh(); });
    timed("back to the saved record",
          [&] { dm.dataset(QStringLiteral("SrgTarti1")).gotoBookmark(stored); });
    timed("events", [] { QCoreApplication::processEvents(); });
    Mode = WeighingMode::Idle;
    p.form->BtnIptalAnaClick();
    QCoreApplication::processEvents();
    Dataset& open = dm.dataset(QStringLiteral("SrgTarti1"));
    timed("plate: SrgTarti1 refresh", [&] { open.refresh(); });
    timed("plate: locate", [&] { open.locate("Plaka", "NOSUCHPLATE", Dataset::CaseInsensitive); });
    timed("plate: prepare", [&] { FirstWeighing::prepare(dm, QStringLiteral("PROFILE1")); });
    timed("events", [] { QCoreApplication::processEvents(); });
    open.cancel();
    p.form->findChild<QLineEdit*>("EditPlaka")->setText(QStringLiteral("PROFILE2"));
    timed("plate: EditPlakaExit", [&] { p.form->EditPlakaExit(); });
    timed("events", [] { QCoreApplication::processEvents(); });
    p.form->BtnIptalAnaClick();
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc)
            sourceRoot = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "--pdf") == 0) toPdf = true;
    }
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--profile") == 0) {
            const int code = profile();
            theProgram.reset();
            return code;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theProgram.reset(); // the screens go before the application, the copy is removed
    return 0;
}
