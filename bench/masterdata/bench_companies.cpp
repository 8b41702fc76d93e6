// The companies screen over 50,000 companies: opening it, finding by name and by code, saving a
// new company, closing it (the main screen's name list is read again then). The companies are
// generated into a temporary root at start. Every name shares the prefix "FİRMA", so finding
// the last one and missing are the longest searches there are.
//   bench_masterdata_companies [--companies N] [benchmark options]
#include "BenchProgram.h"
#include "WeighingGenerator.h"
#include "masterdata/TFormFirma.h"
#include "platform/Connection.h"
#include "platform/FieldCodec.h"
#include "platform/ui/ScreenRegistry.h"

#include <QPushButton>

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {
int companies = 50000;

struct Program : bench::RunningProgram {
    QTemporaryDir root;
    TFormFirma* screen = nullptr;
    int added = 0;

    Program() {
        DataRoot::setPath(root.path());
        DataRootSetup::ensure();
        {
            Connection c(QStringLiteral("bench-fill"));
            c.open(DataRootSetup::defaultWorkingConnectionText());
            WeighingGenerator::fill(c, 1000, companies, 200);
        }
        Messages::script();
        start();
        screen = ScreenRegistry::find<TFormFirma>();
    }
    QLineEdit* edit(const char* name) const { return screen->findChild<QLineEdit*>(name); }
    void open() {
        form->FirmaIslemClick();
        QCoreApplication::processEvents();
    }
    void close() {
        screen->close();
        QCoreApplication::processEvents();
    }
};

std::unique_ptr<Program> theProgram;
Program& program() {
    if (!theProgram) theProgram = std::make_unique<Program>();
    return *theProgram;
}

void OpenScreen(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        p.open();
        state.PauseTiming();
        p.close();
        state.ResumeTiming();
    }
    state.counters["companies"] = companies;
}
BENCHMARK(OpenScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

// Closing reads the name-sorted list again and refills the main screen's name list.
void CloseScreen(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        p.open();
        state.ResumeTiming();
        p.close();
    }
}
BENCHMARK(CloseScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void find(benchmark::State& state, const char* edit, const QString& text, bool byName) {
    Program& p = program();
    p.open();
    p.edit(edit)->setText(text);
    for (auto _ : state) {
        if (byName)
            p.screen->BtnBulClick();
        else
            p.screen->BtnBulFKodClick();
        QCoreApplication::processEvents();
    }
    Messages::clearShown();
    p.close();
}

// The last company of the list: every name before it shares the typed prefix.
void FindByNameLast(benchmark::State& state) {
    find(state, "EditFAdi", QStringLiteral("firma %1 ").arg(companies), true);
}
BENCHMARK(FindByNameLast)->Unit(benchmark::kMillisecond)->Iterations(20);

void FindByNameFirst(benchmark::State& state) {
    find(state, "EditFAdi", QStringLiteral("FİRMA 1 "), true);
}
BENCHMARK(FindByNameFirst)->Unit(benchmark::kMillisecond)->Iterations(20);

void FindByNameMiss(benchmark::State& state) {
    find(state, "EditFAdi", QStringLiteral("YOK BÖYLE"), true);
}
BENCHMARK(FindByNameMiss)->Unit(benchmark::kMillisecond)->Iterations(20);

void FindByCodeLast(benchmark::State& state) {
    find(state, "EditFKodu", QString::number(companies), false);
}
BENCHMARK(FindByCodeLast)->Unit(benchmark::kMillisecond)->Iterations(20);

// The name miss as the folded comparison in bare SQL (what PostgreSQL runs, and what SQLite
// ran before the pattern): the figure the pattern is measured against.
void FoldedNameScanMiss(benchmark::State& state) {
    Program& p = program();
    Connection& c = p.startup->dataModule().ADOCnnTarti();
    const QString folded = FieldCodec::foldExpression(QStringLiteral("\"Firma adi\""));
    const QString sql = QStringLiteral("SELECT \"_id\" FROM \"SrgFirmalar\" WHERE SUBSTR(%1, 1, 9) "
                                       "= %2 ORDER BY \"_id\" LIMIT 1")
                            .arg(folded, FieldCodec::foldExpression(QStringLiteral("?")));
    for (auto _ : state) {
        QSqlQuery q = c.query(sql, {QStringLiteral("YOK BÖYLE")});
        benchmark::DoNotOptimize(q.next());
    }
}
BENCHMARK(FoldedNameScanMiss)->Unit(benchmark::kMillisecond)->Iterations(20);

// "Yeni Kayıt", code and name, "Kaydet": the checks, the transaction and the list read again.
void SaveNewCompany(benchmark::State& state) {
    Program& p = program();
    p.open();
    for (auto _ : state) {
        p.screen->findChild<QPushButton*>(QStringLiteral("BtnYeniKayit"))->click();
        p.edit("DBEditFKodu")->setText(QString::number(900000000 + ++p.added));
        p.edit("DBEditFAdi")->setText(QStringLiteral("YENİ FİRMA %1").arg(p.added));
        p.screen->findChild<QPushButton*>(QStringLiteral("BtnKaydet"))->click();
        QCoreApplication::processEvents();
    }
    Messages::clearShown();
    p.close();
}
BENCHMARK(SaveNewCompany)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--companies") == 0) companies = std::atoi(argv[i + 1]);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theProgram.reset(); // the screens go before the application, the root is removed
    return 0;
}
