/*
 * Exercises the report designer on the carried ticket and waybill templates, and on a missing file
 * that opens as an empty report. Objects are moved with arrow keys, spin boxes and dragging, and
 * text and font are edited, then the result is saved. Checks read the saved template back, or
 * print a ticket through it to PDF and locate words on the character grid. Each test builds its
 * own PrintFixture, whose fresh temporary root installs the templates again, so a template saved
 * by one test is not seen by the next.
 */
#include "Availability.h"
#include "PrintFixture.h"
#include "platform/print/DesignerCanvas.h"
#include "platform/print/ReportDesigner.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/Messages.h"

#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QtTest>

using report::ReportDesigner;

namespace {
// The band and index of the object named `name`.
QPair<int, int> findObject(const report::ReportTemplate& t, const QString& name) {
    // Bands are scanned in order and the first object with the name wins; {-1, -1} means no object
    // has it.
    for (int b = 0; b < t.bands.size(); ++b)
        for (int i = 0; i < t.bands[b].objects.size(); ++i)
            if (t.bands[b].objects[i].name == name) return {b, i};
    return {-1, -1};
}

// Only object items are counted, not bands or other scene items, so the result can be compared
// with the template's object count.
int objectItems(ReportDesigner& d) {
    int n = 0;
    for (QGraphicsItem* item : d.canvas()->scene()->items())
        if (dynamic_cast<report::DesignObjectItem*>(item)) ++n;
    return n;
}
} // namespace

class DesignerTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::script(); }
    void opensOnEachTemplate_data();
    void opensOnEachTemplate();
    void fieldNudgedWithArrowsPrintsInItsNewPlace();
    void waybillFieldPlacedByNumberAndFineStep();
    void draggingSnapsToTheCharacterGrid();
    void closingAsksAboutUnsavedChanges();
    void editedTextAndFontAreSaved();
    void previewPagesThroughTheReport();
};

void DesignerTest::opensOnEachTemplate_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("objects");
    QTest::newRow("ticket") << QString(documents::kTicketTemplate) << 52;
    QTest::newRow("waybill") << QString(documents::kWaybillTemplate) << 54;
    // A missing file is not an error: the designer opens an empty report with no objects.
    QTest::newRow("missing file: empty report") << QString("yok.fr3") << 0;
}

void DesignerTest::opensOnEachTemplate() {
    QFETCH(QString, file);
    QFETCH(int, objects);
    PrintFixture f;
    const QString path = QDir(DataRoot::reportDir()).filePath(file);
    ReportDesigner designer(path, documents::ticketReportData(*f.fisBaslik, *f.fisBilgileri));
    int inTemplate = 0;
    for (const report::Band& b : designer.layout().bands)
        inTemplate += b.objects.size();
    QCOMPARE(inTemplate, objects);
    QCOMPARE(objectItems(designer), objects);
    QVERIFY(designer.windowTitle().contains(file));
    // An empty report takes a first text object (and its band) from the toolbar.
    if (objects == 0) {
        // Adding to an empty report also creates a band, which is why the saved file has exactly
        // one.
        designer.addTextObject();
        QCOMPARE(objectItems(designer), 1);
        QVERIFY(designer.save());
        QCOMPARE(report::ReportTemplate::load(path).bands.size(), 1);
    }
}

void DesignerTest::fieldNudgedWithArrowsPrintsInItsNewPlace() {
    PrintFixture f;
    const QString path = documents::ticketTemplatePath();
    {
        ReportDesigner designer(path, documents::ticketReportData(*f.fisBaslik, *f.fisBilgileri));
        const auto [band, index] = findObject(designer.layout(), "Plaka");
        designer.selectObject(band, index);
        QCOMPARE(designer.selectedObject(), index);
        for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(designer.canvas(), Qt::Key(key));
        const report::TextObject& o = designer.layout().bands[band].objects[index];
        QCOMPARE(o.x, 15.0);
        QCOMPARE(o.y, 7.0);
        QCOMPARE(designer.findChild<QDoubleSpinBox*>("SpinX")->value(), 15.0);
        QVERIFY(designer.isModified());
        QVERIFY(designer.save());
    }
    report::PdfFolderPrintBackend backend(f.root.filePath("out"));
    Messages::script({QMessageBox::No});
    documents::TicketPrinting(f.tables(), backend, DataRoot::reportDir())
        .run(f.completedWeighing(), documents::Printers::Named);
    // The first written PDF is read; no words at all means pdftotext is unavailable, and the test
    // is skipped.
    const QList<PdfWord> words = pdfWords(backend.written().value(0));
    TARTI_REQUIRE(!words.isEmpty(), "pdftotext is not installed");
    const GridPlace plate = ticketPlace(words, "41KL987");
    QCOMPARE(plate.line, 7);
    QCOMPARE(plate.column, 15);
    QCOMPARE(ticketPlace(words, "HASAN").column, 13); // its neighbour stays
}

void DesignerTest::waybillFieldPlacedByNumberAndFineStep() {
    PrintFixture f;
    const QString path = documents::waybillTemplatePath();
    {
        ReportDesigner designer(path, documents::ticketReportData(*f.fisBaslik, *f.fisBilgileri));
        const auto [band, index] = findObject(designer.layout(), "FisNo");
        designer.selectObject(band, index);
        // Typing 120 places the field by number; the Ctrl+Right that follows adds the fine step,
        // giving the saved x of 120.1. The plain Up gives the saved y of 19.
        designer.findChild<QDoubleSpinBox*>("SpinX")->setValue(120);
        QTest::keyClick(designer.canvas(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(designer.canvas(), Qt::Key_Up);
        QTest::keyClick(designer.canvas(), Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(designer.save());
    }
    const report::ReportTemplate saved = report::ReportTemplate::load(path);
    const auto [band, index] = findObject(saved, "FisNo");
    const report::TextObject& o = saved.bands[band].objects[index];
    QCOMPARE(o.x, 120.1);
    QCOMPARE(o.y, 19.0);
    QCOMPARE(o.width, 26.0);
    QVERIFY(o.bold);
}

void DesignerTest::draggingSnapsToTheCharacterGrid() {
    PrintFixture f;
    ReportDesigner designer(documents::ticketTemplatePath(),
                            documents::ticketReportData(*f.fisBaslik, *f.fisBilgileri));
    const auto [band, index] = findObject(designer.layout(), "Net");
    designer.selectObject(band, index);
    report::DesignObjectItem* item = designer.canvas()->selectedObject();
    QVERIFY(item);
    // One column and one line of the character grid in scene units: 2.54 mm and 25.4/6 mm times
    // the design scale.
    const double column = 2.54 * report::kDesignScale;
    const double line = 25.4 / 6 * report::kDesignScale;
    // Dropped a little off the grid, 3 columns right and 2 lines down.
    item->setPos(item->pos() + QPointF(3.3 * column, 1.8 * line));
    const report::TextObject& o = designer.layout().bands[band].objects[index];
    QCOMPARE(o.x, 50.0);
    QCOMPARE(o.y, 12.0);
}

void DesignerTest::closingAsksAboutUnsavedChanges() {
    PrintFixture f;
    const QString path = documents::ticketTemplatePath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ReportDesigner designer(path, documents::ticketReportData(*f.fisBaslik, *f.fisBilgileri));
    designer.selectObject(0, 0);
    // One nudge is enough to mark the template modified, so closing must ask.
    designer.nudgeSelected(1, 0);
    Messages::script({QMessageBox::No});
    designer.reject();
    QCOMPARE(Messages::shown().size(), 1);
    QCOMPARE(Messages::shown()[0].text, QString("Şablondaki değişiklikler kaydedilsin mi?"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Answering No leaves the file on disk byte for byte as it was.
    QCOMPARE(file.readAll(), before);
}

void DesignerTest::editedTextAndFontAreSaved() {
    PrintFixture f;
    const QString path = documents::waybillTemplatePath();
    {
        ReportDesigner designer(path, documents::ticketReportData(*f.fisBaslik, *f.fisBilgileri));
        const auto [band, index] = findObject(designer.layout(), "Plaka");
        designer.selectObject(band, index);
        auto* text = designer.findChild<QLineEdit*>("EditText");
        text->setText("[frxDBDatasetFisBilgileri.\"Plaka\"] / [frxDBDatasetFisBilgileri.\"GC\"]");
        // The text field commits on editingFinished, so the signal is emitted after setText.
        emit text->editingFinished();
        designer.findChild<QDoubleSpinBox*>("SpinFontSize")->setValue(14);
        QVERIFY(designer.save());
    }
    const report::ReportTemplate saved = report::ReportTemplate::load(path);
    const auto [band, index] = findObject(saved, "Plaka");
    QCOMPARE(saved.bands[band].objects[index].fontSize, 14.0);
    QVERIFY(saved.bands[band].objects[index].text.endsWith("\"GC\"]"));
}

void DesignerTest::previewPagesThroughTheReport() {
    // A preview needs no fixture: three empty pages are enough to check the page count and title.
    report::PreparedReport r;
    r.title = "Deneme";
    r.pages.resize(3);
    report::ReportPreview preview(r);
    auto* pages = preview.findChild<QPrintPreviewWidget*>("PreviewPages");
    QVERIFY(pages);
    QCOMPARE(pages->pageCount(), 3);
    QVERIFY(preview.windowTitle().contains("Deneme"));
}

QTEST_MAIN(DesignerTest)
#include "tst_designer.moc"
