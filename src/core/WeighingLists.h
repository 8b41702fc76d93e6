#pragma once

class TDM;

// The lists a change of weighing records shows in are read again (closed and opened) by the
// handler that made the change. Each opening reads one page, whatever the history size.
namespace WeighingLists {
// After a first weighing is stored: `SrgTarti1`, `SrgTarti2`, `SrgGenel`.
void reopenAfterSave(TDM& dm);
// When a second-weighing screen closes: those three and the backup lists `sorgutartiyed`,
// `SrgTartimYed`, `tartimyedek`, `SrgGenelYed`.
void reopenWeighingsAndBackups(TDM& dm);
// After a cancel or a take-back: those three and the backup lists, then the completed list
// of the main screen: `sorgutartiyed`, `SrgTartimYed`, `tartimyedek`, `SrgGenelYed`,
// `SrgTarti2SonBas`.
void reopenAll(TDM& dm);
// After a change on the weighing list: everything reopenAll() reads and the cancelled list
// `TartiIptal`.
void reopenWithCancelled(TDM& dm);
} // namespace WeighingLists
