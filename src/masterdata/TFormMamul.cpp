/*
 * Builds the products screen the same way as the companies screen, from a description passed to
 * MasterDataScreen with the record kind from MasterRecords::products().
 */
#include "TFormMamul.h"

#include "core/MasterRecords.h"

// Only two entries and two column titles, code then name, in matching order. The find and list
// button names here match the slots the class declares.
TFormMamul::TFormMamul(TDM& dm, QWidget* parent)
    : MasterDataScreen(
          dm,
          {.objectName = "FormMamul",
           .caption = QStringLiteral("Mamul İşlemleri"),
           .kind = MasterRecords::products(),
           .entries = {{"DBEditMKodu", "LabelMKodu", QStringLiteral("Mamül Kodu"), false},
                       {"DBEditMAdi", "LabelMAdi", QStringLiteral("Mamül Adı"), true}},
           .grid = "DBGridMamul",
           .columnTitles = {QStringLiteral("Mamül Kodu"), QStringLiteral("Mamül Adı")},
           .navigator = "DBNavigatorMamul",
           .byCode = {"EditMKodu", "LabelBulMKodu", QStringLiteral("Mamül Kodu :"), "BtnBulMKod",
                      10},
           .byName = {"EditMAdi", "LabelBulMAdi", QStringLiteral("Mamül Adı....:"), "BtnBulMAdi",
                      50},
           .listButton = "BtnMamulList",
           .listCaption = QStringLiteral("Mamül Listesi"),
           .reportObject = QStringLiteral("frxReportMamulList"),
           .reportDataset = QStringLiteral("frxDBDatasetMamul")},
          parent) {}
