#include "TFormFirma.h"

#include "core/MasterRecords.h"

TFormFirma::TFormFirma(TDM& dm, QWidget* parent)
    : MasterDataScreen(
          dm,
          {"FormFirma",
           QStringLiteral("Firma İşlemleri"),
           MasterRecords::companies(),
           {{"DBEditFKodu", "LabelFKodu", QStringLiteral("Firma Kodu"), false},
            {"DBEditFAdi", "LabelFAdi", QStringLiteral("Firma Adı"), true},
            {"DBEditVD", "LabelVD", QStringLiteral("Vergi Dairesi"), true},
            {"DBEditVNo", "LabelVNo", QStringLiteral("Vergi No"), false},
            {"DBEditAdres", "LabelAdres", QStringLiteral("Adres"), true}},
           "DBGridFirmalar",
           {QStringLiteral("Firma Kodu"), QStringLiteral("Firma adi"),
            QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"), QStringLiteral("Adres")},
           "DBNavigatorFirma",
           {"EditFKodu", "LabelBulFKodu", QStringLiteral("Firma Kodu :"), "BtnBulFKod", 10},
           {"EditFAdi", "LabelBulFAdi", QStringLiteral("Firma Adı....:"), "BtnBul", 50},
           "BtnFirList",
           QStringLiteral("Firma Listesi"),
           QStringLiteral("frxReportFirmaList"),
           QStringLiteral("frxDBDatasetFirmalar")},
          parent) {}
