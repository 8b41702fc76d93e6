#pragma once

#include <QString>
#include <memory>
#include <vector>

class Indicators;
class QWidget;
class TAnaForm;
class TDM;

// The program's start: the data module and the indicators, the services every screen is handed;
// the main screen (whose creation connects the working database), then every other screen,
// hidden. All of them live until the program ends; screens
// are shown and hidden, never created again.
class Startup {
public:
    Startup();
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Opens the server and archive databases. When either cannot be opened, the message names
    // the file and the reason, and false is returned: the program cannot start.
    bool createDataModule();
    // The main screen, then the other screens in their fixed order.
    void createScreens();
    // Start-up was cancelled at the connection question: the program ends.
    bool cancelled() const;

    TDM& dataModule() const { return *dm; }
    Indicators& indicators() const { return *scales; }
    TAnaForm& mainForm() const { return *main; }
    // The screens after the main screen, in creation order.
    const std::vector<std::unique_ptr<QWidget>>& otherScreens() const { return screens; }

private:
    std::unique_ptr<TDM> dm;
    std::unique_ptr<Indicators> scales;
    std::unique_ptr<TAnaForm> main;
    std::vector<std::unique_ptr<QWidget>> screens;
};
