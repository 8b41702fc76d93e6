/*
 * Builds the companies screen purely by handing MasterDataScreen a description of it: the object
 * name and caption, the record kind from MasterRecords::companies(), the entry fields with their
 * labels and captions, the grid and its column titles, the navigator, the find rows by code and by
 * name, the list button and the report object and dataset names.
 */
#include "TFormFirma.h"

#include "core/MasterRecords.h"

// The body is empty, so everything the screen does comes from the base class reading this
// description. The five entries and the five column titles are in the same order: code, name, tax
// office, tax number, address.
TFormFirma::TFormFirma(TDM& dm, QWidget* parent)
    : MasterDataScreen(
          dm,
          {.objectName = "FormFirma",
           .caption = QStringLiteral("Firma İşlemleri"),
           .kind = MasterRecords::companies(),
           .entries = {{"DBEditFKodu", "LabelFKodu", QStringLiteral("Firma Kodu"), false},
                       {"DBEditFAdi", "LabelFAdi", QStringLiteral("Firma Adı"), true},
                       {"DBEditVD", "LabelVD", QStringLiteral("Vergi Dairesi"), true},
                       {"DBEditVNo", "LabelVNo", QStringLiteral("Vergi No"), false},
                       {"DBEditAdres", "LabelAdres", QStringLiteral("Adres"), true}},
           .grid = "DBGridFirmalar",
           .columnTitles = {QStringLiteral("Firma Kodu"), QStringLiteral("Firma adi"),
                            QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"),
                            QStringLiteral("Adres")},
           .navigator = "DBNavigatorFirma",
           .byCode = {"EditFKodu", "LabelBulFKodu", QStringLiteral("Firma Kodu :"), "BtnBulFKod",
                      10},
           .byName = {"EditFAdi", "LabelBulFAdi", QStringLiteral("Firma Adı....:"), "BtnBul", 50},
           .listButton = "BtnFirList",
           .listCaption = QStringLiteral("Firma Listesi"),
           .reportObject = QStringLiteral("frxReportFirmaList"),
           .reportDataset = QStringLiteral("frxDBDatasetFirmalar")},
          parent) {}
