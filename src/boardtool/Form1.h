#pragma once

#include "PacedWriter.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class DoubleClickFrame;
class PageEdit;
class PageTab;
class ProfileFile;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSerialPort;
class QTimer;

// The message board window: ten pages of text, the board settings, the live clock, and the
// send that frames the pages and writes them to the board.
//
// Controls that come in indexed sets carry their index in the object name: the page boxes
// Text2_0..Text2_9, the work copies Text3_0..Text3_9, the bold boxes Check1_0..Check1_9 and
// the page tabs Label6_0..Label6_9.
class Form1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int PageCount = 10;

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The clock that the live display and the send read; the pause the send makes between
    // chunks (by default it keeps the window painted while it waits).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    void setSleep(PacedWriter::Sleep sleep) { sleep_ = std::move(sleep); }

    QString settingsPath() const;
    int pageWidth() const { return pageWidth_; }
    bool isSending() const { return sending_; }

public slots:
    void FormLoad();
    void Label6Click(int index);
    void Command1Click();
    void Command4Click();
    void Combo3Click();
    void Frame5DblClick();
    void Command5Click();
    void Timer2Timer();
    void Command2Click();
    void Timer3Timer();
    void Command3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Form1Ui.cpp
    void buildControls();
    QWidget* buildPageArea();
    QWidget* buildSettingsArea();
    QWidget* buildClockArea();
    QWidget* buildButtonRow();
    void addShortcuts();

    // Form1.cpp
    int visiblePage() const;
    bool openPort(int number);
    bool updateSettings(const std::function<void(ProfileFile&)>& change);
    bool refuseListKey(QObject* watched, QEvent* event);

    // Form1Send.cpp
    QList<QWidget*> controlsLockedDuringSend() const;
    void sendPages();
    void endSend();
    void showProgress(int page, int done, int total);
    static void pauseKeepingWindowPainted(int ms);

    QList<PageEdit*> Text2;
    QList<QLineEdit*> Text3;
    QList<QCheckBox*> Check1;
    QList<PageTab*> Label6;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QWidget* Frame2 = nullptr;
    QWidget* Frame4 = nullptr;
    DoubleClickFrame* Frame5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabelPort = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QSerialPort* MSComm1 = nullptr;

    int pageWidth_ = 10;
    QDateTime sendAt_;
    bool sending_ = false;
    int progressPage_ = -1;
    QPointer<QWidget> focusBeforeSend_;
    std::function<QDateTime()> clock_;
    PacedWriter::Sleep sleep_;
};
