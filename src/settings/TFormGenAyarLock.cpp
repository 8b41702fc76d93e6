// The service lock of the settings screen and what its codes open.
#include "TFormGenAyar.h"

#include "ArchiveTransferAction.h"
#include "core/ServiceCode.h"
#include "core/WeightSource.h"
#include "data/Names.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/ui/Messages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// A code that is not plain digits is refused with the message for its form, and focus returns to
// the field.
void TFormGenAyar::BitBtn1Click() {
    const QString typed = EditKod1->text();
    const ServiceCode::Typed form = ServiceCode::check(typed);
    if (form != ServiceCode::Typed::Digits) {
        Messages::error(ServiceCode::refusal(form), this);
        EditKod1->setFocus();
        return;
    }
    // The typed code, the value shown in EditHata1 and the current time together select at most
    // one unlock; Nothing falls through to the wrong-code message.
    switch (ServiceCode::settingsLock(typed, EditHata1->text(), Clock::now())) {
    case ServiceCode::Unlock::SerialSettings:
        GroupBoxComport->setEnabled(true);
        return;
    case ServiceCode::Unlock::ManualCorrection:
        // Writes 2 into the No field of the ManuelTarti row, then announces the list correction.
        writeRow(Ds::ManuelTarti, [](Dataset& row) { row.setValue(QStringLiteral("No"), 2); });
        WeightSource::instance().announce(WeightSource::ListCorrection);
        Messages::info(QStringLiteral("İşlemi Başarıyla Tamamlandı!!!"), this);
        return;
    case ServiceCode::Unlock::WeighingSource:
        GroupBoxTartim->show();
        return;
    case ServiceCode::Unlock::ArchiveTransfer:
        BtnAktar->show();
        return;
    case ServiceCode::Unlock::Nothing:
        break;
    }
    Messages::error(ServiceCode::wrongCode, this);
    EditKod1->setFocus();
}

void TFormGenAyar::BtnAktarClick() {
    runArchiveTransfer(this, dm);
}
