#pragma once

#include <QApplication>

// The program's application object: an error that a handler does not catch reaches the user
// through one general error message; the rest of that handler does not run, and the program
// keeps going.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The general error message ("UYARI", error icon).
    static void showError(const QString& text);
};
