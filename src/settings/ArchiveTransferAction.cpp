/*
 * Runs the archive transfer inside runHandler, whose result is returned, behind a modal progress
 * window with no cancel button that appears only if the work lasts 500 ms; afterwards the archive
 * dataset is refreshed and success is reported.
 */
#include "ArchiveTransferAction.h"

#include "core/ArchiveTransfer.h"
#include "data/TDM.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

#include <QProgressDialog>

bool runArchiveTransfer(QWidget* parent, TDM& dm) {
    return runHandler([&] {
        QProgressDialog progress(QStringLiteral("Tartım kayıtları arşive aktarılıyor..."),
                                 QString(), 0, 0, parent);
        progress.setObjectName(QStringLiteral("ProgressAktar"));
        progress.setWindowTitle(QStringLiteral("Aktar"));
        progress.setWindowModality(Qt::WindowModal);
        // Stopping half-way would only undo the copy: the transfer runs to its end.
        progress.setCancelButton(nullptr);
        progress.setMinimumDuration(500);
        ArchiveTransfer::run(dm.ADOCnnTarti(), dm.ADOCnnAktar(), [&](qint64 copied, qint64 total) {
            // The maximum is at least 1, so a zero total still gives a range; copied is clamped to
            // the total.
            progress.setMaximum(int(qMax<qint64>(total, 1)));
            progress.setValue(int(qMin(copied, total)));
        });
        progress.close();
        dm.archive().refresh();
        Messages::info(QStringLiteral("Aktarma İşlemi Başarıyla Tamamlandı!!!"), parent);
    });
}
