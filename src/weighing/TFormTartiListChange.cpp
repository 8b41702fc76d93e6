// Changing a weighing from the list: cancelling it, and correcting it (with the manual
// correction mode's weights, dates and times), then printing it again.
#include "TFormTartiList.h"

#include "EntryFields.h"
#include "TAnaForm.h"
#include "WeightInput.h"
#include "core/WeighingLists.h"
#include "core/WeighingRecord.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "documents/TicketPrinting.h"
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QuietDatasets.h"
#include "platform/widgets/BlankPicker.h"
#include "platform/widgets/DBGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

namespace {
// These must match the exit field names in TFormTartiList.cpp; each file keeps its own copy.
const QString kExitDate = QStringLiteral("ÇıkışTarihi");
const QString kExitWeight = QStringLiteral("Çıkış Tartısı");
} // namespace

// Page 1 gives Open and any other page Completed. Only pages 1 and 2 have the buttons that lead
// here.
ListCorrection::Kind TFormTartiList::kindOf(const Page& page) const {
    return page.index == 0 ? ListCorrection::Kind::Open : ListCorrection::Kind::Completed;
}

// A page counts as being corrected while its list is open and in edit state. BtnDuzeltClick puts
// it there with list.edit(); cancel or save ends it.
bool TFormTartiList::correcting(const Page& page) const {
    return page.list->isOpen() && page.list->state() == Dataset::State::Edit;
}

void TFormTartiList::rereadLists() {
    WeighingLists::reopenWithCancelled(dm);
}

// Browsing: the fields are read-only, the page's buttons, searches and grid work, and the
// other pages can be chosen.
void TFormTartiList::browse(Page& page) {
    // The null checks skip the cancelled page's missing buttons. Every tab is enabled again,
    // undoing what BtnDuzeltClick disabled.
    page.fields->lock();
    for (QPushButton* b : {page.correct, page.cancel, page.save, page.back, page.find})
        if (b) b->setEnabled(true);
    for (QPushButton* b : page.listActions)
        b->setEnabled(true);
    page.grid->setEnabled(true);
    for (const Page& other : pages)
        PageControl1->setTabEnabled(other.index, true);
}

// ---- cancelling ----

void TFormTartiList::BtnIptalEtClick(Page& page) {
    Dataset& list = *page.list;
    // With no open list or no row there is nothing to cancel, and no question is asked.
    if (!list.isOpen() || list.isEmpty()) return;
    // The backup lists are read again before the question, so ListCorrection::cancel works on
    // current rows.
    for (const char* backups : {"sorgutartiyed", "SrgTartimYed", "tartimyedek", "SrgGenelYed"})
        dm.dataset(QLatin1String(backups)).refresh();
    const QString question = list.text(Fld::Plaka) +
                             QStringLiteral(" Plakalı Kantar Fişini İptal Etmek İstiyormusunuz?");
    if (Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"), question,
                       QMessageBox::Yes | QMessageBox::No, this) != QMessageBox::Yes)
        return;
    try {
        ListCorrection::cancel(dm, list, kindOf(page));
    } catch (const WeighingRecord::ChangedElsewhere& e) {
        Messages::error(e.text, this);
        rereadLists();
        showNames();
        return;
    }
    Messages::info(QStringLiteral("İptal İşlemi Başarıyla Tamamlandı!!!"), this);
    rereadLists();
    showNames();
}

// ---- correcting ----

void TFormTartiList::BtnDuzeltClick(Page& page) {
    Dataset& list = *page.list;
    if (!list.isOpen() || list.isEmpty()) return;
    // The mode is set first. BtnKaydetClick stores a correction only while the mode is
    // ListCorrection and the page's list is in edit state.
    Mode = WeighingMode::ListCorrection;
    for (QPushButton* manual : page.manualButtons)
        manual->setEnabled(true);
    // Only İptal Et and BUL are switched off; Kaydet and Vazgeç stay usable to end the correction.
    for (QPushButton* b : {page.cancel, page.find})
        b->setEnabled(false);
    for (QPushButton* b : page.listActions)
        b->setEnabled(false);
    page.grid->setEnabled(false);
    page.fields->unlock();
    for (const Page& other : pages)
        if (other.index != page.index) PageControl1->setTabEnabled(other.index, false);
    // On the completed page, a visible manual panel starts with the stored entry and exit dates,
    // times and weights. The general backup is moved to the weighing's record number when it has
    // one.
    if (page.index == 1) {
        if (manualWeighings->isVisibleTo(this)) {
            showStored(first, list.dateTime(Fld::GirisTarihi).date(), list.text(Fld::GirisSaati),
                       list.text(Fld::GirisTartisi));
            showStored(second, list.dateTime(kExitDate).date(), list.text(Fld::CikisSaati),
                       list.text(kExitWeight));
        }
        for (const char* backups : {"sorgutartiyed", "SrgTartimYed", "tartimyedek"})
            dm.dataset(QLatin1String(backups)).refresh();
        Dataset& backup = dm.dataset(Ds::SrgGenelYed);
        backup.refresh();
        if (!list.isNull(Fld::KayitNo)) backup.locate(Fld::KayitNo, list.integer(Fld::KayitNo));
    }
    // The list enters edit state only after its stored values have been read into the pickers.
    list.edit();
    page.fields->plate()->setFocus();
    page.correct->setEnabled(false);
}

void TFormTartiList::BtnManuelClick() {
    // Works only in manual mode while page 1's weighing is being corrected; an empty typed weight
    // changes nothing.
    if (!manualCorrectionMode() || !correcting(open)) return;
    const QString weight = typedWeight(EditManuel);
    if (weight.isEmpty()) return;
    Dataset& list = *open.list;
    // The entry date becomes today at midnight, and the entry time the first five characters of
    // the clock's time text.
    list.setValue(Fld::GirisTarihi, QDateTime(Clock::today(), QTime(0, 0)));
    list.setValue(Fld::GirisSaati, Clock::timeText().left(5));
    list.setValue(Fld::GirisTartisi, weight);
    open.save->setFocus();
}

// The pickers take the stored date and the stored HH:MM with zero seconds; a value that is
// missing or unreadable shows blank, never the previous record's.
void TFormTartiList::showStored(const ManualWeighing& manual, const QDate& date,
                                const QString& time, const QString& weight) {
    if (date.isValid())
        BlankPicker::showValue(manual.date, QDateTime(date, QTime(0, 0)));
    else
        BlankPicker::showBlank(manual.date);
    // A stored "08:30" is read as 08:30:00. An empty text gives ":00", which does not parse, so
    // the picker shows blank. The picker keeps its own date part.
    const QTime stored = QTime::fromString(time + QStringLiteral(":00"), "HH:mm:ss");
    if (stored.isValid())
        BlankPicker::showValue(manual.time, QDateTime(manual.time->date(), stored));
    else
        BlankPicker::showBlank(manual.time);
    manual.weight->setText(weight);
}

void TFormTartiList::applyManualWeighing(const ManualWeighing& manual, const QString& dateField,
                                         const QString& timeField, const QString& weightField) {
    // Only for the completed page, and only while it is being corrected in manual mode.
    if (!manualCorrectionMode() || !correcting(completed)) return;
    const QString weight = typedWeight(manual.weight);
    if (weight.isEmpty()) return;
    for (QDateTimeEdit* picker :
         {static_cast<QDateTimeEdit*>(manual.date), static_cast<QDateTimeEdit*>(manual.time)}) {
        // A picker still blank stops the entry with "Eksik Bilgi Girdiniz!!!", and focus goes to
        // that picker.
        if (!BlankPicker::isBlank(picker)) continue;
        Messages::error(QStringLiteral("Eksik Bilgi Girdiniz!!!"), this);
        picker->setFocus();
        return;
    }
    Dataset& list = *completed.list;
    list.setValue(dateField, QDateTime(manual.date->date(), QTime(0, 0)));
    list.setValue(timeField, manual.time->time().toString(QStringLiteral("HH:mm")));
    list.setValue(weightField, weight);
    // Net is recomputed from the list's exit and entry weights after the new value is set. For
    // example, entry 14200 and exit 32600 give 18400; the reverse order also gives 18400, because
    // of qAbs.
    list.setValue(Fld::Net, qAbs(list.integer(kExitWeight) - list.integer(Fld::GirisTartisi)));
    completed.save->setFocus();
}

void TFormTartiList::BtnManuelT1Click() {
    applyManualWeighing(first, Fld::GirisTarihi, Fld::GirisSaati, Fld::GirisTartisi);
}

void TFormTartiList::BtnManuelT2Click() {
    applyManualWeighing(second, kExitDate, Fld::CikisSaati, kExitWeight);
}

void TFormTartiList::BtnKaydetClick(Page& page) {
    Dataset& list = *page.list;
    // Kaydet pressed while browsing stores nothing; it only returns the page to browsing and
    // rereads the lists.
    const bool stored = Mode == WeighingMode::ListCorrection && correcting(page);
    QString printFailure;
    if (stored) {
        if (!ListCorrection::complete(list)) {
            Messages::error(QStringLiteral("Eksik Bilgi Girdiniz!!!"), this);
            page.save->setFocus();
            return;
        }
        // Unknown codes stop the save silently here, with the list still in edit state.
        if (!page.fields->codesKnown()) return;
        try {
            quietly({&list, &dm.dataset(Ds::SrgGenelYed)},
                    [&] { ListCorrection::save(dm, list, kindOf(page), int(Mode)); });
        } catch (const WeighingRecord::ChangedElsewhere& e) {
            Messages::error(e.text, this);
            // A weighing changed elsewhere is not stored. The correction is dropped and the lists
            // are reread through Vazgeç.
            BtnVazgecClick(page);
            return;
        }
        // The bookmark is taken after saving, so it points at the corrected row.
        remembered = Remembered{&list, list.bookmark()};
        // The correction is stored: a printing failure is told once the list is back.
        try {
            documents::printTicketAndWaybill(list, documents::Printers::Named, this);
        } catch (const PlatformError& e) {
            printFailure = e.text;
        }
    }
    // The record number is read before rereadLists, because the reread moves the list. A closed
    // list gives 0.
    const qint64 recordNo = list.isOpen() ? list.integer(Fld::KayitNo) : 0;
    Mode = WeighingMode::Idle;
    browse(page);
    rereadLists();
    if (stored) list.locate(Fld::KayitNo, recordNo);
    showNames();
    page.search->setFocus();
    // The print failure is shown only after the page is back in browsing with the corrected row
    // found again.
    if (!printFailure.isEmpty()) Application::showError(printFailure);
}

void TFormTartiList::BtnVazgecClick(Page& page) {
    Mode = WeighingMode::Idle;
    // Edits on both correctable lists are cancelled, not only this page's. Browse runs only for
    // pages that have a Düzelt button.
    for (Page* changed : {&open, &completed})
        if (correcting(*changed)) changed->list->cancel();
    if (page.correct) browse(page);
    page.search->setFocus();
    rereadLists();
    showNames();
}
