#pragma once

#include "ReportRequests.h"

#include <QWidget>

class FocusSteps;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TDM;
class Dataset;

// "Raporlar Ekranı ": the weighbridge book reports. Each button writes this station's filter
// row, reads its report's queries again and shows the report in the modal preview (PDF and
// HTML export there); "Exele Aktar" copies the detailed selection into a workbook. Opened from
// "Rapor" > "Raporlar"; the main screen stays disabled while it is open.
class TFrmRapor : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRapor(TDM& dm, QWidget* parent = nullptr);

public slots:
    void FormShow();
    void FormActivate();

    void BitBtnDetayli1Click();
    void BitBtnDetayli2Click();
    void BitBtnExelClick();
    void BitBtnGunlukClick();
    void BitBtnAylikClick();
    void BitBtnMB1Click();
    void BitBtnMB2Click();
    void BitBtnFB1Click();
    void BitBtnFB2Click();

    void EditDFKodEnter();
    void EditDMKodEnter();
    void EditDFKodExit();
    void EditDMKodExit();
    void EditFBFKodExit();
    void EditMBMKoduExit();

    void Detayl1Click(); // "Dizayn" entries
    void Detayl2Click();
    void Gnlk1Click();
    void Aylk1Click();

private:
    // TFrmRaporLayout.cpp
    void build();
    QWidget* buildDetailed();
    QWidget* buildDaily();
    QWidget* buildMonthly();
    QWidget* buildByProduct();
    QWidget* buildByCompany();
    void buildMenu();
    void connectHandlers();

    // Writes the detailed filters; false (after its message) when a time is not a time.
    bool writeDetailFilter();
    void showReport(ReportRequests::Kind kind);
    QString monthYear(QComboBox* month, QComboBox* year) const;
    // The code look-up of the four code edits; `clearWhenEmpty` for the monthly ones.
    void lookUpCode(QLineEdit* code, QLineEdit* name, Dataset& list, const QString& codeField,
                    const QString& nameField, bool clearWhenEmpty);
    void design(ReportRequests::Kind kind);

    TDM& dm;
    FocusSteps* focusSteps = nullptr;

    QDateEdit* DateTimePickerDet1 = nullptr;
    QDateEdit* DateTimePickerDet2 = nullptr;
    QLineEdit* MaskEditBasSaati = nullptr;
    QLineEdit* MaskEditBitSaati = nullptr;
    QComboBox* ComboBoxDet1 = nullptr;
    QLineEdit* FrmRprDetPlaka = nullptr;
    QLineEdit* FrmRprDetSevk = nullptr;
    QLineEdit* FrmRprDetOpr = nullptr;
    QLineEdit* EditDFKod = nullptr;
    QLineEdit* EditDFAdi = nullptr;
    QLineEdit* EditDMKod = nullptr;
    QLineEdit* EditDMAdi = nullptr;
    QPushButton* BitBtnDetayli1 = nullptr;
    QPushButton* BitBtnDetayli2 = nullptr;
    QPushButton* BitBtnExel = nullptr;

    QDateEdit* DateTimePickerGunluk = nullptr;
    QPushButton* BitBtnGunluk = nullptr;

    QComboBox* ComBoxAylikAy = nullptr;
    QComboBox* ComBoxAylikYil = nullptr;
    QPushButton* BitBtnAylik = nullptr;

    QLineEdit* EditMBMKodu = nullptr;
    QLineEdit* EditMBMKAdi = nullptr;
    QComboBox* ComBoxMBAy = nullptr;
    QComboBox* ComBoxMBYil = nullptr;
    QPushButton* BitBtnMB1 = nullptr;
    QPushButton* BitBtnMB2 = nullptr;

    QLineEdit* EditFBFKod = nullptr;
    QLineEdit* EditFBFAdi = nullptr;
    QComboBox* ComBoxFBAy = nullptr;
    QComboBox* ComBoxFBYil = nullptr;
    QPushButton* BitBtnFB1 = nullptr;
    QPushButton* BitBtnFB2 = nullptr;
};
