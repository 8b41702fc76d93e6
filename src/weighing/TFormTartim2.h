#pragma once

#include "ExitWeighingScreen.h"

// "2. TARTI EKRANI": the second weighing of a vehicle whose first weighing is open. Shown by
// the main screen in weighing mode 2 on the selected open record; the exit weight comes from
// indicator A or B (or is typed in manual weighing mode); "KAYDET" completes the record with
// its backup row, prints the ticket and closes the screen.
class TFormTartim2 : public ExitWeighingScreen {
    Q_OBJECT
public:
    TFormTartim2(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);

public slots:
    void FormShow() override;
    void EditPlakaExit();
    // "TARTIM - A".
    void k();
    void BtnTartimBClick();
    void BtnKaydetClick();
};
