// The send: the button prepares it and the one-shot timer runs it.
#include "Form1.h"

#include "BoardFrame.h"
#include "BoardMessages.h"
#include "BoardSettings.h"
#include "BoardWidgets.h"
#include "ProfileFile.h"
#include "TurkishCodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

QList<QWidget*> Form1::controlsLockedDuringSend() const {
    return {Command2, Command3, Combo1, Command1, Command4};
}

void Form1::Command2Click() {
    if (sending_) return;
    sending_ = true;
    focusBeforeSend_ = focusWidget();
    ProgressBar1->show();
    for (QWidget* control : controlsLockedDuringSend())
        control->setEnabled(false);
    Frame2->hide();
    // The date and time sent are those of the moment the button was pressed.
    sendAt_ = clock_();
    Timer3->start();
}

void Form1::Timer3Timer() {
    Timer3->stop();
    sendPages();
    endSend();
}

void Form1::sendPages() {
    if (Text2[0]->text().isEmpty()) {
        BoardMessages::warning(this, QStringLiteral("LÜTFEN SAYFA 1'i DOLDURUN..!"));
        return;
    }

    // Pages go out as they stand. One that came from the settings file with a frame mark in
    // it is framed like any other text: the mark is not removed or escaped.
    BoardFrame::Request request;
    for (int i = 0; i < PageCount; ++i)
        request.pages[i] = {Text2[i]->text(), Check1[i]->isChecked()};
    request.width = pageWidth_;
    request.speed = Combo1->currentText();
    request.clockMode = Option4->isChecked() ? 2 : 1;
    request.at = sendAt_;
    const BoardFrame::Framed framed = BoardFrame::frame(request);
    for (int i = 0; i < PageCount; ++i)
        Text3[i]->setText(i < framed.pages.size() ? TurkishCodePage::decode(framed.pages[i])
                                                  : QString());

    Timer2->stop();
    // A port that failed to open earlier gets another chance here; if it fails again the
    // send stops before writing anything and says so.
    bool portReady = MSComm1->isOpen() || openPort(Combo3->currentText().toInt());
    if (portReady) {
        PacedWriter writer(sleep_);
        progressPage_ = -1;
        writer.onProgress(
            [this](int page, int done, int total) { showProgress(page, done, total); });
        QString failure;
        if (!writer.write(framed, *MSComm1, &failure)) {
            // Closed, so the next send opens the port afresh (an adapter plugged in again).
            MSComm1->close();
            LabelPort->setText(
                QStringLiteral("Com Port %1: gönderim yarıda kaldı").arg(Combo3->currentText()));
            BoardMessages::error(this, QStringLiteral("Pano'ya gönderim yarıda kaldı (Com Port "
                                                      "%1).\n%2\n\nYazdığınız sayfalar "
                                                      "korunuyor. Portu kontrol edip tekrar "
                                                      "gönderin.")
                                           .arg(Combo3->currentText(), failure));
        }
    }

    // The pages are stored even when the board could not be reached, so nothing typed is
    // lost when the window is closed afterwards.
    BoardSettings settings;
    for (int i = 0; i < PageCount; ++i) {
        settings.pages[i] = Text2[i]->text();
        settings.bold[i] = Check1[i]->isChecked();
    }
    settings.clockMode = request.clockMode;
    settings.speed = request.speed;
    settings.widthIndex = Combo2->currentIndex();
    updateSettings([&](ProfileFile& file) { settings.writeAfterSend(file); });
}

void Form1::endSend() {
    ProgressBar1->hide();
    for (QWidget* control : controlsLockedDuringSend())
        control->setEnabled(true);
    Frame2->show();
    Timer2->start();
    // Back where the operator was, rather than where disabling the buttons pushed the focus.
    if (focusBeforeSend_) focusBeforeSend_->setFocus();
    sending_ = false;
}

void Form1::showProgress(int page, int done, int total) {
    if (page != progressPage_) {
        progressPage_ = page;
        ProgressBar1->setMaximum(total);
    }
    ProgressBar1->setValue(done);
}

// Waits without taking user input, while the window still paints and answers the window
// system; the send itself stays one uninterrupted step.
void Form1::pauseKeepingWindowPainted(int ms) {
    QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(qMin<qint64>(5, qMax<qint64>(deadline.remainingTime(), 0)));
    }
}
