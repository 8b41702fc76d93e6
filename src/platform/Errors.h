#pragma once

#include <QString>
#include <stdexcept>

// An error of the platform (database, serial link, report engine). Handlers do not catch it:
// it travels to the general error message, and the rest of the handler does not run.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};
