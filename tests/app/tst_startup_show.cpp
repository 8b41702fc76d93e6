// Showing the main screen: the set-ups attached to it, the focus and the stamp-date reminder.
#include "StartupFixture.h"

#include "core/FieldSettings.h"
#include "data/TDM.h"
#include "platform/Clock.h"
#include "platform/ui/Messages.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "weighing/TAnaForm.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

// Drives the main weighing screen through its first show and checks what that show does: the
// stamp-date warning, the order of the set-ups before focus lands on the plate field, and the
// fixed geometry, timers and hidden manual-entry controls. Each test builds a StartupRoot, a
// created TDM, Indicators over that TDM and a TAnaForm over both, in that order, and only then
// calls show(). Warnings are read back from Messages::shown(), so the checks rest on what that
// list recorded during show().
class StartupShowTest : public QObject {
    Q_OBJECT
private slots:
    // The rows sit around today: a stamp date equal to today still counts as due, and only a date
    // after today holds the reminder back.
    void stampDateReminder_data() {
        QTest::addColumn<int>("daysFromToday"); // of the stamp date; 999: no date stored
        QTest::addColumn<bool>("shown");
        QTest::newRow("long past") << -400 << true;
        QTest::newRow("yesterday") << -1 << true;
        QTest::newRow("today") << 0 << true;
        QTest::newRow("tomorrow") << 1 << false;
        // An empty date is not in the future: clearing it cannot silence the reminder.
        QTest::newRow("no date") << 999 << true;
    }

    void stampDateReminder() {
        QFETCH(int, daysFromToday);
        QFETCH(bool, shown);
        StartupRoot root;
        // The clock is pinned half a minute before midnight and the stored dates are at midnight,
        // so the "tomorrow" row is only 30 seconds ahead and must still count as not yet due.
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 30)));
        // The 999 sentinel stores a null QVariant instead of a date, which is the "no date" row.
        root.setWorkingValue(
            "DamgaTarih", "DamgaTarihi",
            daysFromToday == 999
                ? QVariant()
                : QVariant(QDateTime(QDate(2026, 3, 10).addDays(daysFromToday), QTime(0, 0))));
        TDM dm;
        dm.create();
        Indicators indicators(dm);
        TAnaForm form(dm, indicators);
        // Nothing is shown while the objects are constructed: the reminder comes from show(), not
        // from the constructors.
        QVERIFY(Messages::shown().isEmpty());

        form.show();

        if (!shown) {
            QVERIFY(Messages::shown().isEmpty());
            return;
        }
        // Exactly one box, and its text is compared character for character, including the
        // carriage return and the four spaces after it.
        QCOMPARE(Messages::shown().size(), 1);
        const Messages::Shown box = Messages::shown().first();
        QCOMPARE(box.title, "UYARI");
        QCOMPARE(box.kind, Messages::Kind::Warning);
        QCOMPARE(box.text, "Kantarınızın Resmi Damga Zamanı Gelmiştir...!!!\r    "
                           "Acilen Firmanız ile İrtibata geciniz...!!!");
    }

    void setUpsRunInOrderThenFocusGoesToPlate() {
        StartupRoot root;
        TDM dm;
        dm.create();
        Indicators indicators(dm);
        TAnaForm form(dm, indicators);
        QStringList ran;
        auto* plate = form.findChild<QLineEdit*>("EditPlaka");
        QVERIFY(plate);
        // The live display opens the links first, then the field configuration reaches into
        // the screens, before the focus goes to the plate.
        QObject::connect(&FieldLayout::instance(), &FieldLayout::styleChanged, &form, [&] {
            // Records "live" only if both indicators are already running when the field
            // configuration signals, so a field set-up that ran before the links opened would
            // leave only "fields" and fail the comparison below.
            if (indicators.a().isRunning() && indicators.b().isRunning()) ran << "live";
            ran << "fields";
            // While the field configuration runs, the plate field must not have focus yet.
            QVERIFY(form.focusWidget() != plate);
        });

        form.show();

        // A list of exactly two entries also shows that styleChanged fired only once during
        // show().
        QCOMPARE(ran, (QStringList{"live", "fields"}));
        QCOMPARE(form.focusWidget(), plate);
        // Ten characters, the same width the schema tests require for the Plaka column.
        QCOMPARE(plate->maxLength(), 10);
    }

    void fixedLayoutTimersAndHiddenManualEntry() {
        StartupRoot root;
        TDM dm;
        dm.create();
        Indicators indicators(dm);
        TAnaForm form(dm, indicators);
        form.show();

        QCOMPARE(form.windowTitle(), "TARTIM EKRANI");
        QCOMPARE(form.width(), 1255);
        // The menu bar is subtracted, so 670 is the height of the client area alone.
        QCOMPARE(form.height() - form.menuWidget()->height(), 670);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        for (const char* name : {"Timer1", "Timer2"}) {
            // The timers are children of the Indicators object, not of the form.
            auto* timer = indicators.findChild<QTimer*>(name);
            QVERIFY(timer);
            QCOMPARE(timer->interval(), 1000);
        }
        for (const char* name : {"EditManuel", "BtnManuel"}) {
            auto* control = form.findChild<QWidget*>(name);
            QVERIFY(control);
            // isHidden() reads the widget's own hidden flag, so this passes only if the controls
            // were hidden explicitly, whatever their parent's visibility.
            QVERIFY(control->isHidden());
        }
    }
};

QTEST_MAIN(StartupShowTest)
#include "tst_startup_show.moc"
