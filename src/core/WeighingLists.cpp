/*
 * Each function refreshes a fixed list of dataset names in order. The wider functions call the
 * narrower ones first, then add their own names.
 */
#include "WeighingLists.h"

#include "data/TDM.h"

#include <QStringList>

namespace WeighingLists {
namespace {
void reopen(TDM& dm, const QStringList& names) {
    // A throw from one refresh leaves the later names unread.
    for (const QString& name : names)
        dm.dataset(name).refresh();
}
} // namespace

void reopenAfterSave(TDM& dm) {
    reopen(dm,
           {QStringLiteral("SrgTarti1"), QStringLiteral("SrgTarti2"), QStringLiteral("SrgGenel")});
}

void reopenWeighingsAndBackups(TDM& dm) {
    reopen(dm,
           {QStringLiteral("SrgTarti1"), QStringLiteral("SrgTarti2"), QStringLiteral("SrgGenel"),
            QStringLiteral("sorgutartiyed"), QStringLiteral("SrgTartimYed"),
            QStringLiteral("tartimyedek"), QStringLiteral("SrgGenelYed")});
}

void reopenAll(TDM& dm) {
    reopenWeighingsAndBackups(dm);
    reopen(dm, {QStringLiteral("SrgTarti2SonBas")});
}

void reopenWithCancelled(TDM& dm) {
    reopenAll(dm);
    // `TartiIptal` is refreshed last, after `SrgTarti2SonBas`.
    reopen(dm, {QStringLiteral("TartiIptal")});
}
} // namespace WeighingLists
