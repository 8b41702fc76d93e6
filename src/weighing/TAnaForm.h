#pragma once

#include "platform/ui/Navigator.h"

#include <QList>
#include <QMainWindow>
#include <QSet>
#include <functional>

class ConnectionDialog;
class DBGrid;
class Dataset;
class EntryFields;
class FocusSteps;
class IndicatorDisplay;
class Indicators;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class TDM;
class WeightInput;

// The weighing mode shared by every weighing screen: which weighing action is under way. It
// guards the weigh and save buttons and its number is stored with each saved record (`TCont`).
enum class WeighingMode {
    Idle = 0,
    FirstWeighing = 1,
    SecondWeighing = 2,
    StoredTare = 3,
    ListCorrection = 4,
    ListFromOpenGrid = 11,
    ListFromCompletedGrid = 12,
    StartupCancelled = 50,
};
extern WeighingMode Mode;

// "TARTIM EKRANI": the operator's working screen and the program's main window. Creating it
// connects the working database and opens every dataset; showing it runs the show-time
// set-ups; closing it ends the program. Its menu opens every other screen.
//
// Its controls are its own: other screens use the few methods below; tests find controls by
// their names.
class TAnaForm : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate: afterwards either the datasets are open or Mode is 50. The indicators'
    // live weights are shown on this screen; start-up owns them.
    TAnaForm(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);
    ~TAnaForm() override;
    // Showing the screen runs its show steps (FormShow) once it is on the screen.
    void setVisible(bool visible) override;

    // The "Dizayn" entries: opens the report designer on a template file. Empty: nothing.
    std::function<void(const QString& templateFile)> designTemplate;

    TDM& dm() const { return dataModule; }
    ConnectionDialog& connectionDialog() const { return *dialog; }
    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);
    // The eleven menu entries that the free and busy screen states switch together.
    void setMenusEnabled(bool enabled);
    // The menu group of the card system, hidden as delivered.
    QMenu* cardSystemMenu() const { return KartliSistem; }

    // Shows the one screen of that class; `disableThis`: this screen stays disabled until
    // that screen is hidden again, and then takes the focus back.
    template <typename Screen> void openScreen(bool disableThis = true) {
        Navigator::instance().open<Screen>(this, disableThis);
    }

public slots:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormDblClick();

    void MenuTartiListesiClick();
    void MenuDaralarClick();
    void openRecordPurge();
    void FirmaIslemClick();
    void MamulIslemClick();
    void MenuRaporlarClick();
    void MenuGenAyarClick();
    void DataSourceClick();
    void FiDizayn1Click();
    void IrsaliyeDizayn1Click();
    void KartliTBaslaClick();
    void KartliTBasla2Click();
    void KartTanmlaClick();
    void KartNoOku1Click();
    void openOperatorGuide();

    void EditPlakaEnter();
    void EditPlakaExit();
    void Label4Click();

    void BtnTartimClick();
    void BtnTartimBClick();
    void BtnManuelClick();
    void BtnKaydetClick();
    void BtnIptalAnaClick();

    void DBGrid1TartiCellClick();
    void Btn2TartiClick();
    void BtnDaraTartiClick();
    void Dzelt1Click();
    void Dzelt2Click();
    void FiKes1Click();
    void FiKes2Click();
    void GeriAl2Click();

signals:
    // The main screen was closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (TAnaFormLayout.cpp) and menu (TAnaFormMenu.cpp).
    void buildStatusBar();
    void buildMenu();
    void buildDisplays();
    void buildEntryPanel();
    void buildButtons();
    void buildGrids();
    void connectHandlers();
    // Back from a screen opened here, once no other holds this one: the focus goes to the
    // plate field.
    void takeFocusBack();
    void showDataSource(const QString& connectionText);
    // Other stations on the same PostgreSQL database (TAnaFormOtherStations.cpp).
    void followOtherStations();
    void rereadListsForOtherStation();
    template <typename Screen> void openCardWeighing();
    // The free and busy states of the screen.
    void makeFree();
    void makeBusy();
    // Weighing (TAnaFormWeighing.cpp).
    void fillEntryWeight(const QString& weight);
    Dataset& data(const QString& name) const;

    TDM& dataModule;
    ConnectionDialog* dialog;
    FocusSteps* focusSteps;
    QList<QLabel*> statusPanels;
    bool centred = false;
    // Gathers other stations' saves into one re-read of the lists.
    QTimer* otherStationSaved = nullptr;

    QWidget* client = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMenu* KartliSistem = nullptr;
    QList<QAction*> switchedMenuEntries;
    QAction* KartliTBasla = nullptr;

    // The live weights of indicators A and B ("88888" until a weight arrives).
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    IndicatorDisplay* displayA = nullptr; // the indicators', shown here
    IndicatorDisplay* displayB = nullptr;
    // The maker's panel; a click opens the maker's web site when the site has set one.
    QWidget* PanelFirma = nullptr;

    EntryFields* fields = nullptr;
    QLineEdit* EditPlaka = nullptr;
    WeightInput* weights = nullptr;

    QPushButton* BtnTartim = nullptr;
    QPushButton* BtnTartimB = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptalAna = nullptr;
    QPushButton* Btn2Tarti = nullptr;
    QPushButton* BtnDaraTarti = nullptr;

    DBGrid* DBGrid1Tarti = nullptr;
    DBGrid* DBGridTarti2 = nullptr;
};
