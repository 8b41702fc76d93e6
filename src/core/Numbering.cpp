#include "Numbering.h"

#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QSqlQuery>

namespace Numbering {

void takeFinalNumbers(TDM& dm, Dataset& record) {
    Connection& working = dm.ADOCnnTarti();
    // A write that changes nothing: its lock is what the statement is for.
    working.exec(QStringLiteral("UPDATE \"FisNo\" SET \"FisNo\" = \"FisNo\""));
    QSqlQuery counter = working.query(QStringLiteral("SELECT MAX(\"FisNo\") FROM \"FisNo\""));
    const qint64 lastTicket = counter.next() ? counter.value(0).toLongLong() : 0;
    QSqlQuery records = working.query(QStringLiteral("SELECT MAX(\"KayitNo\") FROM \"tartim\""));
    const qint64 lastRecord = records.next() ? records.value(0).toLongLong() : 0;
    // A provisional number still free is kept: a site that reset its counter on purpose
    // goes on from there.
    if (record.integer(Fld::FisNo) <= lastTicket) record.setValue(Fld::FisNo, lastTicket + 1);
    if (record.integer(Fld::KayitNo) <= lastRecord) record.setValue(Fld::KayitNo, lastRecord + 1);
}

} // namespace Numbering
