/*
 * Catches an exception that escapes the delivery of any event and shows its text as the general
 * error message, so the program keeps running.
 */
#include "Application.h"

#include "Messages.h"
#include "platform/Errors.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const PlatformError& e) {
        showError(e.text);
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
    // An event whose handler threw counts as not handled.
    return false;
}

void Application::showError(const QString& text) {
    Messages::error(text);
}
