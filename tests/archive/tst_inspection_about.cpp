// The inspection screen (a double click on the main screen's free area) and the about box.
#include "ProgramFixture.h"

#include "data/WeighingSchema.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/widgets/DBGrid.h"
#include "settings/TFormHakkinda.h"
#include "settings/TFormKontrol.h"

#include <QLabel>
#include <QPushButton>

namespace {
void withWeighings(WeighingRoot& r) {
    r.addWeighing(1, 1, "34 A 1", "1");
    r.addWeighing(2, 2, "34 A 2", "2");
    r.addWeighing(3, 3, "34 A 3", "2");
    r.addWeighing(4, 4, "34 A 4", "t");
}

void withCorrectionLog(WeighingRoot& r) {
    withWeighings(r);
    r.exec("INSERT INTO \"DuzeltmeKaydi\" (\"KayitNo\", \"Zaman\", \"Operator\", \"Alan\", "
           "\"Eski\", \"Yeni\") VALUES (2, '2026-12-13 09:00:00', 'AYŞE', 'Plaka', '34 A 2', "
           "'34 A 22')");
}

TFormKontrol* openInspection(ProgramFixture& s) {
    auto* screen = ScreenRegistry::find<TFormKontrol>();
    // A double click on an empty spot of the main screen (between the first weight display
    // and the maker's panel).
    QWidget* client = s.form->centralWidget();
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(442, 50));
    ProgramFixture::settle();
    return screen;
}

DBGrid* grid(QWidget* screen, const char* name) {
    auto* found = screen->findChild<DBGrid*>(QLatin1String(name));
    if (!found) qFatal("no grid %s", name);
    return found;
}
} // namespace

class InspectionAboutTest : public QObject {
    Q_OBJECT
private slots:
    // Three grids, every field of their source as a column, beside the main screen, which
    // stays usable; no correction log in a database without one.
    void inspectionShowsTheLists() {
        ProgramFixture s([](WeighingRoot& r) {
            withWeighings(r);
            r.exec("DROP TABLE \"DuzeltmeKaydi\""); // as a database from before the log
        });
        TFormKontrol* screen = openInspection(s);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->windowTitle(), QStringLiteral("FormKontrol"));
        QVERIFY(s.form->isEnabled());
        QVERIFY(screen->frameGeometry().left() > s.form->frameGeometry().left());

        const std::tuple<const char*, const char*, int> expected[] = {
            {"DBGrid1", "SrgTarti1", 1},
            {"DBGrid2", "SrgTarti2", 2},
            {"DBGrid3", "SrgGenelYed", 2}};
        for (const auto& [name, source, rows] : expected) {
            DatasetModel& model = grid(screen, name)->gridModel();
            QCOMPARE(model.columnCount(), int(WeighingSchema::find(source).fields.size()));
            QCOMPARE(model.rowCount(), rows);
        }
        QCOMPARE(grid(screen, "DBGrid2")
                     ->gridModel()
                     .headerData(17, Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("Cikis Saati"));
        QVERIFY(grid(screen, "DBGridDuzeltme")->isHidden());

        // A first weighing stored meanwhile shows at once.
        s.root.addWeighing(5, 5, "34 A 5", "1");
        s.dm().dataset("SrgTarti1").refresh();
        QCOMPARE(grid(screen, "DBGrid1")->gridModel().rowCount(), 2);
        // Browsing here does not move the record the weighing screens work on.
        Dataset& open = s.dm().dataset("SrgTarti1");
        const qint64 current = open.integer("KayitNo");
        DBGrid* openGrid = grid(screen, "DBGrid1");
        QTest::mouseClick(openGrid->viewport(), Qt::LeftButton, {},
                          openGrid->visualRect(openGrid->model()->index(1, 0)).center());
        QCOMPARE(open.integer("KayitNo"), current);
    }

    void inspectionShowsCorrectionLogReadOnly() {
        ProgramFixture s(withCorrectionLog);
        TFormKontrol* screen = openInspection(s);
        DBGrid* log = grid(screen, "DBGridDuzeltme");
        QVERIFY(!log->isHidden());
        QCOMPARE(log->gridModel().rowCount(), 1);
        QCOMPARE(log->gridModel().index(0, 5).data().toString(), QStringLiteral("34 A 22"));
        QCOMPARE(log->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void aboutBoxEnablesMainScreenWhenClosed() {
        ProgramFixture s;
        auto* about = ScreenRegistry::find<TFormHakkinda>();
        QCOMPARE(about->windowTitle(), QStringLiteral("Program Hakkında"));
        s.form->openScreen<TFormHakkinda>();
        QVERIFY(!s.form->isEnabled());
        QTest::mouseClick(about->findChild<QPushButton*>("BitBtnTamam"), Qt::LeftButton);
        ProgramFixture::settle();
        QVERIFY(!about->isVisible());
        QVERIFY(s.form->isEnabled());
    }
};

QTEST_MAIN(InspectionAboutTest)
#include "tst_inspection_about.moc"
