#pragma once

class QWidget;
class TDM;

// "Aktar" of the settings screen: the archive transfer with a progress window, then
// "Aktarma İşlemi Başarıyla Tamamlandı!!!". An error reaches the user as the general error
// message, the archive then as it was. Returns whether the transfer completed.
bool runArchiveTransfer(QWidget* parent, TDM& dm);
