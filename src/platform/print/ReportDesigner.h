#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;

namespace report {

class DesignerCanvas;

// The report designer: the template's bands and text objects on a canvas, a property panel
// for the selected object (text, field, position, size, font, alignment, format), its band
// and the page, a preview over live data, and saving back to the template file. Positions
// are nudged with the arrow keys (one column or line, or 1 mm; Ctrl: 0.1 mm; Shift resizes).
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // Loads `templatePath` (a missing file gives an empty report). Throws PlatformError when
    // the file is there but is not a template.
    ReportDesigner(const QString& templatePath, const ReportData& previewData,
                   QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // Opens the designer modally on the template; true when it was saved.
    static bool open(const QString& templatePath, const ReportData& previewData,
                     QWidget* parent = nullptr);

    ReportTemplate& layout() { return tmpl; }
    const QString& path() const { return file; }
    bool isModified() const { return modified; }
    bool wasSaved() const { return saved; }

    void selectObject(int band, int index);
    int selectedBand() const;
    int selectedObject() const; // -1 when none
    DesignerCanvas* canvas() const { return view; }

public slots:
    // One step in page units: a column/line, or 1 mm (0.1 mm with `fine`).
    void nudgeSelected(int dx, int dy, bool resize = false, bool fine = false);
    void addTextObject();
    void addFieldObject();
    void deleteSelected();
    void addBand();
    void deleteBand();
    void showPreview();
    bool save();
    // Closing: unsaved changes are offered for saving first.
    void reject() override;

private:
    QWidget* buildObjectPanel();
    QWidget* buildBandPanel();
    QWidget* buildPagePanel();
    void loadPanels();
    void applyObjectPanel();
    void applyBandPanel();
    void applyPagePanel();
    void markModified();
    void rebuildKeepingSelection();
    TextObject* current();

    QString file;
    const ReportData& data;
    ReportTemplate tmpl;
    DesignerCanvas* view = nullptr;
    bool modified = false;
    bool saved = false;
    bool loading = false;

    QGroupBox* objectBox = nullptr;
    QLineEdit* editText = nullptr;
    QComboBox* comboField = nullptr;
    QDoubleSpinBox* spinX = nullptr;
    QDoubleSpinBox* spinY = nullptr;
    QDoubleSpinBox* spinWidth = nullptr;
    QDoubleSpinBox* spinHeight = nullptr;
    QComboBox* comboFont = nullptr;
    QDoubleSpinBox* spinFontSize = nullptr;
    QCheckBox* checkBold = nullptr;
    QCheckBox* checkItalic = nullptr;
    QCheckBox* checkUnderline = nullptr;
    QComboBox* comboAlign = nullptr;
    QComboBox* comboFormat = nullptr;
    QLineEdit* editFrame = nullptr;

    QGroupBox* bandBox = nullptr;
    QComboBox* comboBandKind = nullptr;
    QDoubleSpinBox* spinBandHeight = nullptr;
    QComboBox* comboDataset = nullptr;
    QLineEdit* editCondition = nullptr;
    QCheckBox* checkNewPage = nullptr;

    QDoubleSpinBox* spinPage[6] = {}; // width, height, left, top, right, bottom
    QLineEdit* editPrinter = nullptr;
    QCheckBox* checkPrintDialog = nullptr;
};

} // namespace report
