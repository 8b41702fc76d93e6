#pragma once

#include <QtGlobal>
#include <functional>

class Connection;

// Copying every weighing record of the working database into the archive, replacing what the
// archive held. The archive is emptied and filled in one transaction of its own: a failure
// anywhere (a refused row, a lost connection) leaves it with its old rows, never a mix of old
// and new or a half copy. The working database is only read.
namespace ArchiveTransfer {
// Called after each batch with the rows copied so far and the rows to copy.
using Progress = std::function<void(qint64 copied, qint64 total)>;

// Copies the 29 fields of every row of the working `tartim`, in its stored order, each value
// unchanged and a missing one as missing, whatever the two engines are. Returns the rows
// copied. Throws PlatformError, the archive then as it was.
qint64 run(Connection& working, Connection& archive, const Progress& progress = {});
} // namespace ArchiveTransfer
