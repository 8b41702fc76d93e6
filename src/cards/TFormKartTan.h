#pragma once

#include <QList>
#include <QWidget>

class DBEdit;
class DBGrid;
class DBNavigator;
class Dataset;
class FocusSteps;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordActions;
class Indicators;
class TDM;

// "Kart Tanımlama": the cards of the unattended weighing, each binding a card id to a plate,
// a company, a product, a driver, a destination and the vehicle's tare weighed on indicator A.
// New, change (asked for before it is stored), delete (asked for), save, cancel, find by card
// id, and the card list report. Opened from the main screen's menu "Kartlı Sistem", which
// stays disabled while it is open.
class TFormKartTan : public QWidget {
    Q_OBJECT
public:
    TFormKartTan(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);

    // The edit mode: 2 while a card is being changed, else 0. Saving asks for confirmation
    // only in 2.
    int editMode() const;

public slots:
    void FormActivate();
    void FormClose();
    void BtnBulKartIDClick();
    void BtnKartTanListClick();
    void BtnTartimClick();
    void DBEditFKoduExit();
    void DBEditMKoduExit();

private:
    QWidget* buildEntries();
    QWidget* buildButtons();
    QWidget* buildSearch();
    void connectHandlers();
    DBEdit* addField(const char* name, const QString& field);
    // Browsing, or entering a new or changed card: which controls work and which fields take
    // input.
    void setEntering(bool entering);
    Dataset& cards() const;

    TDM& dm;
    Indicators& indicators;
    FocusSteps* focusSteps;
    RecordActions* actions = nullptr;

    DBEdit* DBEditKartID = nullptr;
    DBEdit* DBEditPlaka = nullptr;
    DBEdit* DBEditFKodu = nullptr;
    DBEdit* DBEditFAdi = nullptr;
    DBEdit* DBEditMKodu = nullptr;
    DBEdit* DBEditMAdi = nullptr;
    DBEdit* DBEditSofor = nullptr;
    DBEdit* DBEditSevkYer = nullptr;
    DBEdit* DBEditGT = nullptr;
    DBEdit* DBEditGS = nullptr;
    DBEdit* DBEditBT = nullptr;
    QLabel* LabelSofor = nullptr;
    QLabel* LabelSevkY = nullptr;
    DBGrid* DBGridKartTan = nullptr;
    DBNavigator* DBNavigatorKartTan = nullptr;
    QPushButton* BtnKartTanList = nullptr;
    QPushButton* BtnTartim = nullptr;
    QLineEdit* EditKartID = nullptr;
    QPushButton* BtnBulKartID = nullptr;
};
