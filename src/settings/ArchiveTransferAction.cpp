// Temporary stand-in so the settings screen links; the archive transfer replaces it.
#include "ArchiveTransferAction.h"

void runArchiveTransfer(QWidget*, TDM&) {}
