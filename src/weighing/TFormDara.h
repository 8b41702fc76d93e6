#pragma once

#include "app/Screens/PlaceholderScreen.h"

// Placeholder until the screen's own work is built; it keeps the class name, the instance name
// and the caption the rest of the program relies on.
class TFormDara : public PlaceholderScreen {
    Q_OBJECT
public:
    TFormDara() : PlaceholderScreen(QStringLiteral("FormDara"), QStringLiteral("Daralar")) {}
};
