/*
 * Provides a column of five buttons that drives new, change, delete, save and cancel on one
 * dataset. There is no separate entry flag: entering is read back from whether Kaydet is enabled,
 * and each change of it is sent out through enteringChanged so the host can lock its other
 * controls. Saving applies the host's refusal rule, asks for confirmation only after Değiştir
 * (mode 2), applies the save rule, and then rereads the list while keeping the current row.
 * Cancelling, or the host calling dropPending, rereads the list and returns to browsing.
 */
#include "RecordActions.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLook.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {
// Only an explicit Yes counts; any other result is treated as No.
bool askedYes(const QString& question, QWidget* parent) {
    return Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"), question,
                          QMessageBox::Yes | QMessageBox::No, parent) == QMessageBox::Yes;
}
} // namespace

RecordActions::RecordActions(Dataset& records, Rules recordRules, QWidget* parent)
    : QWidget(parent), list(records), rules(std::move(recordRules)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    BtnYeniKayit = ScreenLook::button(this, "BtnYeniKayit", QStringLiteral("Yeni Kayıt"));
    BtnDegistir = ScreenLook::button(this, "BtnDegistir", QStringLiteral("Değiştir"));
    BtnSil = ScreenLook::button(this, "BtnSil", QStringLiteral("Sil"));
    BtnKaydet = ScreenLook::button(this, "BtnKaydet", QStringLiteral("Kaydet"));
    BtnIptal = ScreenLook::button(this, "BtnIptal", QStringLiteral("İptal"));
    using R = RecordActions;
    // One table both adds and connects each button, so the visual order is this order.
    const std::pair<QPushButton*, void (R::*)()> handlers[] = {
        {BtnYeniKayit, &R::BtnYeniKayitClick},
        {BtnDegistir, &R::BtnDegistirClick},
        {BtnSil, &R::BtnSilClick},
        {BtnKaydet, &R::BtnKaydetClick},
        {BtnIptal, &R::BtnIptalClick}};
    for (const auto& [control, handler] : handlers) {
        column->addWidget(control);
        HandlerKit::connect(control, &QPushButton::clicked, this, handler);
    }
    column->addStretch();
    setEntering(false);
}

bool RecordActions::entering() const {
    return BtnKaydet->isEnabled();
}

void RecordActions::setEntering(bool on) {
    BtnYeniKayit->setEnabled(!on);
    BtnDegistir->setEnabled(!on);
    BtnSil->setEnabled(!on);
    BtnKaydet->setEnabled(on);
    // İptal stays enabled in both states.
    BtnIptal->setEnabled(true);
    emit enteringChanged(on);
}

void RecordActions::startEntry() {
    setEntering(true);
    if (firstField) firstField->setFocus();
}

void RecordActions::BtnYeniKayitClick() {
    list.append();
    startEntry();
}

void RecordActions::BtnDegistirClick() {
    // Mode is set to 2 only here, so a new record is saved without being asked about.
    if (list.isEmpty()) return; // nothing to change
    list.edit();
    startEntry();
    mode = 2;
}

void RecordActions::refuse(const QString& text) {
    // The record stays in entry with what was typed, to be corrected.
    Messages::error(text, window());
    if (firstField) firstField->setFocus();
}

void RecordActions::BtnKaydetClick() {
    // std::exchange reads whether this save follows Değiştir and resets the mode in the same step.
    const bool changing = std::exchange(mode, 0) == 2;
    // A refusal returns while the buttons stay in entry, keeping the typed values.
    if (const auto refused = rules.refusal()) return refuse(*refused);
    if (!changing || askedYes(QStringLiteral("Değiştirmek İstedinize Eminmisiniz"), window())) {
        if (const auto refused = rules.save()) return refuse(*refused);
        Messages::info(QStringLiteral("Kayıt İşlemi Başarıyla Tamamlandı!!!"), window());
        // Stays on the saved record if it can still be found.
        refreshKeepingRow();
    } else {
        list.cancel(); // the record keeps what is stored
    }
    setEntering(false);
    BtnYeniKayit->setFocus();
}

void RecordActions::dropPending() {
    // The host's close handler calls this too. Mode is cleared so that the next save does not ask
    // for confirmation.
    list.refresh();
    setEntering(false);
    mode = 0;
}

void RecordActions::BtnIptalClick() {
    dropPending();
}

void RecordActions::BtnSilClick() {
    // An empty list, or a No, leaves everything unchanged. Deleting does not enter the entry
    // state.
    if (list.isEmpty()) return;
    if (!askedYes(QStringLiteral("Silmek İstedinize Eminmisiniz"), window())) return;
    list.remove();
    refreshKeepingRow();
}

void RecordActions::refreshKeepingRow() {
    const Dataset::Bookmark mark = list.bookmark();
    list.refresh();
    // A bookmark with id 0 is not followed, and the list stays where refresh left it.
    if (mark.id == 0) return;
    try {
        list.gotoBookmark(mark);
    } catch (const PlatformError&) {
        // Gone meanwhile: the list stays on its first row.
    }
}
