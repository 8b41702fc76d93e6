// The general error message, the scripted message boxes and the settable clock.
#include "platform/ui/Application.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/ui/Messages.h"

#include <QPushButton>
#include <QTest>

// script() with no answers clears the record that shown() returns, so each slot counts its boxes
// from zero.
class ServicesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Messages::script(); }

    // The exception leaves the clicked handler, stopping it after `reached = 1`. It reaches the
    // user as one Error box titled "UYARI" carrying the exception's text. A second click shows a
    // second box, so the button still answers.
    void uncaughtErrorStopsOnlyItsHandler() {
        QPushButton button;
        int reached = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            reached = 1;
            throw PlatformError("SrgTarti1: kayıt eklenemedi.");
            reached = 2; // never runs
        });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(reached, 1);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].title, "UYARI");
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Error);
        QCOMPARE(Messages::shown()[0].text, "SrgTarti1: kayıt eklenemedi.");
        QTest::mouseClick(&button, Qt::LeftButton); // the program keeps going
        QCOMPARE(Messages::shown().size(), 2);
    }

    void boxesTakeTheQueuedAnswers() {
        // Answers are used in the order queued: Cancel makes confirm() false, and No makes the
        // first printerQuestion() false.
        Messages::script({QMessageBox::Cancel, QMessageBox::No});
        QVERIFY(!Messages::confirm("Belirtilen Veri Yolu Hatalı"));
        QVERIFY(!Messages::printerQuestion("Tekrar yazdırılsın mı?"));
        QVERIFY(Messages::printerQuestion("Tekrar yazdırılsın mı?")); // queue empty: Yes
        const QList<Messages::Shown> shown = Messages::shown();
        QCOMPARE(shown[0].title, "Dikkat");
        QCOMPARE(shown[0].kind, Messages::Kind::Question);
        QCOMPARE(shown[1].title, "YAZICI");
        Messages::info("Kayıt İşlemi Başarıyla Tamamlandı!!!");
        QCOMPARE(Messages::shown().last().title, "BİLGİ");
    }

    void clockCanBeSetAndAdvanced() {
        // Starting at 23:59:58, advancing 3000 ms crosses midnight into 1 January 2027. release()
        // returns to the system time, which is checked to within 5 seconds.
        Clock::setFixed(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
        QCOMPARE(Clock::timeText(), "23:59:58");
        Clock::advance(3000);
        QCOMPARE(Clock::today(), QDate(2027, 1, 1));
        Clock::release();
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

// The project's Application is built here instead of the plain one QTEST_MAIN would create, and
// qExec then runs the slots against it.
int main(int argc, char* argv[]) {
    Application app(argc, argv);
    ServicesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_services.moc"
