#pragma once

#include "app/Screens/PlaceholderScreen.h"

// Placeholder until the screen's own work is built; it keeps the class name, the instance name
// and the caption the rest of the program relies on.
class TFormTartimDara : public PlaceholderScreen {
    Q_OBJECT
public:
    TFormTartimDara()
        : PlaceholderScreen(QStringLiteral("FormTartimDara"),
                            QStringLiteral("DARALI TARTIM EKRANI")) {}
};
