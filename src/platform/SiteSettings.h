#pragma once

#include <QString>

// What a site must be able to change although the program used to fix it: the database
// password, the service codes, how COM port N maps to a device, the raw printer port.
// Kept in <root>/tarti.ini; every default is the value the program always had.
namespace SiteSettings {
QString databasePassword();
// COM port N as a device: [serial] COM<N>=... when set, else the template [serial]
// device (default /dev/ttyS{n-1} on Linux, COM{n} on Windows; {n} and {n-1} are replaced).
QString comPortDevice(int portNumber);
void setComPortDevice(int portNumber, const QString& device);
// The raw printer port "lpt1" (default /dev/lp0 on Linux, LPT1 on Windows).
QString rawPrinterPort();
// The operator's guide the help menu opens: [help] guide=..., a path of its own or relative
// to the data root; empty (the default) leaves the menu entry doing nothing.
QString operatorGuide();
// The menu of the card system ("Kartlı Sistem") on the main screen: [cards] menu=true for a
// site that installs card readers; hidden by default, as delivered.
bool cardSystemMenu();

// The service staff's codes, [service] in tarti.ini. The key of the codes derived from a
// challenge and the clock is a site's own secret: when the file holds none, one is drawn at
// random and written there the first time it is needed, so no two sites share a key and the
// program carries none.
QString serviceKey();
// The fixed codes of the settings screen's lock: the weighing list's manual correction mode,
// the weighing source group, the archive transfer.
QString manualCorrectionCode();
QString weighingSourceCode();
QString archiveTransferCode();

QString value(const QString& key, const QString& fallback);
void setValue(const QString& key, const QString& value);
} // namespace SiteSettings
