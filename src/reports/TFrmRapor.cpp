/*
 * Handles the reports screen. Each report button checks its inputs, writes the station's filter
 * row through ReportFilterRow and shows the report prepared by ReportRequests in a modal preview.
 * The export button writes the same detailed filter and sends one of the two detailed queries to a
 * spreadsheet. FormShow fills the dates, months and years from today, and FormActivate clears the
 * filter row on each activation. The code edits look up a numeric code in a list dataset to fill
 * the name edit beside them.
 */
#include "TFrmRapor.h"

#include "ReportFilterRow.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "documents/SpreadsheetExport.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"
#include "platform/print/ReportDesigner.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/HandlerKit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

using ReportRequests::Kind;

namespace {
// The year lists run from the first year the program kept weighings to the next year, so the
// current year can always be chosen.
constexpr int kFirstYear = 2011;

void fillYears(QComboBox* years, int current) {
    years->clear();
    for (int y = kFirstYear; y <= current + 1; ++y)
        years->addItem(QString::number(y));
    years->setCurrentText(QString::number(current));
}

// "8:05" or "08:05" as "08:05"; empty when it is no time of day.
QString timeOfDay(const QString& typed) {
    const QTime t =
        QTime::fromString(QString(typed).remove(QLatin1Char(' ')), QStringLiteral("H:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}
} // namespace

TFrmRapor::TFrmRapor(TDM& dataModule, QWidget* parent) : QWidget(parent), dm(dataModule) {
    setObjectName(QStringLiteral("FrmRapor"));
    setWindowTitle(QStringLiteral("Raporlar Ekranı "));
    ScreenLifecycle::attach(
        this, {.show = [this] { FormShow(); }, .activate = [this] { FormActivate(); }});
    build();
    connectHandlers();
    // Also called directly, so the controls hold today's values before the screen is first shown.
    FormShow();
}

// ---- window events ----

void TFrmRapor::FormShow() {
    const QDate today = Clock::today();
    for (QDateEdit* picker : {DateTimePickerDet1, DateTimePickerDet2, DateTimePickerGunluk})
        picker->setDate(today);
    // Zero-padded to two digits (3 becomes "03"), so monthYear gives the MM.YYYY form that
    // writeMonth takes.
    const QString month = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    for (QComboBox* months : {ComBoxAylikAy, ComBoxMBAy, ComBoxFBAy})
        months->setCurrentText(month);
    for (QComboBox* years : {ComBoxAylikYil, ComBoxMBYil, ComBoxFBYil})
        fillYears(years, today.year());
}

void TFrmRapor::FormActivate() {
    // Each visit starts without the filters of the last one.
    ReportFilterRow::clear(dm);
}

// ---- reports ----

bool TFrmRapor::writeDetailFilter() {
    // Both times are checked before anything is written, so a bad time leaves the filter row
    // unchanged and the focus goes to the first bad edit.
    for (QLineEdit* edit : {MaskEditBasSaati, MaskEditBitSaati})
        if (timeOfDay(edit->text()).isEmpty()) {
            Messages::error(QStringLiteral("Saat SS:DD biçiminde girilmeli (00:00 - 23:59)."),
                            this);
            edit->setFocus();
            return false;
        }
    // The times are stored normalized ("8:05" as "08:05"), which keeps overMidnight's text
    // comparison in time order.
    ReportFilterRow::writeDetail(
        dm, {DateTimePickerDet1->date(), DateTimePickerDet2->date(),
             timeOfDay(MaskEditBasSaati->text()), timeOfDay(MaskEditBitSaati->text()),
             ComboBoxDet1->currentText(), FrmRprDetPlaka->text(), FrmRprDetSevk->text(),
             FrmRprDetOpr->text(), EditDFAdi->text(), EditDMAdi->text()});
    return true;
}

void TFrmRapor::showReport(Kind kind) {
    report::ReportPreview::showModal(ReportRequests::prepared(dm, kind), this);
}

QString TFrmRapor::monthYear(QComboBox* month, QComboBox* year) const {
    return month->currentText() + QLatin1Char('.') + year->currentText();
}

void TFrmRapor::BitBtnDetayli1Click() {
    if (writeDetailFilter()) showReport(Kind::Detailed1);
}

void TFrmRapor::BitBtnDetayli2Click() {
    if (writeDetailFilter()) showReport(Kind::Detailed2);
}

void TFrmRapor::BitBtnExelClick() {
    if (!writeDetailFilter()) return;
    Dataset& plain = dm.dataset(QStringLiteral("SrgDetayliYed"));
    Dataset& night = dm.dataset(QStringLiteral("SrgDetayliYedSaatOr"));
    // Closed, so that the export's one reading of the selection is the only one.
    plain.close();
    night.close();
    // The query is chosen after the filter row is written, by the same overMidnight test that
    // templatePath uses for the detailed reports.
    documents::exportToSpreadsheet(ReportFilterRow::overMidnight(dm) ? night : plain, this);
}

void TFrmRapor::BitBtnGunlukClick() {
    ReportFilterRow::writeDay(dm, DateTimePickerGunluk->date());
    showReport(Kind::Daily);
}

void TFrmRapor::BitBtnAylikClick() {
    ReportFilterRow::writeMonth(dm, monthYear(ComBoxAylikAy, ComBoxAylikYil));
    showReport(Kind::Monthly);
}

void TFrmRapor::BitBtnMB1Click() {
    ReportFilterRow::writeMonth(dm, monthYear(ComBoxMBAy, ComBoxMBYil));
    showReport(Kind::ByProduct1);
}

void TFrmRapor::BitBtnMB2Click() {
    // The name edit is checked rather than the code, since lookUpCode fills the name only when the
    // code is found.
    if (EditMBMKAdi->text().isEmpty()) {
        Messages::plain(QStringLiteral("Lütfen Mamul Kodu Giriniz!!!"), this);
        EditMBMKodu->setFocus();
        return;
    }
    ReportFilterRow::writeMonth(dm, monthYear(ComBoxMBAy, ComBoxMBYil), {}, EditMBMKAdi->text());
    showReport(Kind::ByProduct2);
}

void TFrmRapor::BitBtnFB1Click() {
    ReportFilterRow::writeMonth(dm, monthYear(ComBoxFBAy, ComBoxFBYil));
    showReport(Kind::ByCompany1);
}

void TFrmRapor::BitBtnFB2Click() {
    if (EditFBFAdi->text().isEmpty()) {
        Messages::plain(QStringLiteral("Lütfen Firma Kodu Giriniz!!!"), this);
        EditFBFKod->setFocus();
        return;
    }
    ReportFilterRow::writeMonth(dm, monthYear(ComBoxFBAy, ComBoxFBYil), EditFBFAdi->text());
    showReport(Kind::ByCompany2);
}

// ---- code look-ups ----

void TFrmRapor::EditDFKodEnter() {
    // Entering the code edit empties both edits, so a name from a previous code does not stay
    // beside a new one.
    EditDFKod->clear();
    EditDFAdi->clear();
}

void TFrmRapor::EditDMKodEnter() {
    EditDMKod->clear();
    EditDMAdi->clear();
}

void TFrmRapor::lookUpCode(QLineEdit* code, QLineEdit* name, Dataset& list,
                           const QString& codeField, const QString& nameField,
                           bool clearWhenEmpty) {
    const QString text = code->text();
    // Any character other than 0-9, such as a minus or a space, is refused before the empty check;
    // "12a" shows the error and sends the focus back.
    for (const QChar c : text)
        if (c < u'0' || c > u'9') {
            Messages::error(QStringLiteral("Sadece rakam giriniz!!!"), this);
            focusSteps->returnFocus(code);
            return;
        }
    if (text.isEmpty()) {
        // The monthly edits empty their name when the code is empty. The detailed ones keep it,
        // their Enter handlers having emptied both edits already.
        if (clearWhenEmpty) name->clear();
        return;
    }
    // Codes such as "0" or "000" count as no code and send the focus back without a message;
    // toLongLong also gives 0 for more digits than a 64-bit number holds.
    if (text.toLongLong() == 0) {
        focusSteps->returnFocus(code);
        return;
    }
    if (!list.isOpen()) list.open();
    if (list.locate(codeField, text.toLongLong(), Dataset::CaseInsensitive | Dataset::PartialKey)) {
        // The name is read from the list after locate, which this code relies on to leave the list
        // at the found record.
        name->setText(list.text(nameField));
        return;
    }
    Messages::plain(QStringLiteral("Aranılan kayıt bulunamadı"), this);
    focusSteps->returnFocus(code);
}

void TFrmRapor::EditDFKodExit() {
    lookUpCode(EditDFKod, EditDFAdi, dm.dataset(Ds::SrgFirmalar), Fld::FirmaKodu, Fld::ListFirmaAdi,
               false);
}

void TFrmRapor::EditDMKodExit() {
    lookUpCode(EditDMKod, EditDMAdi, dm.dataset(Ds::SrgMamul), Fld::MamulKodu, Fld::ListMamulAdi,
               false);
}

void TFrmRapor::EditFBFKodExit() {
    lookUpCode(EditFBFKod, EditFBFAdi, dm.dataset(Ds::SrgFirmalar), Fld::FirmaKodu,
               Fld::ListFirmaAdi, true);
}

void TFrmRapor::EditMBMKoduExit() {
    lookUpCode(EditMBMKodu, EditMBMKAdi, dm.dataset(Ds::SrgMamul), Fld::MamulKodu,
               Fld::ListMamulAdi, true);
}

// ---- "Dizayn" ----

void TFrmRapor::design(Kind kind) {
    // The designer previews over the queries as the last report left them.
    const report::ReportData data = ReportRequests::reopenedData(dm, kind);
    // All four design entries are reports with a template file, and the designer opens the normal
    // template, not the over-midnight one.
    report::ReportDesigner::open(DataRoot::reportDir() + QLatin1Char('/') +
                                     ReportRequests::request(kind).templateFile,
                                 data, this);
}

void TFrmRapor::Detayl1Click() {
    design(Kind::Detailed1);
}
void TFrmRapor::Detayl2Click() {
    design(Kind::Detailed2);
}
void TFrmRapor::Gnlk1Click() {
    design(Kind::Daily);
}
void TFrmRapor::Aylk1Click() {
    design(Kind::Monthly);
}
