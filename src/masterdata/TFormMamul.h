#pragma once

#include "MasterDataScreen.h"

// "Mamul İşlemleri": the products a weighing is booked to, with code and name. The twin of
// the companies screen. Opened from the main screen's menu "Kayıt", which stays disabled while
// it is open.
class TFormMamul : public MasterDataScreen {
    Q_OBJECT
public:
    explicit TFormMamul(TDM& dm, QWidget* parent = nullptr);

public slots:
    void BtnBulMKodClick() { findByCode(); }
    void BtnBulMAdiClick() { findByName(); }
    void BtnMamulListClick() { showList(); }
};
