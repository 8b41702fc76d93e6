// The reports over a generated root of a million weighings, each beside the raw SQL of its
// query, a month of 100,000 weighings laid out for the preview, and the spreadsheet export
// beside a bare libxlsxwriter loop writing the same cells.
//   bench_reports --root DIR [benchmark options]
// The working database is copied into a temporary folder and a month (01.2031) of 100,000
// completed weighings is added to the copy; the generated root stays as it was.
#include "WeighingGenerator.h"
#include "data/DefaultTemplates.h"
#include "data/WeighingSchema.h"
#include "documents/ReportLayouts.h"
#include "documents/SpreadsheetExport.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/FieldCodec.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <xlsxwriter.h>

namespace {
QString sourceRoot = QStringLiteral("/tmp/tarti-bench-1000000");
std::unique_ptr<QTemporaryDir> copy;
std::unique_ptr<Connection> working;

// Inserts 100,000 completed weighings into "tartimyedek" inside one transaction, each 26 seconds
// after the last from 2031-01-01 00:00. The last one, i = 99999, falls 2,599,974 s later, on 31
// January at 02:12, so the whole set stays inside the "01.2031" month the cases filter on.
void addBusyMonth() {
    working->transaction([] {
        QSqlQuery insert = working->prepare(
            "INSERT INTO \"tartimyedek\" (\"KayitNo\", \"Fis No\", \"Plaka\", \"Sofor\", "
            "\"Sevk Yeri\", \"Firma Adi\", \"Mamul Adi\", \"Irsaliye No\", \"Arac Tipi\", "
            "\"Giris Tarihi\", \"Giris Saati\", \"Cikis Tarihi\", \"Cikis Saati\", "
            "\"Giris Tartisi\", \"Cikis Tartisi\", \"Net\", \"Ucret\", \"Operator\", \"Con\") "
            "VALUES (?, ?, ?, 'ALİ', 'İZMİR', ?, ?, ?, 'TIR', ?, ?, ?, ?, 9000, ?, ?, ?, "
            "'OPERATÖR', '2')");
        const QDateTime start(QDate(2031, 1, 1), QTime(0, 0));
        for (int i = 0; i < 100000; ++i) {
            // The qint64 keeps i * 26 from being done in int, although 99999 * 26 would still fit.
            const QDateTime at = start.addSecs(qint64(i) * 26);
            // Entry and exit both get the day at midnight as the date, and the clock time goes
            // into the separate HH:mm columns.
            const QString day = at.date().startOfDay().toString("yyyy-MM-dd HH:mm:ss");
            // Net runs from 5000 to 29999. Entry weight is the literal 9000 in the SQL and exit is
            // 9000 + net, so entry plus net gives exit. Plates repeat every 3000 rows, companies
            // every 300 and products every 200.
            const int net = 5000 + i % 25000;
            // The thirteen values are bound by position to the thirteen placeholders, in the order
            // the columns are listed.
            for (const QVariant& v : QVariantList{
                     2000000 + i, 2000000 + i, QStringLiteral("35 K %1").arg(i % 3000),
                     QStringLiteral("FİRMA %1 A.Ş.").arg(i % 300),
                     QStringLiteral("MAMUL %1").arg(i % 200), QString::number(i), day,
                     at.time().toString("HH:mm"), day, at.time().toString("HH:mm"), 9000 + net, net,
                     FieldCodec::toDatabase(FieldType::Money, 150, working->engine())})
                insert.addBindValue(v);
            insert.exec();
        }
    });
}

// Works on a copy of the generated database in a temporary folder, then adds the busy month to
// that copy. It stops the program if the generated root has no data/tarti.db.
void setUp() {
    copy = std::make_unique<QTemporaryDir>();
    const QString file = copy->filePath("tarti.db");
    if (!QFile::copy(sourceRoot + "/data/tarti.db", file))
        qFatal("no generated root at %s (bench/data/run.sh makes it)", qPrintable(sourceRoot));
    working = std::make_unique<Connection>(QStringLiteral("bench-reports"));
    working->open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file));
    // The station keys the filter row that setFilter writes.
    working->setStation(QStringLiteral("bench/1"));
    addBusyMonth();
    // ANALYZE gathers fresh statistics for SQLite's planner, so the plans reflect the 100,000
    // added rows.
    working->exec("ANALYZE");
}

// Deletes this station's row in "sorgutable" and posts a new one holding only the given values.
// Each case's query then runs against exactly one filter row for the station.
void setFilter(const QVariantMap& values) {
    working->query("DELETE FROM \"sorgutable\" WHERE \"Istasyon\" = ?", {working->station()});
    Dataset row(*working, WeighingSchema::find("IstasyonSorgu"));
    row.open();
    row.append();
    row.setValue("Istasyon", working->station());
    for (auto it = values.begin(); it != values.end(); ++it)
        row.setValue(it.key(), it.value());
    row.post();
}

// One report query by name, with the filter values set before it runs.
struct Case {
    const char* query;
    QVariantMap filter;
};
// The indexes 0 to 7 come from the DenseRange of Report and RawSql. Case 1 has a start hour after
// its end hour (22:00 to 06:00), and the two "2" cases narrow the month to one product or one
// company.
const Case& caseOf(int i) {
    static const QList<Case> cases = {
        {"SrgDetayliYed",
         {{"Baslangic Tarihi", QDate(2020, 1, 1)},
          {"Bitis Tarihi", QDate(2020, 12, 31)},
          {"Baslangic Saati", "00:00"},
          {"Bitis Saati", "23:59"}}},
        {"SrgDetayliYedSaatOr",
         {{"Baslangic Tarihi", QDate(2020, 1, 1)},
          {"Bitis Tarihi", QDate(2020, 12, 31)},
          {"Baslangic Saati", "22:00"},
          {"Bitis Saati", "06:00"}}},
        {"SrgGunluk", {{"Bitis Tarihi", QDate(2020, 6, 15)}}},
        {"SrgAylik", {{"AyYil", "01.2031"}}},
        {"SrgAylik Mamul Baz", {{"AyYil", "01.2031"}}},
        {"SrgAylikMamulBaz2", {{"AyYil", "01.2031"}, {"Mamul Adi", "MAMUL 7"}}},
        {"SrgAylik Firma Baz", {{"AyYil", "01.2031"}}},
        {"SrgAylik Firma Baz2", {{"AyYil", "01.2031"}, {"Firma Adi", "FİRMA 7 A.Ş."}}},
    };
    return cases[i];
}

// What a report reads: the dataset opened and walked with every column read.
void Report(benchmark::State& state) {
    const Case& c = caseOf(int(state.range(0)));
    setFilter(c.filter);
    int rows = 0;
    for (auto _ : state) {
        // As the reports screen hands a query to a report: a grouped one opened, a list streamed.
        Dataset ds(*working, WeighingSchema::find(c.query));
        if (ds.definition().aggregate()) ds.open();
        report::DatasetStream source(ds);
        const int columns = int(source.columns().size());
        // The count is reset on each pass, so the "rows" counter shows the last pass.
        rows = 0;
        // By place, as the layout reads a column it found once.
        for (source.first(); !source.eof(); source.next(), ++rows)
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(source.valueAt(i));
    }
    state.SetLabel(c.query);
    state.counters["rows"] = rows;
}

// The raw SQL of the same query: every row and column read once.
void RawSql(benchmark::State& state) {
    const Case& c = caseOf(int(state.range(0)));
    setFilter(c.filter);
    for (auto _ : state) {
        // Reads the named query's view directly, with no filter handling of its own beyond what
        // setFilter stored.
        QSqlQuery q = working->query(QStringLiteral("SELECT * FROM %1").arg(quoteName(c.query)));
        // The column count is read once per pass, not once per row.
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(q.value(i));
    }
    state.SetLabel(c.query);
}

// A month of 100,000 weighings laid out page by page: what the preview waits for.
void MonthPreview(benchmark::State& state) {
    setFilter({{"AyYil", "01.2031"}});
    // The layout is parsed once, outside the loop, so only the data binding and page layout are
    // timed.
    const report::ReportTemplate layout = report::ReportTemplate::parse(
        documents::carriedTemplate("FrmRprAylik.fr3"), "FrmRprAylik.fr3");
    int pages = 0;
    for (auto _ : state) {
        Dataset rows(*working, WeighingSchema::find("SrgAylik"));
        Dataset filter(*working, WeighingSchema::find("IstasyonSorgu"));
        filter.open();
        report::ReportData data;
        // The month rows are streamed, while the filter row is passed as an opened dataset. The
        // names are the ones the layout refers to.
        data.add("frxDBDatasetRprAylik", std::make_shared<report::DatasetStream>(rows));
        data.add("frxDBDatasetSorgu", std::make_shared<report::DatasetSource>(filter));
        // "pages" holds the page count of the last pass.
        pages = int(report::prepare(layout, data).pages.size());
    }
    state.counters["pages"] = pages;
}

void Export(benchmark::State& state) {
    // Case 0 is the whole of 2020 from 00:00 to 23:59, the same filter BareXlsx uses.
    setFilter(caseOf(0).filter);
    // The file is overwritten on each pass and goes away with the temporary folder.
    const QString path = copy->filePath("export.xlsx");
    for (auto _ : state) {
        Dataset rows(*working, WeighingSchema::find("SrgDetayliYed"));
        documents::writeWeighingWorkbook(rows, documents::spreadsheetHeadings("a", "b", "c"), path);
    }
}

// The same cells written straight from a query with libxlsxwriter.
void BareXlsx(benchmark::State& state) {
    setFilter(caseOf(0).filter);
    const QByteArray path = QFile::encodeName(copy->filePath("bare.xlsx"));
    const char* kinds = "nsssssssdsdsnnnns"; // number, string, date per column A..Q
    const QStringList headings = documents::spreadsheetHeadings("a", "b", "c");
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In constant-memory mode libxlsxwriter writes each row out as soon as a later row starts.
        // Rows must therefore be written in ascending order, which the row counter below keeps.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd.mm.yyyy");
        // The heading list must hold at least 17 entries, one per column A..Q.
        for (int c = 0; c < 17; ++c)
            worksheet_write_string(sheet, 0, c, headings[c].toUtf8().constData(), nullptr);
        QSqlQuery q = working->query(
            "SELECT \"Fis No\", \"Plaka\", \"Firma Adi\", \"Mamul Adi\", \"Sofor\", \"Sevk Yeri\", "
            "\"Arac Tipi\", \"Irsaliye No\", \"Giris Tarihi\", \"Giris Saati\", \"Cikis Tarihi\", "
            "\"Cikis Saati\", \"Giris Tartisi\", \"Cikis Tartisi\", \"Net\", \"Ucret\", "
            "\"Operator\" FROM \"SrgDetayliYed\" ORDER BY \"_id\"");
        lxw_row_t row = 1;
        while (q.next()) {
            for (int c = 0; c < 17; ++c) {
                const QVariant v = q.value(c);
                // Null values are skipped, so those cells stay empty.
                if (v.isNull()) continue;
                if (kinds[c] == 'n') {
                    worksheet_write_number(sheet, row, c, v.toDouble(), nullptr);
                } else if (kinds[c] == 'd') {
                    lxw_datetime d{};
                    // Only the year, month and day are read from the leading "yyyy-MM-dd" text,
                    // for example "2020-06-15 00:00:00" gives 2020, 6, 15. The time fields stay
                    // zero.
                    std::sscanf(v.toString().toLatin1().constData(), "%d-%d-%d", &d.year, &d.month,
                                &d.day);
                    worksheet_write_datetime(sheet, row, c, &d, date);
                } else {
                    worksheet_write_string(sheet, row, c, v.toString().toUtf8().constData(),
                                           nullptr);
                }
            }
            ++row;
        }
        // Closing writes out the file and frees the workbook, so the file's completion is part of
        // the timed pass.
        workbook_close(book);
    }
}

// Each of the eight cases is a separate benchmark, run for at least one second each.
BENCHMARK(Report)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RawSql)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(MonthPreview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

// The offscreen platform must be set before QApplication is constructed.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --root is read before setUp, which copies from it. benchmark::Initialize then takes its own
    // options and leaves --root alone.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--root") == 0) sourceRoot = QString::fromLocal8Bit(argv[i + 1]);
    setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The connection is closed before the temporary folder holding its database is removed.
    working.reset();
    copy.reset();
    return 0;
}
