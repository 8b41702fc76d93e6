#pragma once

#include "app/Screens/PlaceholderScreen.h"

// Placeholder until the screen's own work is built; it keeps the class name, the instance name
// and the caption the rest of the program relies on.
class TFormSureList : public PlaceholderScreen {
    Q_OBJECT
public:
    TFormSureList()
        : PlaceholderScreen(QStringLiteral("FormSureList"),
                            QStringLiteral("Kart Okuma Süresi Yönetim Ekranı")) {}
};
