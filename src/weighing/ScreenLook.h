#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The look the weighing screens share, so a second screen looks like the first.
namespace ScreenLook {
// A large bold button of a weighing screen's button panel.
QPushButton* bigButton(QWidget* parent, const char* name, const QString& text);
// A button of a screen's own panel; Enter presses it.
QPushButton* button(QWidget* parent, const char* name, const QString& text);
// A top-level screen is centred on the screen it is shown on.
void centre(QWidget* window);
} // namespace ScreenLook
