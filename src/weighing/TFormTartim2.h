#pragma once

#include "app/Screens/PlaceholderScreen.h"

// Placeholder until the screen's own work is built; it keeps the class name, the instance name
// and the caption the rest of the program relies on.
class TFormTartim2 : public PlaceholderScreen {
    Q_OBJECT
public:
    TFormTartim2()
        : PlaceholderScreen(QStringLiteral("FormTartim2"), QStringLiteral("2. TARTI EKRANI")) {}
};
