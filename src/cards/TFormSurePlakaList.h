#pragma once

#include "IntervalLogScreen.h"

// "Plaka Okuma Süresi Yönetim Ekranı": the last weighing of every plate, which holds a vehicle
// back for the repeat interval whichever of its cards is read. Opened from the full-and-empty
// card weighing screen without blocking it.
class TFormSurePlakaList : public IntervalLogScreen {
    Q_OBJECT
public:
    explicit TFormSurePlakaList(TDM& dm, QWidget* parent = nullptr);

protected:
    bool locate(const QString& text) override;
};
