#pragma once

class QWidget;
class TDM;

// The archive transfer started by the settings screen's "Aktar".
void runArchiveTransfer(QWidget* parent, TDM& dm);
