#pragma once

#include "platform/serial/SerialLink.h"

#include <QWidget>
#include <functional>

class DBDatePicker;
class Dataset;
class IndicatorDisplay;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SerialSettingsGroup;
class Indicators;
class TDM;

// "Genel Ayarlar": the single-row settings of the working database, each group with its own
// "Kaydet": ticket header lines, the serial settings of indicators A and B with their
// presets, the stamp date, the weighing source, the waybill question, the screen field
// configuration; the ticket-number reset; the indicator tests and the indicator finder; the
// service lock that opens the serial settings, the weighing source and the archive transfer.
//
// The controls are loaded from the tables each time the screen becomes active; nothing is
// stored but by a "Kaydet".
class TFormGenAyar : public QWidget {
    Q_OBJECT
public:
    TFormGenAyar(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);
    ~TFormGenAyar() override;

public slots:
    void FormShow();
    void FormActivate();
    void FormClose();

    void KaydetBaslikClick();
    void KaydetParametreClick();
    void BitBtn2Click();
    void KaydetDamgaTarClick();
    void KaydetYaziciClick();
    void KaydetTartimClick();
    void KaydetIrsaliyeClick();
    void KaydetKodsuzClick();
    void KaydetEkrAyarClick();
    void KaydetEkrAyar2Click();
    void BtnFisNoClick();

    void ComboBoxIndClick();
    void ComboBoxIndBClick();
    void BitIndTestClick();
    void BitIndTestBClick();
    void BtnIndBulClick();
    void BtnIndBulBClick();

    void BitBtn1Click();
    void BtnAktarClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Layout (TFormGenAyarLayout.cpp).
    void build();
    QWidget* buildHeaderGroup();
    QWidget* buildSerialGroup();
    SerialSettingsGroup* buildLinkGroup(const QString& title, const QString& suffix);
    QWidget* buildChoiceGroups();
    QWidget* buildFieldGroups();
    QWidget* buildLockGroup();
    QWidget* buildBottomRow();
    void connectHandlers();

    // Loading (each activation) and the shared step of the choice groups.
    void loadControls();
    // The value of the checked choice into `field`; with none checked the row is posted as
    // it is. The checked choice's value, or 0.
    int saveChoice(const QString& table, const QString& field,
                   const QList<std::pair<QRadioButton*, int>>& choices);
    void lockServiceGroups();

    // The indicator links (TFormGenAyarSerial.cpp).
    struct Link {
        SerialSettingsGroup* group;
        QComboBox* presets;
        QPushButton* test;
        SerialLink& ownLink;
        QString table;
        bool first; // indicator A
    };
    Link linkA();
    Link linkB();
    void saveLink(const Link& link);
    void applyPreset(const Link& link);
    void testIndicator(const Link& link);
    void findIndicator(const Link& link);
    IndicatorDisplay* liveDisplay(bool first) const;

    Dataset& data(const QString& name) const;
    // Writes the one row of `table` with `fill` and posts it; on a failure the row is left
    // as stored, not half-edited.
    void writeRow(const QString& table, const std::function<void(Dataset&)>& fill);

    TDM& dm;
    Indicators& indicators;
    bool reloadOnActivation = true;

    // The screen's own serial controls for the tests and the finder.
    SerialLink MSComm1;
    SerialLink MSComm2;

    QLineEdit* EditBaslik1 = nullptr;
    QLineEdit* EditBaslik2 = nullptr;
    QLineEdit* EditBaslik3 = nullptr;
    QPushButton* KaydetBaslik = nullptr;

    QGroupBox* GroupBoxComport = nullptr; // "Comport Parametreleri"
    SerialSettingsGroup* GroupBoxComportA = nullptr;
    SerialSettingsGroup* GroupBoxComportB = nullptr;
    QComboBox* ComboBoxInd = nullptr;
    QComboBox* ComboBoxIndB = nullptr;
    QPushButton* BtnIndBul = nullptr;
    QPushButton* BtnIndBulB = nullptr;
    QPushButton* KaydetParametre = nullptr;
    QPushButton* BitBtn2 = nullptr;
    DBDatePicker* JvDBDateTimePicker1 = nullptr;
    QPushButton* KaydetDamgaTar = nullptr;

    QGroupBox* GroupBoxYazici = nullptr;
    QRadioButton* RadioBtnEpson = nullptr;
    QRadioButton* RadioBtnPanasonic = nullptr;
    QPushButton* KaydetYazici = nullptr;
    QGroupBox* GroupBoxTartim = nullptr;
    QRadioButton* RadioBtnIndicator = nullptr;
    QRadioButton* RadioBtnManuel = nullptr;
    QPushButton* KaydetTartim = nullptr;
    QGroupBox* GroupBoxIrsaliye = nullptr;
    QRadioButton* RadioBtnIrsEvet = nullptr;
    QRadioButton* RadioBtnIrsHayir = nullptr;
    QPushButton* KaydetIrsaliye = nullptr;
    QGroupBox* GroupBoxKayit = nullptr;
    QRadioButton* RadioBtnKodlu = nullptr;
    QRadioButton* RadioBtnKodsuz = nullptr;
    QPushButton* KaydetKodsuz = nullptr;

    QList<std::pair<QString, QCheckBox*>> flagBoxes; // `TartiEkran` field, check box
    QPushButton* KaydetEkrAyar = nullptr;
    QList<std::pair<QString, QLineEdit*>> textEdits; // `TartiEkran2` field, edit
    QPushButton* KaydetEkrAyar2 = nullptr;

    QLineEdit* EditHata1 = nullptr;
    QLineEdit* EditKod1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    QPushButton* BtnFisNo = nullptr;
    QPushButton* BitIndTest = nullptr;
    QPushButton* BitIndTestB = nullptr;
    QLineEdit* EditIndTest = nullptr;
    QPushButton* BtnAktar = nullptr;
};
