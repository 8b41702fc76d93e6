#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// Every screen of the program, created once at start-up and found by its class. Screens are
// shown and hidden, never created again.
namespace ScreenRegistry {
void add(QWidget* screen);
void remove(QWidget* screen);
// By class name ("TFormFirma"): for the field configuration's texts on screens not built yet.
QWidget* find(const QString& className);
// The screens in the order they were added.
QList<QWidget*> all();

// The one screen of class `Screen`, or null.
template <typename Screen> Screen* find() {
    for (QWidget* screen : all())
        if (auto* found = qobject_cast<Screen*>(screen)) return found;
    return nullptr;
}
} // namespace ScreenRegistry
