/*
 * Shows or hides named controls on other open screens. setShown finds a screen by its class name
 * in ScreenRegistry and sets the visibility of each named child it finds there. A missing screen
 * or control is skipped. The correction controls are shown together with four date pickers but
 * hidden without them, so hiding leaves the pickers as they are.
 */
#include "WeightSourceControls.h"

#include "platform/ui/ScreenRegistry.h"

#include <QStringList>
#include <QWidget>

namespace WeightSourceControls {
namespace {
void setShown(const QString& screenClass, const QStringList& names, bool shown) {
    QWidget* screen = ScreenRegistry::find(screenClass);
    // A screen that is not open is passed over.
    if (!screen) return;
    for (const QString& name : names)
        if (QWidget* control = screen->findChild<QWidget*>(name)) control->setVisible(shown);
}

// The weighing list's class name, shared by both correction functions.
const QString kList = QStringLiteral("TFormTartiList");

QStringList correctionControls() {
    return {QStringLiteral("BtnManuel"),     QStringLiteral("BtnManuelT1"),
            QStringLiteral("BtnManuelT2"),   QStringLiteral("EditManuel"),
            QStringLiteral("EditManuelT1"),  QStringLiteral("EditManuelT2"),
            QStringLiteral("LabelManuelT1"), QStringLiteral("LabelManuelT2")};
}
} // namespace

void showHandEntry(bool shown) {
    for (const QString& screen : {QStringLiteral("TAnaForm"), QStringLiteral("TFormTartim2"),
                                  QStringLiteral("TFormTartimDara")})
        setShown(screen, {QStringLiteral("EditManuel"), QStringLiteral("BtnManuel")}, shown);
}

void showListCorrection() {
    // The date pickers are shown only here; hideListCorrection does not touch them.
    setShown(kList,
             correctionControls() + QStringList{QStringLiteral("DateTimePickerT1"),
                                                QStringLiteral("DateTimePickerT2"),
                                                QStringLiteral("DateTimePickerTS1"),
                                                QStringLiteral("DateTimePickerTS2")},
             true);
}

void hideListCorrection() {
    setShown(kList, correctionControls(), false);
}
} // namespace WeightSourceControls
