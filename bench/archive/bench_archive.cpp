// The archive transfer, a marking purge and opening the inspection screen over a generated
// root (tarti-gen), each on a fresh copy so the generated root stays as it was.
//   bench_archive --root DIR [--pg CONNECTION-TEXT] [benchmark options]
// With --pg the working database is first loaded into that (empty) PostgreSQL database and
// the transfer also runs from PostgreSQL into the SQLite archive.
#include "WeighingGenerator.h"
#include "app/Startup.h"
#include "core/ArchiveTransfer.h"
#include "core/RecordPurge.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "platform/Connection.h"
#include "platform/DataRoot.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/TFormKontrol.h"
#include "weighing/TAnaForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {
QString sourceRoot = QStringLiteral("/tmp/tarti-bench-1000000");
QString postgresText;

// A copy of the generated root in `dir`, which becomes the data root.
void copyRoot(const QTemporaryDir& dir) {
    QDir().mkpath(dir.filePath("data"));
    for (const char* file : {"tarti.db", "server.db", "aktar.db"})
        QFile::copy(sourceRoot + "/data/" + file, dir.filePath("data/") + file);
    DataRoot::setPath(dir.path());
    DataRootSetup::ensure();
    Connection server(QStringLiteral("bench-server"));
    server.open(DataRootSetup::serverConnectionText());
    server.query("UPDATE \"serverpar\" SET \"connstr\" = ?",
                 {DataRootSetup::defaultWorkingConnectionText()});
}

// A copy of the generated root, the data module open on it.
struct Copy {
    QTemporaryDir dir;
    TDM dm;
    Copy() {
        copyRoot(dir);
        dm.create();
        if (!dm.connectWorking(dm.storedConnectionText())) qFatal("working database");
        dm.openAll();
    }
    qint64 rows() {
        QSqlQuery q = dm.ADOCnnTarti().query("SELECT COUNT(*) FROM \"tartim\"");
        return q.next() ? q.value(0).toLongLong() : 0;
    }
};

void TransferSQLiteToArchive(benchmark::State& state) {
    Copy copy;
    qint64 rows = 0;
    for (auto _ : state)
        rows = ArchiveTransfer::run(copy.dm.ADOCnnTarti(), copy.dm.ADOCnnAktar());
    state.counters["rows"] = double(rows);
}
BENCHMARK(TransferSQLiteToArchive)->Unit(benchmark::kSecond)->Iterations(2);

// The generated rows copied into the PostgreSQL database (not timed), then the transfer.
void TransferPostgresToArchive(benchmark::State& state) {
    if (postgresText.isEmpty()) {
        state.SkipWithError("no --pg given");
        return;
    }
    Copy copy;
    Connection pg(QStringLiteral("bench-pg"));
    pg.open(postgresText, Connection::Creation::MayCreate);
    DataRootSetup::ensureWorking(pg);
    QSqlQuery has = pg.query("SELECT COUNT(*) FROM \"tartim\"");
    if (!has.next() || has.value(0).toLongLong() != copy.rows()) {
        pg.exec("DELETE FROM \"tartim\"");
        pg.exec("DELETE FROM \"tartimyedek\"");
        // The transfer itself loads it: SQLite working -> PostgreSQL "archive" of one table.
        ArchiveTransfer::run(copy.dm.ADOCnnTarti(), pg);
    }
    qint64 rows = 0;
    for (auto _ : state)
        rows = ArchiveTransfer::run(pg, copy.dm.ADOCnnAktar());
    state.counters["rows"] = double(rows);
}
BENCHMARK(TransferPostgresToArchive)->Unit(benchmark::kSecond)->Iterations(1);

void MarkingPurgeCompleted(benchmark::State& state) {
    qint64 marked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<Copy>();
        state.ResumeTiming();
        marked = RecordPurge::mark(copy->dm, RecordPurge::Marking::Completed);
        RecordPurge::reopenLists(copy->dm);
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(marked);
}
BENCHMARK(MarkingPurgeCompleted)->Unit(benchmark::kSecond)->Iterations(2);

// The program started on the copy; a double click shows the inspection screen with its grids
// filled.
void OpenInspectionScreen(benchmark::State& state) {
    QTemporaryDir dir;
    copyRoot(dir);
    Messages::script();
    Startup startup;
    startup.createDataModule();
    startup.createScreens();
    TAnaForm& form = startup.mainForm();
    form.show();
    QCoreApplication::processEvents();
    auto* screen = ScreenRegistry::find<TFormKontrol>();
    for (auto _ : state) {
        form.FormDblClick();
        QCoreApplication::processEvents();
        state.PauseTiming();
        screen->hide();
        // Something changed while it was hidden: the next showing reads the lists again.
        startup.dataModule().dataset("SrgTarti2").refresh();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenInspectionScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0) sourceRoot = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "--pg") == 0) postgresText = QString::fromLocal8Bit(argv[i + 1]);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
