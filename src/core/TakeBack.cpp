#include "TakeBack.h"

#include "data/TDM.h"
#include "platform/Connection.h"

#include <QDateTime>

namespace TakeBack {

bool run(TDM& dm) {
    Dataset& completed = dm.dataset(QStringLiteral("SrgTarti2SonBas"));
    if (completed.isEmpty()) return false;
    // The backup row is found and deleted through the table itself: its rows follow the
    // surrogate key, so the cursor settles on the neighbouring row by key at once, however
    // many backups there are. (The list `SrgGenelYed` holds the same rows; it is read again
    // after the take-back.)
    Dataset& backups = dm.dataset(QStringLiteral("tartimyedek"));
    const bool numbered = !completed.isNull(QStringLiteral("KayitNo"));
    const qint64 recordNo = completed.integer(QStringLiteral("KayitNo"));
    try {
        dm.ADOCnnTarti().transaction([&] {
            completed.edit();
            completed.setValue(QStringLiteral("Con"), QStringLiteral("1"));
            completed.setValue(QStringLiteral("ÇıkışTarihi"),
                               QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
            completed.setValue(QStringLiteral("Cikis Saati"), QStringLiteral("00:00"));
            completed.setValue(QStringLiteral("Çıkış Tartısı"), 0);
            completed.setValue(QStringLiteral("Net"), 0);
            completed.setValue(QStringLiteral("ElOtoT2"), QString());
            completed.post();
            if (numbered && backups.locate(QStringLiteral("KayitNo"), recordNo)) backups.remove();
        });
    } catch (...) {
        if (completed.state() != Dataset::State::Browse) completed.cancel();
        completed.refresh();
        backups.refresh();
        throw;
    }
    return true;
}

} // namespace TakeBack
