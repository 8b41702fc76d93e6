#pragma once

#include <QObject>
#include <QString>

class IndicatorDisplay;
class QLineEdit;
class QPushButton;
class QWidget;
class TDM;

// Where a weighing screen gets a weight: from indicator A or B through the main screen's live
// display (paused while its port is read), or typed by hand in manual weighing mode into
// `EditManuel` and confirmed with `BtnManuel` "TAMAM". Each weighing screen has one.
class WeightInput : public QObject {
    Q_OBJECT
public:
    // Creates `EditManuel` (5 digits at most) and `BtnManuel` as children of `panel`, hidden.
    WeightInput(TDM& dm, QWidget* panel);

    QLineEdit* manualEdit() const { return edit; }
    QPushButton* manualButton() const { return button; }

    // `ManuelTarti`."No" is 3: weights are typed by hand.
    bool manualMode() const;
    // The manual controls show in manual weighing mode only.
    void showManualControls();

    // A weigh button, in weighing modes 1, 2 and 3 only: in manual mode the focus goes to the
    // manual edit and nothing is read; otherwise readIndicator(). Empty when no weight came.
    QString read(IndicatorDisplay& display, QWidget* pressed);
    // "TAMAM": the typed weight; empty after "Eksik Rakam Giriniz!!!" (under two characters)
    // or "Sadece Rakam Giriniz!!!" (a non-digit), with the focus back on the manual edit.
    QString typed();

private:
    TDM& dm;
    QLineEdit* edit;
    QPushButton* button;
};

// The blocking reading of one indicator with its messages, whatever the weighing mode: the
// live display pauses while its port is read. After a cut with other characters (a blank
// inside the weight included) the focus is back on `pressed`. Empty when no weight came.
QString readIndicator(IndicatorDisplay& display, QWidget* pressed);

// A weight typed by hand into `edit`: empty after "Eksik Rakam Giriniz!!!" (under two
// characters) or "Sadece Rakam Giriniz!!!" (a non-digit), with the focus back on `edit`.
QString typedWeight(QLineEdit* edit);
