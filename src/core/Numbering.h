#pragma once

#include <QString>

class Dataset;
class TDM;

// Record and ticket numbers when several stations save into one database. The numbers shown
// while a record is prepared are provisional; the final ones are taken inside the saving
// transaction, after its first statement has locked the ticket counter (a row lock on
// PostgreSQL, the database's write lock on SQLite), so no other station can take the same
// numbers until this one commits.
namespace Numbering {

// Inside the saving transaction, before the record is posted: locks the counter and gives
// the pending new record the next free `KayitNo` and `Fis No` where another station took the
// provisional ones meanwhile.
void takeFinalNumbers(TDM& dm, Dataset& record);

} // namespace Numbering
