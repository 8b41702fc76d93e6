#pragma once

#include "CardWeighingScreen.h"

class QPushButton;

// "Kartlı Tartım Ekranı ( DOLU - BOŞ )": the unattended weighing in two passes. The first
// reading of a plate opens a weighing with the weight read ("GİRİŞ"), the next one after the
// repeat interval completes it ("ÇIKIŞ"); weights and nets below the set minimums are refused.
class TFormKartTartiEkr2 : public CardWeighingScreen {
    Q_OBJECT
public:
    TFormKartTartiEkr2(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);

public slots:
    void BitBtnSurePlakaListClick();

protected:
    CardCycle::Parameters cycleParameters() const override;
    QList<QWidget*> logScreens() const override;

private:
    QPushButton* BitBtnSurePlakaList = nullptr;
};
