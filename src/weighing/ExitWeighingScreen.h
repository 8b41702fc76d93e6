#pragma once

#include <QWidget>

enum class WeighingMode;
class EntryFields;
class FocusSteps;
class IndicatorDisplay;
class Indicators;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class TDM;
class WeightInput;
namespace SecondWeighing {
struct SaveInput;
}

// What the second-weighing screen and the stored-tare weighing screen share: the field group
// over the open-weighings record with its entry side, exit side and net; "TARTIM - A",
// "TARTIM - B", "KAYDET" and the manual weight; the exit weight taken in the screen's weighing
// mode; the completion with its ticket; and the closing back to the main screen.
class ExitWeighingScreen : public QWidget {
    Q_OBJECT
public slots:
    // "TAMAM": the exit weight typed by hand.
    void BtnManuelClick();

protected:
    // `mode`: the weighing mode the screen is shown in (2 or 3).
    ExitWeighingScreen(TDM& dm, Indicators& indicators, WeighingMode mode, QWidget* parent);

    // The exit weight from indicator A or B (its live display pauses while its port is read).
    void weighOn(bool indicatorA, QPushButton* pressed);
    // "Aranılan kayıt bulunamadı!!!" with the question whether to go on: true for Yes.
    bool askGoOnAfterNotFound();
    // The checks common to both saves; false after "Eksik Bilgi Girdiniz!!!".
    bool readyToSave();
    // The screen holds a record to weigh and save; otherwise "Eksik Bilgi Girdiniz!!!".
    bool recordInHand();
    // Completes and prints, then closes the screen.
    void completeAndClose(const SecondWeighing::SaveInput& input);
    // Back to the main screen: the lists read again (a pending record is dropped), mode 0.
    void closeBackToMain();

    virtual void FormShow() = 0;
    virtual void FormClose();

    // Room at the right of the button panel for a screen's own list.
    QHBoxLayout* screenLayout() const { return layout; }

    TDM& dm;
    Indicators& indicators;
    const WeighingMode mode;
    FocusSteps* focusSteps;
    EntryFields* fields = nullptr;
    WeightInput* weights = nullptr;
    QLineEdit* EditPlaka = nullptr;
    QPushButton* BtnTartim = nullptr;
    QPushButton* BtnTartimB = nullptr;
    QPushButton* BtnKaydet = nullptr;

private:
    // False when nothing was written (no weight, another mode, no record in hand).
    bool fillExit(const QString& weight);
    QHBoxLayout* layout = nullptr;
};
