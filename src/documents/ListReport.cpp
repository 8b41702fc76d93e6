#include "ListReport.h"

#include "ReportLayouts.h"
#include "platform/Dataset.h"
#include "platform/print/ReportPreview.h"
#include "platform/report/ReportData.h"

#include <memory>

namespace documents {
void showListReport(Dataset& list, const QString& reportObject, const QString& reportDataset,
                    QWidget* parent) {
    // A card or record being entered stays pending: the report reads the stored rows itself.
    if (list.state() == Dataset::State::Browse) list.refresh();
    Dataset rows(list.connection(), list.definition());
    rows.open();
    report::ReportData data;
    data.add(reportDataset, std::make_shared<report::DatasetSource>(rows));
    report::ReportPreview::showReport(builtInLayout(reportObject), data, parent);
}
} // namespace documents
