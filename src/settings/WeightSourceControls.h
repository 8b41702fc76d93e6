#pragma once

// The controls that follow the weighing source on the other screens, shown and hidden at
// once when the settings screen changes the source. The screens are found by class and the
// controls by name, so a screen that lacks one is simply passed over.
namespace WeightSourceControls {

// The hand-entry weight `EditManuel` and its button `BtnManuel` on the main screen, the
// second-weighing screen and the stored-tare weighing screen.
void showHandEntry(bool shown);

// The weighing list's manual correction controls: shown for the correction mode with their
// date pickers, hidden again by a choice of the weighing source.
void showListCorrection();
void hideListCorrection();

} // namespace WeightSourceControls
