#pragma once

// Caps Lock of the desktop keyboard, so plates are typed in capitals. Only where the desktop
// lets a program change it (X11 through XKB); elsewhere nothing happens and nothing fails.
namespace CapsLock {
// True when the state could be read and Caps Lock is on.
bool isOn();
// Switches Caps Lock on when it is off.
void switchOn();
} // namespace CapsLock
