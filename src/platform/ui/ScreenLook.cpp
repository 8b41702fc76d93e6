/*
 * Builds the two shared kinds of buttons and centres a window on its screen; both builders set the
 * object name and make Enter press the button through HandlerKit.
 */
#include "ScreenLook.h"

#include "platform/ui/HandlerKit.h"

#include <QPushButton>
#include <QScreen>

namespace ScreenLook {
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(100);
    HandlerKit::enterPresses(button);
    return button;
}

QPushButton* bigButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(137, 50);
    QFont font = button->font();
    font.setPointSize(12);
    font.setBold(true);
    button->setFont(font);
    HandlerKit::enterPresses(button);
    return button;
}

// The frame, title bar included, is centred on the available area, which leaves out task bars; a
// window that reports no screen is not moved.
void centre(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
} // namespace ScreenLook
