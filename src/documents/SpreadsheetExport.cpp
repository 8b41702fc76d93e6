#include "SpreadsheetExport.h"

#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>
#include <xlsxwriter.h>

#include <array>
#include <memory>

namespace documents {
namespace {
// Column A to Q: the field read for each, under each of the names the weighing queries use.
const std::array<QStringList, 17> kColumnFields = {QStringList{"Fis No"},
                                                   {"Plaka"},
                                                   {"Firma Adi", "Firma Adı"},
                                                   {"Mamul Adi", "Mamul Adı"},
                                                   {"Sofor"},
                                                   {"Sevk Yeri"},
                                                   {"Arac Tipi"},
                                                   {"Irsaliye No"},
                                                   {"Giris Tarihi", "Giriş Tarihi"},
                                                   {"Giris Saati"},
                                                   {"Cikis Tarihi", "ÇıkışTarihi"},
                                                   {"Cikis Saati"},
                                                   {"Giris Tartisi", "Giriş Tartısı"},
                                                   {"Cikis Tartisi", "Çıkış Tartısı"},
                                                   {"Net"},
                                                   {"Ucret"},
                                                   {"Operator"}};

constexpr int kNarrow = 11;
constexpr int kWide = 30; // company and product names
// A progress dialog for lists longer than this; shorter ones are written in a blink.
constexpr int kProgressFrom = 5000;
constexpr int kProgressStep = 500;

struct Column {
    int index = -1; // in the source's fields; -1: the source has no such field
    FieldType type = FieldType::Text;
};

QList<Column> columnsOf(const SourceDef& def) {
    QList<Column> columns;
    for (const QStringList& names : kColumnFields) {
        Column column;
        for (const QString& name : names)
            if (const int i = def.indexOf(name); i >= 0) {
                column = {i, def.fields[i].type};
                break;
            }
        columns << column;
    }
    return columns;
}

struct WorkbookCloser {
    void operator()(lxw_workbook* book) const { workbook_close(book); }
};

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        throw PlatformError(
            QStringLiteral("%1 yazılamadı: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error))));
}

lxw_datetime excelDate(const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
}

void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Column& column,
               const QVariant& value, lxw_format* dateFormat) {
    if (!value.isValid() || value.isNull()) return;
    switch (column.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Float:
    case FieldType::Money: // an exact decimal text
        worksheet_write_number(sheet, row, col, value.toDouble(), nullptr);
        return;
    case FieldType::DateTime: {
        const QDateTime at = value.toDateTime();
        if (!at.isValid()) return;
        lxw_datetime when = excelDate(at);
        worksheet_write_datetime(sheet, row, col, &when, dateFormat);
        return;
    }
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    const QByteArray text = value.toString().toUtf8();
    if (!text.isEmpty()) worksheet_write_string(sheet, row, col, text.constData(), nullptr);
}
} // namespace

QStringList spreadsheetHeadings(const QString& driver, const QString& destination,
                                const QString& vehicleType) {
    return {QStringLiteral("FİŞ NO"),
            QStringLiteral("PLAKA"),
            QStringLiteral("FİRMA ADI"),
            QStringLiteral("MALZEME ADI"),
            driver,
            destination,
            vehicleType,
            QStringLiteral("İRSALİYE NO"),
            QStringLiteral("GİRİŞ TARİHİ"),
            QStringLiteral("GİRİŞ SAATİ"),
            QStringLiteral("ÇIKIŞ TARİHİ"),
            QStringLiteral("ÇIKIŞ SAATİ"),
            QStringLiteral("1. TARTI"),
            QStringLiteral("2. TARTI"),
            QStringLiteral("NET"),
            QStringLiteral("ÜCRET"),
            QStringLiteral("OPERATÖR")};
}

bool writeWeighingWorkbook(Dataset& source, const QStringList& headings, const QString& path,
                           const ExportProgress& progress) {
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    const QList<Column> columns = columnsOf(source.definition());
    bool finished = false;
    {
        // Rows go straight to the file as they are written: memory stays flat over a
        // million rows.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const QByteArray file = QFile::encodeName(partial);
        std::unique_ptr<lxw_workbook, WorkbookCloser> book(
            workbook_new_opt(file.constData(), &options));
        if (!book) check(LXW_ERROR_CREATING_TMPFILE, path);
        lxw_worksheet* sheet = workbook_add_worksheet(book.get(), nullptr);
        lxw_format* dateFormat = workbook_add_format(book.get());
        format_set_num_format(dateFormat, "dd.mm.yyyy");

        // A to Q at 11, then C and D at 30; written as three ranges, since a spreadsheet
        // program repairs a file whose column ranges overlap.
        worksheet_set_column(sheet, 0, 1, kNarrow, nullptr);
        worksheet_set_column(sheet, 2, 3, kWide, nullptr);
        worksheet_set_column(sheet, 4, 16, kNarrow, nullptr);
        for (int col = 0; col < headings.size() && col < 17; ++col)
            if (!headings[col].isEmpty())
                worksheet_write_string(sheet, 0, lxw_col_t(col), headings[col].toUtf8().constData(),
                                       nullptr);

        lxw_row_t row = 1;
        Dataset::Reader rows = source.reader();
        finished = true;
        while (rows.next()) {
            for (int col = 0; col < columns.size(); ++col)
                if (columns[col].index >= 0)
                    writeCell(sheet, row, lxw_col_t(col), columns[col],
                              rows.values().value(columns[col].index), dateFormat);
            const int written = int(row);
            ++row;
            if (progress && written % kProgressStep == 0 && !progress(written)) {
                finished = false;
                break;
            }
        }
        check(workbook_close(book.release()), path);
    }
    if (!finished) {
        QFile::remove(partial);
        return false;
    }
    // A file of that name is someone's work: it is never replaced (rename does not).
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw PlatformError(QStringLiteral("%1 yazılamadı: bu adda bir dosya var.")
                                .arg(QDir::toNativeSeparators(path)));
    }
    return true;
}

QString newExportPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    QDir().mkpath(folder);
    const QString stem =
        QStringLiteral("Kantar %1").arg(Clock::now().toString("yyyy-MM-dd HH.mm.ss"));
    // Two exports in one second (or a file the user named so) get a number of their own.
    QString path = QDir(folder).filePath(stem + QStringLiteral(".xlsx"));
    for (int n = 2; QFile::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1 (%2).xlsx").arg(stem).arg(n));
    return path;
}

void exportToSpreadsheet(Dataset& source, QWidget* parent) {
    // The headings are read now: the site may have renamed the columns since start-up.
    Dataset& captions = TDM::instance().dataset(Ds::TartiEkran2);
    captions.refresh();
    const QStringList headings = spreadsheetHeadings(captions.text(QStringLiteral("SoforB")),
                                                     captions.text(QStringLiteral("SevkYeriB")),
                                                     captions.text(QStringLiteral("AracTipiB")));
    const QString path = newExportPath();
    // A long list shows how far it got and can be cancelled. The rows are not counted first:
    // that would read the whole selection once more before writing it.
    QProgressDialog dialog(QStringLiteral("Excel'e aktarılıyor..."), QStringLiteral("İptal"), 0, 0,
                           parent);
    dialog.setObjectName(QStringLiteral("ExportProgress"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.reset(); // hidden until the list turns out long
    const bool written = writeWeighingWorkbook(source, headings, path, [&](int done) {
        if (done < kProgressFrom) return true;
        if (!dialog.isVisible()) dialog.show();
        dialog.setLabelText(QStringLiteral("Excel'e aktarılıyor: %1 tartım").arg(done));
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    });
    dialog.hide();
    if (!written) return;
    // The operator is told where the workbook is, and whether it was opened: a desk without a
    // spreadsheet program still has the file.
    QString done =
        QStringLiteral("Aktarma İşlemi Başarıyla Tamamlandı!!!\n") + QDir::toNativeSeparators(path);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        done += QStringLiteral("\nDosyayı açacak bir program bulunamadı; dosyayı bu yerden "
                               "açabilirsiniz.");
    Messages::info(done, parent);
}

} // namespace documents
