// The data-aware widgets over a real SQLite working database.
#include "TestDatabase.h"
#include "data/DataRootSetup.h"
#include "data/WeighingSchema.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupEdit.h"
#include "platform/widgets/DBNavigator.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

// Each slot gets a new SQLite working database in init. cleanup resets `conn` before `db`, so the
// connection goes before the database it was opened from.
class WidgetsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;

    // The helper adds n weighings and returns an open dataset over SrgGenelYed. Widgets bind the
    // raw pointer, so each slot declares the dataset before the widget, and the widget is
    // destroyed first.
    std::unique_ptr<Dataset> weighings(int n) {
        addWeighings(*conn, "SrgGenelYed", n);
        auto records = std::make_unique<Dataset>(*conn, WeighingSchema::find("SrgGenelYed"));
        records->open();
        return records;
    }

private slots:
    void init() {
        db = std::make_unique<TestDatabase>(TestDatabase::Engine::SQLite);
        conn = db->openWorking();
    }
    void cleanup() {
        conn.reset();
        db.reset();
    }

    void gridFetchesRowsOnDemandAndFollowsTheCursor() {
        auto records = weighings(1000);
        DBGrid grid;
        // Each column is given as field, title, width and an optional background colour. The model
        // starts with one page of kPage rows out of 1000.
        grid.bind(records.get(), {{"KayitNo", "No", 60}, {"Plaka", "Plaka", 90, Qt::yellow}});
        QCOMPARE(grid.model()->rowCount(), DatasetModel::kPage);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal), QVariant("Plaka"));
        QCOMPARE(grid.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(Qt::yellow));

        // After last() the model holds all 1000 rows, and the selection is on index 999. Clicking
        // index 2 moves the dataset cursor to KayitNo 3.
        records->last(); // the grid reads on until the current row is there
        QCOMPARE(grid.model()->rowCount(), 1000);
        QCOMPARE(grid.selectionModel()->selectedRows().value(0).row(), 999);

        const QModelIndex third = grid.model()->index(2, 1);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(third).center());
        QCOMPARE(records->integer("KayitNo"), 3);
    }

    // A row far down a long list is shown without reading every row above it; the rows above
    // come as the grid scrolls up to them.
    void gridShowsARowFarDownAndReadsUpwards() {
        // There are 60 pages of rows. After locate, the row total-10 is selected and shown while
        // fewer than `total` rows are loaded.
        const int total = 60 * DatasetModel::kPage;
        auto records = weighings(total);
        DBGrid grid;
        grid.bind(records.get(), {{"KayitNo", "No", 60}, {"Plaka", "Plaka", 90}});
        // The grid is sized and shown so its vertical scroll bar has a range to move through.
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(records->locate("KayitNo", total - 10));
        DatasetModel& rows = grid.gridModel();
        QVERIFY(rows.rowCount() < total);
        const int selected = grid.selectionModel()->selectedRows().value(0).row();
        QCOMPARE(rows.rowAt(selected).id, records->currentRow()->id);
        QCOMPARE(rows.index(selected, 0).data().toInt(), total - 10);

        QScrollBar* bar = grid.verticalScrollBar();
        // Each pass jumps to the bottom and then the top, which reads earlier rows. The pass count
        // is capped at `total`, so the loop ends even if canFetchBefore stays true.
        for (int pages = 0; rows.canFetchBefore() && pages < total; ++pages) {
            bar->setValue(bar->maximum());
            bar->setValue(bar->minimum());
        }
        QCOMPARE(rows.rowCount(), total);
        QCOMPARE(rows.index(0, 0).data().toInt(), 1);
        QCOMPARE(rows.rowAt(grid.selectionModel()->selectedRows().value(0).row()).id,
                 records->currentRow()->id);
    }

    void editTypesIntoTheCurrentRow() {
        auto records = weighings(2);
        DBEdit edit;
        edit.bind(records.get(), "Plaka");
        edit.setUpperCase(true);
        QCOMPARE(edit.text(), "P1");
        // Typing "34 isc" with upper case on puts the dataset into Edit and stores "34 İSC", with
        // i becoming İ. After post() and next(), the edit shows the new row's plate, "P2".
        QCOMPARE(edit.maxLength(), 10);
        edit.clear();
        QTest::keyClicks(&edit, "34 isc");
        QCOMPARE(records->state(), Dataset::State::Edit);
        QCOMPARE(records->text("Plaka"), "34 İSC");
        records->post();
        records->next();
        QCOMPARE(edit.text(), "P2");
    }

    // A plate holds capitals without control characters however the text arrives: typed or
    // pasted into an edit, or written by anything else (an accessibility tool setting the
    // text, a scanner's escape sequences) through the dataset below the widgets.
    void capitalsWhateverTheInputPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        QTest::newRow("typed") << "type"
                               << "34 isc"
                               << "34 İSC";
        QTest::newRow("pasted line break and tab") << "paste"
                                                   << "34ab\n1\t23"
                                                   << "34AB123";
        QTest::newRow("set from outside") << "write"
                                          << "34ab123"
                                          << "34AB123";
        QTest::newRow("scanner escape sequence") << "write"
                                                 << "\x1b[A34ıi\x1b\r"
                                                 << "34Iİ";
    }
    void capitalsWhateverTheInputPath() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        auto records = weighings(1);
        // The write path calls setValue with no widget involved, so the dataset itself applies the
        // capitals rule.
        if (path == "write") {
            records->edit();
            records->setValue("Plaka", text);
            QTEST(records->text("Plaka"), "held");
            return;
        }
        DBEdit edit;
        edit.bind(records.get(), "Plaka");
        edit.setUpperCase(true);
        QLineEdit plain;
        Capitals::follow(&plain);
        // The same text goes into the bound DBEdit and into a plain QLineEdit that Capitals
        // follows, and both must hold the same value. The bound edit also writes through to the
        // dataset, checked after the loop.
        for (QLineEdit* field : {static_cast<QLineEdit*>(&edit), &plain}) {
            field->clear();
            if (path == "type") {
                QTest::keyClicks(field, text);
            } else {
                QGuiApplication::clipboard()->setText(text);
                field->paste();
            }
            QTEST(field->text(), "held");
        }
        QTEST(records->text("Plaka"), "held");
    }

    void lookupOpensOnF9AndGivesTheKey() {
        Dataset companies(*conn, WeighingSchema::find("SrgFirmalarAdSirala"));
        Dataset written(*conn, WeighingSchema::find("SrgFirmalar"));
        written.open();
        // Companies are written through SrgFirmalar as 2 BETA and then 1 ALFA. SrgFirmalarAdSirala
        // is opened after the writes, so it sees both rows with ALFA first.
        for (auto [code, name] : {std::pair{2, "BETA"}, std::pair{1, "ALFA"}}) {
            written.append();
            written.setValue("Firma Kodu", code);
            written.setValue("Firma adi", name);
            written.post();
        }
        companies.open();
        DBLookupEdit lookup;
        lookup.bindList(&companies, "Firma Kodu", "Firma adi");
        QCOMPARE(lookup.itemText(0), "ALFA"); // ordered by name
        lookup.show();
        QTest::keyClick(&lookup, Qt::Key_F9);
        QVERIFY(lookup.view()->isVisible());
        lookup.hidePopup();
        // Index 1 is BETA, whose key comes back as qint64 2. Text that is not in the list leaves
        // no selection, and the key becomes an invalid QVariant.
        lookup.setCurrentIndex(1);
        QCOMPARE(lookup.selectedKey(), QVariant(qint64(2)));
        lookup.setEditText("YENİ FİRMA"); // typed, not in the list
        QVERIFY(!lookup.hasSelection());
        QVERIFY(!lookup.selectedKey().isValid());
    }

    void navigatorMovesWithItsHints() {
        auto records = weighings(3);
        DBNavigator navigator;
        navigator.bind(records.get());
        const QStringList hints = {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"};
        // The tooltips are read in findChildren order, which must be first, prior, next and last.
        // Buttons 3, 1 and 0 then move the cursor to KayitNo 3, 2 and 1.
        const QList<QToolButton*> buttons = navigator.findChildren<QToolButton*>();
        QStringList seen;
        for (QToolButton* b : buttons)
            seen << b->toolTip();
        QCOMPARE(seen, hints);
        buttons[3]->click();
        QCOMPARE(records->integer("KayitNo"), 3);
        buttons[1]->click();
        QCOMPARE(records->integer("KayitNo"), 2);
        buttons[0]->click();
        QCOMPARE(records->integer("KayitNo"), 1);
    }
};

// QTEST_MAIN creates a full GUI application, which the widgets and the clipboard need.
QTEST_MAIN(WidgetsTest)
#include "tst_widgets.moc"
