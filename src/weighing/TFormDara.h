#pragma once

#include <QWidget>

class DBGrid;
class Dataset;
class Indicators;
class QLineEdit;
class QPushButton;
class QWidget;
class TDM;

// "Daralar": the stored tares, one row per plate. A tare is entered for a new plate or
// weighed again for a known one on indicator A or B ("Kayıt Giriş", "TARTIM - A/B",
// "Kaydet"); a plate is found, a row deleted, the table browsed.
class TFormDara : public QWidget {
    Q_OBJECT
public:
    TFormDara(TDM& dm, Indicators& indicators, QWidget* parent = nullptr);

public slots:
    void BtnYeniKayitClick();
    void BtnTartimClick();
    void BtnTartimBClick();
    void BtnKaydetClick();
    void BtnIptalClick();
    void BtnSilClick();
    void BtnBulPlakaClick();
    void FormClose();

private:
    void build();
    // Browse state (entering false) or entry state.
    void setEntering(bool entering);
    // The plate field without leading blanks; empty after "Lütfen Bir Değer Giriniz!!!".
    QString plateOrComplain(const QString& message);
    void weighOn(bool indicatorA, QPushButton* pressed);
    Dataset& tares() const;

    TDM& dm;
    Indicators& indicators;
    QLineEdit* EditPlaka = nullptr;
    QPushButton* BtnYeniKayit = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnTartim = nullptr;
    QPushButton* BtnTartimB = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnBulPlaka = nullptr;
    DBGrid* DBGridDara = nullptr;
    QWidget* DBNavigatorDara = nullptr;
};
