#pragma once

#include "IntervalLogScreen.h"

// "Kart Okuma Süresi Yönetim Ekranı": the last weighing of every card, which holds the card
// back for the repeat interval. Opened from the card weighing screens without blocking them.
class TFormSureList : public IntervalLogScreen {
    Q_OBJECT
public:
    explicit TFormSureList(TDM& dm, QWidget* parent = nullptr);

protected:
    QString searchRefusal(const QString& text) const override;
    bool locate(const QString& text) override;
};
