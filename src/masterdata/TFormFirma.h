#pragma once

#include "MasterDataScreen.h"

// "Firma İşlemleri": the companies a weighing is booked to, with code, name, tax office, tax
// number and address. Opened from the main screen's menu "Kayıt", which stays disabled while
// it is open.
class TFormFirma : public MasterDataScreen {
    Q_OBJECT
public:
    explicit TFormFirma(TDM& dm, QWidget* parent = nullptr);

public slots:
    void BtnBulFKodClick() { findByCode(); }
    void BtnBulClick() { findByName(); }
    void BtnFirListClick() { showList(); }
};
