#pragma once

#include "core/CardCycle.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>

class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Indicators;
class TDM;

// What both unattended card weighing screens are: a large message panel for the driver, the
// card id of the tick, the parameters, start and stop, the grid of the newest weighings and
// the timer that runs the card cycle on the four serial links. Each screen gives its cycle
// mode, its extra parameters, their checks and defaults.
class CardWeighingScreen : public QWidget {
    Q_OBJECT
public:
    // One parameter box: its name, caption, unit, length and default, and the texts of its
    // checks (empty; not only digits; zero, when zero is refused).
    struct Parameter {
        const char* name;
        QString caption;
        QString unit;
        int maxLength;
        QString initial;
        QString emptyText;
        QString digitsText;
        QString zeroText = {};
    };
    struct Layout {
        const char* objectName;
        QString caption;
        CardCycle::Mode mode;
        QString logListCaption;
        // Parameters in the order they are checked; the first is the repeat interval and the
        // last the message time.
        QList<Parameter> parameters;
    };

    ~CardWeighingScreen() override;

    // The cycle runs.
    bool running() const;

public slots:
    void FormShow();
    void FormClose();
    void BtnStartStopClick();
    void BitBtnSureClick();
    void BitBtnSureListClick();
    void Timer1Timer();

protected:
    CardWeighingScreen(TDM& dm, Indicators& indicators, const Layout& layout, QWidget* parent);

    // A repeat-interval log screen shown beside this one.
    static void showLog(QWidget* list);
    // A button beside the log list button (the plate log of the two-pass screen).
    void addLogButton(QPushButton* button);
    // The value of a parameter box, as a number (the boxes were checked at start).
    qint64 parameter(const char* name) const;
    // The cycle's parameters from the boxes.
    virtual CardCycle::Parameters cycleParameters() const;
    // Screens of the logs to close with this one.
    virtual QList<QWidget*> logScreens() const;

    TDM& dm;
    Indicators& indicators;

private:
    void buildControls();
    void showPanel(const QString& text);
    void setRunning(bool run);
    bool parametersAccepted();
    void stopFor(const QString& reason);

    const Layout spec;
    std::unique_ptr<CardLanes> lanes;
    std::unique_ptr<CardCycle> cycle;
    // Which of the main screen's live displays (A, B) ran before this screen took the links.
    std::pair<bool, bool> suspendedDisplays{false, false};

    QLabel* LabelBilgi = nullptr;
    QLineEdit* EditKartID = nullptr;
    QList<QLineEdit*> parameterBoxes;
    QPushButton* BitBtnSure = nullptr;
    QPushButton* BitBtnSureList = nullptr;
    QPushButton* BtnStartStop = nullptr;
    DBGrid* DBGridTarti2 = nullptr;
    QTimer* Timer1 = nullptr;
    QWidget* logButtons = nullptr;
};
