#include "TFormMamul.h"

#include "core/MasterRecords.h"

TFormMamul::TFormMamul(TDM& dm, QWidget* parent)
    : MasterDataScreen(
          dm,
          {"FormMamul",
           QStringLiteral("Mamul İşlemleri"),
           MasterRecords::products(),
           {{"DBEditMKodu", "LabelMKodu", QStringLiteral("Mamül Kodu"), false},
            {"DBEditMAdi", "LabelMAdi", QStringLiteral("Mamül Adı"), true}},
           "DBGridMamul",
           {QStringLiteral("Mamül Kodu"), QStringLiteral("Mamül Adı")},
           "DBNavigatorMamul",
           {"EditMKodu", "LabelBulMKodu", QStringLiteral("Mamül Kodu :"), "BtnBulMKod", 10},
           {"EditMAdi", "LabelBulMAdi", QStringLiteral("Mamül Adı....:"), "BtnBulMAdi", 50},
           "BtnMamulList",
           QStringLiteral("Mamül Listesi"),
           QStringLiteral("frxReportMamulList"),
           QStringLiteral("frxDBDatasetMamul")},
          parent) {}
