#pragma once

#include "platform/serial/SerialLink.h"

#include <QWidget>

class Dataset;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SerialSettingsGroup;
class Indicators;
class TDM;

// "Kart Okuyucu Ayarları": the serial link settings of card readers 1 and 2, how many readers
// and how many indicators the unattended weighing uses (kept consistent: one reader means one
// indicator, two indicators mean two readers), and a test of a reader: its raw message, the
// card id cut out of it, and the reader command sent back. Opened from the main screen's menu
// "Kartlı Sistem"; the live display of indicator A pauses while it is open.
class TFormKartNo : public QWidget {
    Q_OBJECT
public:
    TFormKartNo(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);
    ~TFormKartNo() override;

public slots:
    void FormShow();
    void FormClose();
    void KaydetParametreClick();
    void KaydetParametre2Click();
    void KaydetKartClick();
    void KaydetIndicatorClick();
    void Timer1Timer();
    void Timer2Timer();
    void Edit3Change();

private:
    // One reader: its group of lists, its settings row, its link and its test poll.
    struct Reader {
        SerialSettingsGroup* group;
        QPushButton* save;
        QString table;
        SerialLink* link;
        QTimer* timer;
    };
    Reader makeReader(const char* groupName, const QString& title, const QString& suffix,
                      const char* saveName, const QString& table, SerialLink* link,
                      const char* timerName);
    QWidget* buildCounts();
    QWidget* buildTest();
    void saveReader(const Reader& reader);
    void pollReader(const Reader& reader);
    void stopTests();
    // The reader groups that can be edited for a reader count.
    void enableGroups(int readers);
    // Stores `value` into the one-row table `table` and, in the same transaction, `other`
    // into `otherTable` when given.
    void storeCounts(const QString& table, int value, const QString& otherTable = {},
                     int other = 0);

    TDM& dm;
    Indicators& indicators;
    SerialLink MSComm1;
    SerialLink MSComm2;
    Reader reader1{};
    Reader reader2{};
    QComboBox* CBoxKartSayi = nullptr;
    QComboBox* CBoxIndicatorSayi = nullptr;
    QPushButton* KaydetKart = nullptr;
    QPushButton* KaydetIndicator = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label12 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
};
