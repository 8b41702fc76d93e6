#pragma once

#include "CardWeighingScreen.h"

// "Kartlı Tartım Ekranı ( DARALI )": the unattended weighing with the tare stored on the card.
// A driver holds the card up to the reader of the scale; the weighing is stored whole at once,
// the card's tare as its entry side and the weight read now as its exit side.
class TFormKartTartiEkr : public CardWeighingScreen {
    Q_OBJECT
public:
    TFormKartTartiEkr(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);
};
