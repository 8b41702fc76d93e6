#pragma once

#include "platform/Errors.h"
#include "platform/ui/Application.h"

// Runs a handler's steps the way the event loop would: an error of the platform ends the
// handler (the rest of its steps do not run) and reaches the user as the general error
// message. For handlers that also run outside an event (the main screen's creation) or are
// called directly by other screens and tests. False when the handler was ended that way.
template <typename Steps> bool runHandler(Steps&& steps) {
    try {
        steps();
        return true;
    } catch (const PlatformError& e) {
        Application::showError(e.text);
        return false;
    }
}
