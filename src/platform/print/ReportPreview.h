#pragma once

#include "platform/report/ReportEngine.h"

#include <QDialog>

class QPrintPreviewWidget;
class QLabel;

namespace report {

// The modal preview of a prepared report: page through it, zoom, print on a chosen printer,
// and export it as PDF (opened in the viewer right after) or HTML.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PreparedReport report, QWidget* parent = nullptr);

    // Shows `report` modally.
    static void showModal(const PreparedReport& report, QWidget* parent = nullptr);
    // Prepares `layout` over `data` and shows it: a built-in report in one call.
    static void showReport(const ReportTemplate& layout, const ReportData& data,
                           QWidget* parent = nullptr);

    const PreparedReport& report() const { return prepared; }
    int pageCount() const;

public slots:
    void printReport();
    void exportPdfFile();
    void exportHtmlFile();

private:
    void updatePageLabel();

    PreparedReport prepared;
    QPrintPreviewWidget* view = nullptr;
    QLabel* pageLabel = nullptr;
};

} // namespace report
