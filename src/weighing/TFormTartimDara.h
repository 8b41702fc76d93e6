#pragma once

#include "ExitWeighingScreen.h"

class DBGrid;

// "DARALI TARTIM EKRANI": the one-pass weighing of a vehicle whose tare is stored. A plate
// found among the stored tares prepares a new record with the tare as its entry side; the
// loaded weight is its exit side; "KAYDET" numbers, completes and backs it up at once.
class TFormTartimDara : public ExitWeighingScreen {
    Q_OBJECT
public:
    TFormTartimDara(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);

public slots:
    void FormShow() override;
    void EditPlakaExit();
    void DBGridDaraDblClick();
    void BtnTartimClick();
    void BtnTartimBClick();
    void BtnKaydetClick();

private:
    DBGrid* DBGridDara = nullptr;
};
