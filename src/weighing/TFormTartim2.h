#pragma once

#include <QWidget>

class EntryFields;
class FocusSteps;
class QLineEdit;
class QPushButton;
class TDM;
class WeightInput;

// "2. TARTI EKRANI": the second weighing of a vehicle whose first weighing is open. Shown by
// the main screen in weighing mode 2 on the selected open record; the exit weight comes from
// indicator A or B (or is typed in manual weighing mode); "KAYDET" completes the record with
// its backup row, prints the ticket and closes the screen.
class TFormTartim2 : public QWidget {
    Q_OBJECT
public:
    explicit TFormTartim2(TDM& dm, QWidget* parent = nullptr);

public slots:
    void FormShow();
    void FormClose();
    void EditPlakaExit();
    // "TARTIM - A".
    void k();
    void BtnTartimBClick();
    void BtnManuelClick();
    void BtnKaydetClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void fillExit(const QString& weight);

    TDM& dm;
    FocusSteps* focusSteps;
    EntryFields* fields = nullptr;
    WeightInput* weights = nullptr;
    QLineEdit* EditPlaka = nullptr;
    QPushButton* BtnTartim = nullptr;
    QPushButton* BtnTartimB = nullptr;
    QPushButton* BtnKaydet = nullptr;
};
