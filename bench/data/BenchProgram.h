#pragma once

// The program started for the benchmarks of its screens. `Program` starts it on a copy of a
// generated root, made in a temporary folder so the generated root stays as it was. Without
// `toPdf` a ticket is prepared but not rendered (printing is the spooler's time, not ours);
// with it each ticket is written as a PDF file.
#include "app/Startup.h"
#include "data/DataRootSetup.h"
#include "data/TDM.h"
#include "documents/TicketPrinting.h"
#include "platform/DataRoot.h"
#include "platform/print/PrintBackend.h"
#include "platform/ui/Messages.h"
#include "scale/ui/IndicatorDisplay.h"
#include "scale/ui/Indicators.h"
#include "weighing/TAnaForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace bench {
inline QString sourceRoot = QStringLiteral("/tmp/tarti-bench-1000000");
inline bool toPdf = false;

// Accepts every print without rendering it.
class DiscardingBackend : public report::PrintBackend {
public:
    bool print(const report::PreparedReport&, const QString&, QWidget*) override { return true; }
};

// The program started on the data root in use, as an operator starts it; the live displays
// are paused, so a benchmark measures the screens and not the serial lines.
struct RunningProgram {
    std::unique_ptr<Startup> startup;
    TAnaForm* form = nullptr;

    void start() {
        startup = std::make_unique<Startup>();
        startup->createDataModule();
        startup->createScreens();
        form = &startup->mainForm();
        form->show();
        QCoreApplication::processEvents();
        startup->indicators().a().suspend();
        startup->indicators().b().suspend();
    }
    TDM& dm() const { return startup->dataModule(); }
};

struct Program : RunningProgram {
    QTemporaryDir copy;

    // `prepare` runs on the copied root before the program starts.
    explicit Program(const std::function<void()>& prepare = {}) {
        QDir().mkpath(copy.filePath("data"));
        for (const char* file : {"tarti.db", "server.db", "aktar.db"})
            QFile::copy(sourceRoot + "/data/" + file, copy.filePath("data/") + file);
        DataRoot::setPath(copy.path());
        DataRootSetup::ensure();
        {
            TDM pointer;
            pointer.create();
            pointer.storeConnectionText(DataRootSetup::defaultWorkingConnectionText());
        }
        if (prepare) prepare();
        Messages::script();
        documents::setPrintBackend(
            toPdf ? std::shared_ptr<report::PrintBackend>(
                        std::make_shared<report::PdfFolderPrintBackend>(copy.filePath("out")))
                  : std::make_shared<DiscardingBackend>());
        start();
    }
};
} // namespace bench
