#include "CapsLock.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status, ...) clash with Qt's names: include it after Qt.
#ifdef TARTI_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace CapsLock {
namespace {
#ifdef TARTI_HAVE_XKB
// The program's own display connection: the one Qt uses is not reachable without private API
// on every Qt build, and one extra connection for the program's life costs nothing.
Display* display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}

bool lockedModifiers(Display* d, unsigned* mods) {
    XkbStateRec state;
    if (XkbGetState(d, XkbUseCoreKbd, &state) != Success) return false;
    *mods = state.locked_mods;
    return true;
}
#endif
} // namespace

bool isOn() {
#ifdef TARTI_HAVE_XKB
    unsigned mods = 0;
    if (Display* d = display(); d && lockedModifiers(d, &mods)) return (mods & LockMask) != 0;
#endif
    return false;
}

void switchOn() {
#ifdef TARTI_HAVE_XKB
    Display* d = display();
    unsigned mods = 0;
    if (!d || !lockedModifiers(d, &mods) || (mods & LockMask)) return;
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask, LockMask);
    XFlush(d);
#endif
}
} // namespace CapsLock
