// Several stations on one PostgreSQL database: a save at another desk shows in this desk's
// lists without polling. The database notifies after each committed change of the weighing
// tables; the lists are read again once the operator is not in the middle of something.
#include "TAnaForm.h"

#include "core/WeighingLists.h"
#include "data/Names.h"
#include "data/SchemaBuilder.h"
#include "data/TDM.h"
#include "platform/Connection.h"
#include "platform/ui/HandlerGuard.h"

#include <QTimer>

namespace {
// A burst of saves elsewhere (a card lane, a purge) gives one re-read.
constexpr int kGatherMs = 300;
// While this desk is busy the re-read waits and looks again.
constexpr int kBusyRetryMs = 2000;

// Keeps the operator's selected row across the re-read.
struct SelectedRecord {
    Dataset& list;
    QVariant recordNumber;
    explicit SelectedRecord(Dataset& list)
        : list(list),
          recordNumber(list.isOpen() && !list.isEmpty() ? list.value(QStringLiteral("KayitNo"))
                                                        : QVariant()) {}
    void restore() {
        if (recordNumber.isValid() && list.isOpen())
            list.locate(QStringLiteral("KayitNo"), recordNumber);
    }
};
} // namespace

void TAnaForm::followOtherStations() {
    if (!otherStationSaved) {
        otherStationSaved = new QTimer(this);
        otherStationSaved->setObjectName(QStringLiteral("OtherStationSaved"));
        otherStationSaved->setSingleShot(true);
        connect(otherStationSaved, &QTimer::timeout, this,
                [this] { runHandler([this] { rereadListsForOtherStation(); }); });
    }
    dataModule.ADOCnnTarti().listen(QLatin1String(SchemaBuilder::kWeighingChangesChannel), [this] {
        if (!otherStationSaved->isActive()) otherStationSaved->start(kGatherMs);
    });
}

void TAnaForm::rereadListsForOtherStation() {
    // Another screen over this one works on the lists' current rows, and a first weighing
    // being entered owns the record in preparation: both read the lists again themselves.
    const Dataset::State lists = data(Ds::SrgTarti1).state();
    // A screen over this one (the stored-tare screen keeps the open list closed) reads the
    // lists again when it closes; a save meanwhile is looked for once it has.
    if (!isEnabled()) {
        otherStationSaved->start(kBusyRetryMs);
        return;
    }
    if (lists == Dataset::State::Inactive) return; // no database: nothing to follow
    const bool busy = Mode == WeighingMode::FirstWeighing || lists != Dataset::State::Browse;
    if (busy) {
        otherStationSaved->start(kBusyRetryMs);
        return;
    }
    SelectedRecord open(data(Ds::SrgTarti1));
    SelectedRecord completed(data(QStringLiteral("SrgTarti2SonBas")));
    WeighingLists::reopenAll(dataModule);
    open.restore();
    completed.restore();
}
