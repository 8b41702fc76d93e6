/*
 * Keeps one list of screens in the order added, refusing duplicates, and finds a screen by the
 * exact class name its meta-object reports.
 */
#include "ScreenRegistry.h"

#include <QList>
#include <QWidget>

namespace ScreenRegistry {
namespace {
QList<QWidget*>& screens() {
    static QList<QWidget*> list;
    return list;
}
} // namespace

void add(QWidget* screen) {
    if (!screens().contains(screen)) screens().append(screen);
}

void remove(QWidget* screen) {
    screens().removeAll(screen);
}

QWidget* find(const QString& className) {
    for (QWidget* screen : screens())
        if (QLatin1String(screen->metaObject()->className()) == className) return screen;
    return nullptr;
}

QList<QWidget*> all() {
    return screens();
}
} // namespace ScreenRegistry
