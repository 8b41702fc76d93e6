/*
 * Maps each report Kind to a Request held in one static table built on first use: the report
 * object name, its template files, and pairs of data set name and query name. request finds a
 * Kind's entry, and templatePath picks the normal or over-midnight file from the filter row.
 * reopenedData closes and reopens each query into a ReportData, and layout loads the template or
 * takes a built-in layout. prepared combines the two.
 */
#include "ReportRequests.h"

#include "ReportFilterRow.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "documents/ReportLayouts.h"
#include "platform/DataRoot.h"

#include <QFileInfo>
#include <memory>

namespace ReportRequests {
namespace {
const QString kFilter = QStringLiteral("frxDBDatasetSorgu");

QList<std::pair<QString, QString>> detailedSets() {
    // Both detailed reports bind the plain and the over-midnight query, and the template chosen
    // decides which one its layout reads.
    return {{QStringLiteral("frxDBDatasetDr"), QStringLiteral("SrgDetayliYed")},
            {QStringLiteral("frxDBDatasetYedSaatOr"), QStringLiteral("SrgDetayliYedSaatOr")}};
}

QList<std::pair<QString, QString>> withFilter(const QString& name, const QString& query) {
    // Each non-detailed report also gets the filter row under kFilter, so its layout can read the
    // filters in use.
    return {{name, query}, {kFilter, Ds::IstasyonSorgu}};
}

const QList<Request>& all() {
    // Entries without a template file get their layout from documents::builtInLayout by
    // reportObject.
    static const QList<Request> list = {
        {Kind::Detailed1, QStringLiteral("frxReportDetayli"),
         QStringLiteral("FrmRprDetayliYed.fr3"), QStringLiteral("FrmRprDetayliYedSaatOr.fr3"),
         detailedSets()},
        {Kind::Detailed2, QStringLiteral("frxReportDetayli2"),
         QStringLiteral("FrmRprDetayliYed2.fr3"), QStringLiteral("FrmRprDetayliYedSaatOr2.fr3"),
         detailedSets()},
        {Kind::Daily,
         QStringLiteral("frxReportGunluk"),
         QStringLiteral("FrmRprGunluk.fr3"),
         {},
         withFilter(QStringLiteral("frxDBDatasetGunluk"), QStringLiteral("SrgGunluk"))},
        {Kind::Monthly,
         QStringLiteral("frxReportAylik"),
         QStringLiteral("FrmRprAylik.fr3"),
         {},
         withFilter(QStringLiteral("frxDBDatasetRprAylik"), QStringLiteral("SrgAylik"))},
        {Kind::ByProduct1,
         QStringLiteral("frxReportMAyBaz1"),
         {},
         {},
         withFilter(QStringLiteral("frxDBDatasetMAyBaz1"), QStringLiteral("SrgAylik Mamul Baz"))},
        {Kind::ByProduct2,
         QStringLiteral("frxReportMAyBaz2"),
         {},
         {},
         withFilter(QStringLiteral("frxDBDatasetMAyBaz2"), QStringLiteral("SrgAylikMamulBaz2"))},
        {Kind::ByCompany1,
         QStringLiteral("frxReportFAyBaz1"),
         {},
         {},
         withFilter(QStringLiteral("frxDBDatasetFBaz1"), QStringLiteral("SrgAylik Firma Baz"))},
        {Kind::ByCompany2,
         QStringLiteral("frxReportFAyBaz2"),
         {},
         {},
         withFilter(QStringLiteral("frxDBDatasetFBaz2"), QStringLiteral("SrgAylik Firma Baz2"))},
    };
    return list;
}
} // namespace

const Request& request(Kind kind) {
    for (const Request& r : all())
        if (r.kind == kind) return r;
    // Each of the eight Kind values has an entry above; the first entry answers anything else.
    return all().first();
}

QString templatePath(TDM& dm, Kind kind) {
    const Request& r = request(kind);
    if (r.templateFile.isEmpty()) return {};
    // Only the detailed reports have an over-midnight file, so only they read the filter row here.
    const bool night = !r.overMidnightTemplateFile.isEmpty() && ReportFilterRow::overMidnight(dm);
    return DataRoot::reportDir() + QLatin1Char('/') +
           (night ? r.overMidnightTemplateFile : r.templateFile);
}

report::ReportData reopenedData(TDM& dm, Kind kind) {
    report::ReportData data;
    for (const auto& [name, query] : request(kind).datasets) {
        Dataset& rows = dm.dataset(query);
        // Closing drops rows read under the previous filter, so the query is read again against
        // the row just written.
        rows.close();
        // The filter row is read at its row; a grouped query is read whole when it opens. The
        // rows of a list are read once, in one statement, as the report walks them: opening
        // the query as well would read the selection a second time.
        if (query == Ds::IstasyonSorgu) {
            rows.open();
            data.add(name, std::make_shared<report::DatasetSource>(rows));
        } else {
            if (rows.definition().aggregate()) rows.open();
            data.add(name, std::make_shared<report::DatasetStream>(rows));
        }
    }
    return data;
}

report::ReportTemplate layout(TDM& dm, Kind kind) {
    const Request& r = request(kind);
    // The built-in layout is chosen by report object name alone, without looking at any file.
    if (r.templateFile.isEmpty()) return documents::builtInLayout(r.reportObject);
    // Loading empties the report object first: a template that is not there leaves it empty.
    const QString path = templatePath(dm, kind);
    // A missing file gives a default ReportTemplate instead of an error.
    if (!QFileInfo::exists(path)) return {};
    return report::ReportTemplate::load(path);
}

report::PreparedReport prepared(TDM& dm, Kind kind) {
    // The data is read before the layout is loaded, and both read the filter row the caller has
    // just written.
    const report::ReportData data = reopenedData(dm, kind);
    return report::prepare(layout(dm, kind), data);
}

} // namespace ReportRequests
