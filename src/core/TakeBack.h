#pragma once

class TDM;

// Taking a second weighing back: the selected completed weighing of `SrgTarti2SonBas`
// returns to the open state and loses its backup row.
namespace TakeBack {
// Edits the current row of `SrgTarti2SonBas`: `Con` "1", exit date 01.01.1900, exit time
// "00:00", exit weight 0, net 0, `ElOtoT2` empty; every other field keeps its value. The
// backup row with the same `KayitNo` is deleted from `tartimyedek`. Both writes go
// in one transaction: when one fails, neither is stored, both lists are read again and the
// error travels on. False when the list has no rows (nothing happens).
// The lists are not reopened here; the caller reopens them all (WeighingLists::reopenAll).
bool run(TDM& dm);
} // namespace TakeBack
