#pragma once

#include "app/Screens/PlaceholderScreen.h"

// Placeholder until the screen's own work is built; it keeps the class name, the instance name
// and the caption the rest of the program relies on.
class TFormKartTartiEkr : public PlaceholderScreen {
    Q_OBJECT
public:
    TFormKartTartiEkr()
        : PlaceholderScreen(QStringLiteral("FormKartTartiEkr"),
                            QStringLiteral("Kartlı Tartım Ekranı ( DARALI )")) {}
};
