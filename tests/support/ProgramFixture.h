#pragma once

// The program started as it starts for an operator (the tests of every screen use it) (data module,
// main screen, every other screen), on a data root of the test's own. Both indicators sit on
// pseudo-terminals mapped to COM1 and COM2; printing goes into PDF files; the clock is fixed.

#include "WeighingRoot.h"

#include "SerialFixture.h"
#include "SimLine.h"
#include "app/Startup.h"
#include "documents/TicketPrinting.h"
#include "platform/Clock.h"
#include "platform/SiteSettings.h"
#include "platform/print/PrintBackend.h"
#include "platform/print/ReportPreview.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "weighing/TAnaForm.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

struct ProgramFixture {
    WeighingRoot root;
    // Indicators A and B on COM1 and COM2, each reached through a link of its own.
    DeviceOnPort deviceA{1};
    DeviceOnPort deviceB{2};
    SimLine& indicatorA = deviceA.line;
    SimLine& indicatorB = deviceB.line;
    std::shared_ptr<report::PdfFolderPrintBackend> printer;
    std::unique_ptr<Startup> startup;
    TAnaForm* form = nullptr;

    // `before` runs on the new root before the program starts (rows, settings).
    explicit ProgramFixture(const std::function<void(WeighingRoot&)>& before = {}) {
        root.setSetting("Irsaliye", "No", 2); // no waybill question unless a test wants one
        if (before) before(root);
        printer = std::make_shared<report::PdfFolderPrintBackend>(root.dir.filePath("out"));
        documents::setPrintBackend(printer);
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 15, 30)));
        startup = std::make_unique<Startup>();
        if (!startup->createDataModule()) qFatal("data module");
        startup->createScreens();
        form = &startup->mainForm();
        form->show();
        if (!QTest::qWaitForWindowActive(form)) qWarning("main screen not active");
        QCoreApplication::processEvents();
        Messages::clearShown();
    }
    ~ProgramFixture() {
        startup.reset();
        resetTestSeams();
    }

    TDM& dm() const { return startup->dataModule(); }
    Indicators& indicators() const { return startup->indicators(); }
    // A control of the main screen, or one of the indicators' timers it shows.
    template <typename T = QWidget> T* find(const char* name) const {
        T* w = form->findChild<T*>(QLatin1String(name));
        if (!w) w = indicators().findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // A control of another screen.
    template <typename T = QWidget> static T* on(QWidget* screen, const char* name) {
        T* w = screen->findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    static void press(QWidget* screen, const char* button) {
        QTest::mouseClick(on(screen, button), Qt::LeftButton);
        settle();
    }
    // The report a step shows in its preview; the preview is closed at once.
    static report::PreparedReport previewOf(const std::function<void()>& step) {
        report::PreparedReport shown;
        QTimer::singleShot(0, [&] {
            if (auto* preview =
                    qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget())) {
                shown = preview->report();
                preview->accept();
            }
        });
        step();
        return shown;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    // Lets queued steps (message boxes after a focus change, list openings) run.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Key presses for any text, Turkish letters included.
    static void typeText(QWidget* target, const QString& text) {
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch), {});
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch), {});
        }
    }
    // Focuses a control, types over its text and leaves it with Enter.
    void typeAndEnter(QWidget* control, const QString& text) {
        control->setFocus(Qt::TabFocusReason);
        settle();
        if (auto* edit = qobject_cast<QLineEdit*>(focused())) edit->selectAll(); // typed over
        typeText(focused(), text);
        QTest::keyClick(focused(), Qt::Key_Return);
        settle();
    }
    void enterPlate(const QString& plate) { typeAndEnter(find("EditPlaka"), plate); }
    void click(const char* button) {
        QTest::mouseClick(find(button), Qt::LeftButton);
        settle();
    }
    // Presses a weigh button while the indicator sends `frame` over and over, as a real one
    // does while the button waits for it.
    void weighWhileSending(SimLine& indicator, QWidget* button, const QByteArray& frame) {
        std::thread sender([&] {
            for (int i = 0; i < 40; ++i) {
                indicator.writeSome(frame.constData(), int(frame.size()));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        sender.join();
    }
    // Manual weighing switched on as the settings screen does it.
    void switchManualWeighingOn() {
        Dataset& source = dm().dataset("ManuelTarti");
        source.first();
        source.edit();
        source.setValue("No", 3);
        source.post();
        find("EditManuel")->show();
        find("BtnManuel")->show();
    }
    // A weight typed by hand and confirmed with "TAMAM".
    void weighByHand(const QString& weight) {
        auto* edit = find<QLineEdit>("EditManuel");
        edit->setFocus();
        edit->setText(weight);
        click("BtnManuel");
    }
    // "KAYDET", answering the ticket's repeat question with No.
    void save() {
        Messages::queueAnswer(QMessageBox::No);
        Messages::queueAnswer(QMessageBox::No);
        click("BtnKaydet");
    }
    QStringList shownTexts() const {
        QStringList texts;
        for (const Messages::Shown& box : Messages::shown())
            texts << box.title + "|" + box.text;
        return texts;
    }
};

// One screen's controls found by objectName, and clicks on them that let the events run: the
// helper every fixture of a secondary screen shares.
struct ScreenControls {
    QWidget* screen = nullptr;
    template <typename T = QWidget> T* on(const char* name) const {
        return ProgramFixture::on<T>(screen, name);
    }
    void clickOn(const char* button) const { ProgramFixture::press(screen, button); }
};
