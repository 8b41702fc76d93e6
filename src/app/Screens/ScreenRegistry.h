#pragma once

#include <QString>

class QWidget;

// Every screen of the program, created once at start-up and found by its class name
// ("TFormFirma"). Screens are shown and hidden, never created again.
namespace ScreenRegistry {
void add(QWidget* screen);
void remove(QWidget* screen);
QWidget* find(const QString& className);
// The screens in the order they were added.
QList<QWidget*> all();
} // namespace ScreenRegistry
