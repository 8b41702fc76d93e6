#pragma once

#include <QList>
#include <QMainWindow>
#include <QSet>
#include <functional>

class ConnectionDialog;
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
};
