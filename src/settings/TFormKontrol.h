#pragma once

#include "app/Screens/PlaceholderScreen.h"

// Placeholder until the screen's own work is built; it keeps the class name, the instance name
// and the caption the rest of the program relies on.
class TFormKontrol : public PlaceholderScreen {
    Q_OBJECT
public:
    TFormKontrol() : PlaceholderScreen(QStringLiteral("FormKontrol"), QStringLiteral("")) {}
};
