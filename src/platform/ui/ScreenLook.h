#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The look the weighing screens share, so a second screen looks like the first.
namespace ScreenLook {
// A button of a list or settings screen: named, at least 100 pixels wide, pressed by Enter.
QPushButton* button(QWidget* parent, const char* name, const QString& text);
// A large bold button of a weighing screen's button panel.
QPushButton* bigButton(QWidget* parent, const char* name, const QString& text);
// A top-level screen is centred on the screen it is shown on.
void centre(QWidget* window);
} // namespace ScreenLook
