/*
 * Resets every seam a test of the program can change, so the next fixture starts with no queued
 * answers, no recorded boxes, the live clock and the idle mode.
 */
#include "TestSeams.h"

#include "app/ConnectionDialog.h"
#include "documents/TicketPrinting.h"
#include "platform/Clock.h"
#include "platform/print/PrintBackend.h"
#include "platform/ui/FieldTexts.h"
#include "platform/ui/Messages.h"
#include "weighing/TAnaForm.h"

void resetTestSeams() {
    Messages::script();
    Messages::clearShown();
    ConnectionDialog::script();
    report::SpoolerPrintBackend::scriptPrintDialog(true);
    Clock::release();
    documents::setPrintBackend(nullptr);
    Mode = WeighingMode::Idle;
    FieldTexts::instance().clear();
}
