/*
 * Runs the purge screen. Three buttons mark the open, the completed or the cancelled weighings
 * through RecordPurge. A fourth button, enabled only after BitBtn1Click accepts a code checked
 * against the current time, writes a database backup and then deletes all records. Each purge
 * warns, asks for confirmation, refreshes its source dataset whatever the answer, acts only on
 * Yes, and reopens the lists on every way out, a thrown error included. Görüntüle previews the
 * built-in Temizle report over a cursor of its own.
 */
#include "TFormTemizle.h"

#include "core/PurgeCode.h"
#include "core/ServiceCode.h"
#include "data/DatabaseBackup.h"
#include "data/TDM.h"
#include "documents/ReportLayouts.h"
#include "platform/Clock.h"
#include "platform/print/ReportPreview.h"
#include "platform/report/ReportData.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/ui/ScreenRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared by the marking purges and the full purge; the full purge adds the backup path to it.
const QString kDone = QStringLiteral("Silme İşlemi Başarıyla Tamamlandı!!!");

// Builds one large, bold purge button that also reacts to Enter.
QPushButton* purgeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(380, 48);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    HandlerKit::enterPresses(button);
    return button;
}

// A long step on the user's thread: the pointer shows that the program is busy.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
} // namespace

TFormTemizle::TFormTemizle(TDM& dataModule, QWidget* parent) : QWidget(parent), dm(dataModule) {
    setObjectName(QStringLiteral("FormTemizle"));
    setWindowTitle(QStringLiteral("Dosya Temizleme"));
    // FormShow runs on each showing through the lifecycle hook.
    ScreenLifecycle::attach(this, {.show = [this] { FormShow(); }});
    build();
}

void TFormTemizle::build() {
    SpeedBtnTarti1 =
        purgeButton(this, "SpeedBtnTarti1", QStringLiteral("TAMAMLANMAMIŞ TARTILARI TEMİZLE"));
    SpeedBtnTarti2 =
        purgeButton(this, "SpeedBtnTarti2", QStringLiteral("TAMAMLANMIŞ TARTILARI TEMİZLE"));
    SpeedBtnIptal =
        purgeButton(this, "SpeedBtnIptal", QStringLiteral("İPTAL EDİLMİŞ TARTILARI TEMİZLE"));
    SpeedBtnGenel = purgeButton(this, "SpeedBtnGenel", QStringLiteral("TÜMÜNÜ TEMİZLE"));
    SpeedBtnGenel->setEnabled(false); // until the hour's code is entered

    auto* codeBox = new QGroupBox(this);
    EditKod1 = new QLineEdit(codeBox);
    EditKod1->setObjectName(QStringLiteral("EditKod1"));
    // A code is at most eight characters.
    EditKod1->setMaxLength(8);
    auto* Label1 = new QLabel(QStringLiteral("Kod"), codeBox);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(EditKod1);
    BitBtn1 = new QPushButton(QStringLiteral("TAMAM"), codeBox);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    HandlerKit::enterPresses(BitBtn1);
    auto* code = new QHBoxLayout(codeBox);
    code->addWidget(Label1);
    code->addWidget(EditKod1);
    code->addWidget(BitBtn1);

    BitBtnDetayli1 = new QPushButton(QStringLiteral("Görüntüle"), this);
    BitBtnDetayli1->setObjectName(QStringLiteral("BitBtnDetayli1"));
    HandlerKit::enterPresses(BitBtnDetayli1);

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* purge : {SpeedBtnTarti1, SpeedBtnTarti2, SpeedBtnIptal, SpeedBtnGenel})
        layout->addWidget(purge);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(codeBox);
    bottom->addStretch();
    bottom->addWidget(BitBtnDetayli1, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    using S = TFormTemizle;
    // Each button paired with its slot, connected in one loop through HandlerKit.
    const std::pair<QPushButton*, void (S::*)()> handlers[] = {
        {SpeedBtnTarti1, &S::SpeedBtnTarti1Click},
        {SpeedBtnTarti2, &S::SpeedBtnTarti2Click},
        {SpeedBtnIptal, &S::SpeedBtnIptalClick},
        {SpeedBtnGenel, &S::SpeedBtnGenelClick},
        {BitBtn1, &S::BitBtn1Click},
        {BitBtnDetayli1, &S::BitBtnDetayli1Click}};
    for (const auto& [control, handler] : handlers)
        HandlerKit::connect(control, &QPushButton::clicked, this, handler);
}

void TFormTemizle::FormShow() {
    // "TÜMÜNÜ TEMİZLE" keeps its state: once unlocked it stays so until the program ends.
    EditKod1->clear();
    EditKod1->setFocus();
}

// Any answer other than Yes, a closed box included, counts as a refusal.
bool TFormTemizle::confirmed() {
    return Messages::show(Messages::Kind::Question, QStringLiteral("Dikkat"),
                          QStringLiteral("Silmek İstedinize Eminmisiniz"),
                          QMessageBox::Yes | QMessageBox::No, this) == QMessageBox::Yes;
}

void TFormTemizle::purgeMarking(RecordPurge::Marking marking) {
    // The backup warning comes before the question and is shown even if the user then declines.
    Messages::error(QStringLiteral("Data Klasörünü Yedeklemeyi Unutmayınız. Aksi Halde "
                                   "Bilgilere Tekrar Ulaşamazsınız!!!"),
                    this);
    // The answer is taken before the refresh, so the source list is refreshed even on No.
    const bool yes = confirmed();
    try {
        dm.dataset(RecordPurge::sourceList(marking)).refresh();
        if (yes) {
            BusyPointer busy;
            RecordPurge::mark(dm, marking);
            Messages::info(kDone, this);
        }
    } catch (...) {
        RecordPurge::reopenLists(dm);
        throw;
    }
    RecordPurge::reopenLists(dm);
}

void TFormTemizle::SpeedBtnTarti1Click() {
    purgeMarking(RecordPurge::Marking::Open);
}

void TFormTemizle::SpeedBtnTarti2Click() {
    purgeMarking(RecordPurge::Marking::Completed);
}

void TFormTemizle::SpeedBtnIptalClick() {
    purgeMarking(RecordPurge::Marking::Cancelled);
}

void TFormTemizle::SpeedBtnGenelClick() {
    Messages::error(QStringLiteral("DİKKAT TÜM VERİLER SİLİNECEK !!!"), this);
    const bool yes = confirmed();
    try {
        // As with the markings, the refresh happens whether or not the user agreed.
        dm.dataset(QStringLiteral("tartim")).refresh();
        if (yes) {
            BusyPointer busy;
            // Nothing is deleted without a copy to go back to.
            QString backup;
            // Only a PlatformError from the backup is handled here. Any other error reaches the
            // outer catch, which reopens the lists and rethrows.
            try {
                backup = DatabaseBackup::write(dm.ADOCnnTarti().connectionText());
            } catch (const PlatformError& e) {
                Messages::error(e.text + QStringLiteral("\nKayıtlar silinmedi."), this);
                // The lists are reopened here because the early return skips the reopen at the
                // end.
                RecordPurge::reopenLists(dm);
                return;
            }
            RecordPurge::deleteAll(dm);
            // The message names the backup that DatabaseBackup::write returned, so the user knows
            // where the copy went.
            Messages::info(kDone + QStringLiteral("\nYedek: ") + backup, this);
        }
    } catch (...) {
        RecordPurge::reopenLists(dm);
        throw;
    }
    RecordPurge::reopenLists(dm);
}

// Shows the refusal and puts the focus back in the code field for another try.
void TFormTemizle::refuseCode(const QString& text) {
    Messages::error(text, this);
    EditKod1->setFocus();
}

void TFormTemizle::BitBtn1Click() {
    const QString typed = EditKod1->text();
    const ServiceCode::Typed kind = ServiceCode::check(typed);
    // Any text other than plain digits is refused with the message ServiceCode gives for its kind.
    if (kind != ServiceCode::Typed::Digits) return refuseCode(ServiceCode::refusal(kind));
    // The code is checked against the current time, so a code that fits one moment can fail at
    // another.
    if (!PurgeCode::matches(typed, Clock::now())) return refuseCode(ServiceCode::wrongCode);
    // Nothing disables the button again afterwards.
    SpeedBtnGenel->setEnabled(true);
    Messages::info(QStringLiteral("Şifre İşlemi Doğrulandı!!!"), this);
}

void TFormTemizle::BitBtnDetayli1Click() {
    // The report walks rows of its own; the data module's log stays where it is.
    Dataset& log = dm.dataset(QStringLiteral("Temizle"));
    Dataset rows(log.connection(), log.definition());
    rows.open();
    report::ReportData data;
    // The report's rows are added to the report data under this name.
    data.add(QStringLiteral("frxDBDatasetTemizle"), std::make_shared<report::DatasetSource>(rows));
    report::ReportPreview::showReport(documents::builtInLayout(QStringLiteral("frxReportTemizle")),
                                      data, this);
}
