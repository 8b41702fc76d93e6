// Finding on the weighing list: by plate on every page, by ticket number among the completed
// weighings, and the next match after the current row. Each is one indexed query, whatever
// the size of the list.
#include "TFormTartiList.h"

#include "EntryFields.h"
#include "data/Names.h"
#include "data/TDM.h"
#include "platform/Errors.h"
#include "platform/FieldCodec.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>

bool TFormTartiList::searchTextGiven(QLineEdit* field) {
    if (!FieldCodec::withoutLeadingBlanks(field->text()).isEmpty()) return true;
    Messages::error(QStringLiteral("Lütfen Bir Değer Giriniz!!!"), this);
    field->setFocus();
    return false;
}

bool TFormTartiList::ticketNumberGiven(QLineEdit* field) {
    if (!searchTextGiven(field)) return false;
    if (FieldCodec::onlyDigits(field->text())) return true;
    Messages::error(QStringLiteral("Sadece rakam giriniz!!!"), this);
    field->setFocus();
    return false;
}

void TFormTartiList::notFound(QLineEdit* field) {
    Messages::info(QStringLiteral("Aranılan kayıt bulunamadı!!!"), this);
    field->setFocus();
}

void TFormTartiList::BtnBulClick(Page& page) {
    if (!searchTextGiven(page.search)) return;
    if (!page.list->locate(Fld::Plaka, page.search->text(), Dataset::CaseInsensitive)) {
        notFound(page.search);
        return;
    }
    CellClick(page);
}

void TFormTartiList::BtnBulF2Click() {
    if (!ticketNumberGiven(EditBulF2)) return;
    if (!completed.list->locate(Fld::FisNo, EditBulF2->text())) {
        notFound(EditBulF2);
        return;
    }
    CellClick(completed);
}

void TFormTartiList::BtnBulD2Click() {
    if (!searchTextGiven(completed.search)) return;
    findNext(Fld::Plaka, completed.search->text(), completed.search);
}

// A ticket number with other characters than digits is refused as "BUL" beside it refuses it.
void TFormTartiList::BtnBulFS2Click() {
    if (!ticketNumberGiven(EditBulF2)) return;
    findNext(Fld::FisNo, EditBulF2->text(), EditBulF2);
}

// The first row after the current one that matches exactly becomes current and remembered. At
// the end of the list the remembered row is current again while it is still there (else the
// list stands on its last row and the row is forgotten).
void TFormTartiList::findNext(const QString& field, const QString& value, QLineEdit* from) {
    Dataset& list = *completed.list;
    if (!list.isEmpty() && list.locateNext(field, value)) {
        remembered = Remembered{&list, list.bookmark()};
        CellClick(completed);
        return;
    }
    bool returned = false;
    if (remembered && remembered->list == &list) {
        try {
            list.gotoBookmark(remembered->row);
            returned = true;
        } catch (const PlatformError&) {
            // The row left the list (cancelled or changed elsewhere).
        }
    }
    if (!returned) {
        remembered.reset();
        list.last();
    }
    CellClick(completed);
    Messages::info(QStringLiteral("Başka kayıt bulunamadı!!!"), this);
    from->setFocus();
}

void TFormTartiList::CellClick(Page& page) {
    if (page.list->isOpen() && !page.list->text(Fld::Plaka).isEmpty())
        page.fields->showNamesInLists();
}

void TFormTartiList::showNames() {
    for (Page& page : pages)
        CellClick(page);
}
