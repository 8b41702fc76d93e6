#pragma once

#include <QList>
#include <QMainWindow>
#include <QSet>
#include <functional>

class ConnectionDialog;
class DBEdit;
class DBGrid;
class DBLookupEdit;
class Dataset;
class IndicatorDisplay;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class TDM;

// The weighing mode shared by every weighing screen: which weighing action is under way. It
// guards the weigh and save buttons and is stored with each saved record.
extern int Mode;

namespace WeighingMode {
inline constexpr int Idle = 0;
inline constexpr int FirstWeighing = 1;
inline constexpr int SecondWeighing = 2;
inline constexpr int StoredTare = 3;
inline constexpr int ListCorrection = 4;
inline constexpr int ListFromOpenGrid = 11;
inline constexpr int ListFromCompletedGrid = 12;
inline constexpr int StartupCancelled = 50;
} // namespace WeighingMode

// "TARTIM EKRANI": the operator's working screen and the program's main window. Creating it
// connects the working database and opens every dataset; showing it runs the show-time
// set-ups; closing it ends the program. Its menu opens every other screen.
//
// The controls below are public like a form's published fields: the weighing screens and the
// settings screen reach into them.
class TAnaForm : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate: afterwards either the datasets are open or Mode is 50.
    explicit TAnaForm(TDM& dm, QWidget* parent = nullptr);
    // On the program's one data module (TDM::instance()).
    explicit TAnaForm(QWidget* parent = nullptr);
    ~TAnaForm() override;
    // Showing the screen runs its show steps (FormShow) once it is on the screen.
    void setVisible(bool visible) override;

    // Set-ups that run each time the screen is shown, in the order of the steps: first every
    // live-display hook (it opens the indicator links), then every field-configuration hook
    // (it reaches into all weighing screens, which exist by then).
    enum class ShowStep { LiveDisplay, FieldConfiguration };
    using Hook = std::function<void()>;
    void addShowHook(ShowStep step, Hook hook);
    // Run when the screen closes, whatever the mode: the serial links close here.
    void addCloseHook(Hook hook);
    // The "Dizayn" entries: opens the report designer on a template file. Empty: nothing.
    std::function<void(const QString& templateFile)> designTemplate;

    TDM& dm() const { return dataModule; }
    ConnectionDialog& connectionDialog() const { return *dialog; }
    // The area below the menu and above the status bar, 1255 pixels wide, for absolute layout.
    QWidget* clientArea() const { return client; }
    // The entry panel at the left that holds the plate field.
    QWidget* entryPanel() const { return entry; }
    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);
    // The eleven menu entries that the free and busy screen states switch together.
    void setMenusEnabled(bool enabled);
    // Shows a screen found by class name; `disableThis`: this screen stays disabled until that
    // screen is hidden again.
    void openScreen(const QString& className, bool disableThis = true);

    QTimer* Timer1;
    QTimer* Timer2;
    QStatusBar* StatusBar1;
    QLabel* LabelPlaka;
    QLineEdit* EditPlaka;
    QLineEdit* EditManuel;
    QPushButton* BtnManuel;

    QMenu* Tarti1;
    QAction* MenuTartiListesi;
    QAction* MenuDaralar;
    QAction* DoyaTemizleme1;
    QMenu* Kayit1;
    QAction* FirmaIslem;
    QAction* MamulIslem;
    QMenu* Rapor1;
    QAction* MenuRaporlar;
    QMenu* Ayarlar1;
    QAction* MenuGenAyar;
    QAction* DataSource;
    QMenu* Dizayn1;
    QAction* FiDizayn1;
    QAction* IrsaliyeDizayn1;
    QMenu* KartliSistem;
    QAction* KartliTBasla;
    QAction* KartliTBasla2;
    QAction* KartTanmla;
    QAction* KartNoOku1;
    QMenu* Yardim1;
    QAction* Hakknda1;

    // ---- the weighing part of the screen ----
    // The live weights of indicators A and B ("88888" until a weight arrives).
    QLabel* Label5;
    QLabel* Label6;
    // The maker's panel; a click opens the maker's web site when the site has set one.
    QWidget* PanelFirma;
    QLabel* Label4;

    // Entry fields over the current row of `SrgTarti1`.
    QLabel* LabelFisNo;
    DBEdit* DBEditFisNo;
    QLabel* LabelFKodAd;
    DBEdit* DBEditFKod;
    DBEdit* DBEditFAdi;
    DBLookupEdit* DBLkpEditF;
    QLabel* LabelMKodAd;
    DBEdit* DBEditMKod;
    DBEdit* DBEditMAdi;
    DBLookupEdit* DBLkpEditM;
    QLabel* LabelSofor;
    DBEdit* DBEditSofor;
    QLabel* LabelSevkY;
    DBEdit* DBEditSevkY;
    QLabel* LabelAracTipi;
    DBEdit* DBEditArac;
    QLabel* LabelIrsNo;
    DBEdit* DBEditIrsNo;
    QLabel* LabelUcret;
    DBEdit* DBEditUcret;
    QLabel* LabelGC;
    DBEdit* DBEditGC;
    QLabel* LabelOpr;
    DBEdit* DBEditOpr;
    QLabel* LabelTarih;
    DBEdit* DBEditGT;
    QLabel* LabelSaat;
    DBEdit* DBEditGS;
    QLabel* LabelTartim;
    DBEdit* DBEditBT;

    QPushButton* BtnTartim;
    QPushButton* BtnTartimB;
    QPushButton* BtnKaydet;
    QPushButton* BtnIptalAna;
    QPushButton* Btn2Tarti;
    QPushButton* BtnDaraTarti;

    DBGrid* DBGrid1Tarti;
    DBGrid* DBGridTarti2;
    QMenu* PopupMenuT1;
    QAction* Dzelt1;
    QAction* FiKes1;
    QMenu* PopupMenuT2;
    QAction* Dzelt2;
    QAction* FiKes2;
    QAction* GeriAl2;

    // The live displays with their serial links (`MSComm1`, `MSComm2`); Timer1 and Timer2 are
    // their timers. Another reader of an indicator calls suspend() first and resume() after.
    IndicatorDisplay& indicatorA() const { return *displayA; }
    IndicatorDisplay& indicatorB() const { return *displayB; }

    // Screen states shared with the other weighing screens.
    void lockEntryFields();
    void unlockEntryFields();
    void makeFree();
    void makeBusy();

public slots:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormDblClick();

    void MenuTartiListesiClick();
    void MenuDaralarClick();
    void DoyaTemizleme1Click();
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
    void Hakknda1Click();

    void EditPlakaEnter();
    void EditPlakaExit();
    void DBEditFKodExit();
    void DBEditMKodExit();
    void DBLkpEditFEnter();
    void DBLkpEditFExit();
    void DBLkpEditMEnter();
    void DBLkpEditMExit();
    void DBEditGCExit();
    void DBEditIrsNoExit();
    void Label4Click();

    void BtnTartimClick();
    void BtnTartimBClick();
    void BtnManuelClick();
    void BtnKaydetClick();
    void BtnIptalAnaClick();

    void Timer1Timer();
    void Timer2Timer();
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
    void buildLayout();
    void buildMenu();
    void showDataSource(const QString& connectionText);
    void openCardWeighing(const QString& className);

    TDM& dataModule;
    ConnectionDialog* dialog;
    QWidget* client;
    QWidget* entry;
    QList<QLabel*> statusPanels;
    QList<Hook> liveDisplayHooks;
    QList<Hook> fieldConfigurationHooks;
    QList<Hook> closeHooks;
    QSet<QObject*> disablingScreens;
    bool centred = false;

    // The weighing part (TAnaFormLayout.cpp, TAnaFormEntry.cpp, TAnaFormWeighing.cpp,
    // TAnaFormGrids.cpp).
    void buildWeighingPart();
    void buildDisplays();
    void buildEntryPanel();
    void buildButtons();
    void buildGrids();
    void connectWeighingPart();
    bool entryEvent(QObject* watched, QEvent* event);
    void focusMoved(QWidget* old, QWidget* now);
    QWidget* entryFieldOf(QWidget* widget) const;
    void returnFocus(QWidget* control);
    void later(std::function<void()> step);
    void focusFirstShownField();
    void lookupEntered(DBLookupEdit* list);
    void lookupLeft(DBLookupEdit* list, const QString& listName, const QString& codeField,
                    const QString& nameField, const QString& shownField);
    void codeLeft(DBEdit* code, const QString& listName, const QString& nameField,
                  const QString& shownField);
    void weighOn(IndicatorDisplay& display);
    void fillEntryWeight(const QString& weight);
    bool manualWeighing();
    bool companyCodeKnown();
    QList<QWidget*> lockableFields() const;
    Dataset& data(const char* name) const;

    IndicatorDisplay* displayA = nullptr;
    IndicatorDisplay* displayB = nullptr;
    // Set while a handler sends the focus back to a field: no enter or exit step runs then.
    bool returningFocus = false;
};
