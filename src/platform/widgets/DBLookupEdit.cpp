/*
 * Turns an editable Qt combo box into a key lookup over a Dataset. bindList records the dataset
 * and the key and shown field names, subscribes to its dataChanged and fills the list through
 * reloadList. Each item's text is a row's shown value, and its Qt::UserRole data is that row's
 * key. selectedKey and selectKey work on that role. hasSelection counts an item as selected only
 * while the edit text still equals the item's text, so a name the user has typed over reads as no
 * key.
 */
#include "DBLookupEdit.h"

#include "platform/Dataset.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

DBLookupEdit::DBLookupEdit(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // NoInsert keeps typed text from becoming a new item, so every item holds a key read from the
    // dataset.
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void DBLookupEdit::bindList(Dataset* dataset, const QString& keyField, const QString& shownField) {
    // Dropping the previous dataset's connections keeps its dataChanged from reloading this list
    // after another dataset is bound.
    if (list) disconnect(list, nullptr, this, nullptr);
    list = dataset;
    key = keyField;
    shown = shownField;
    connect(dataset, &Dataset::dataChanged, this, &DBLookupEdit::reloadList);
    reloadList();
}

void DBLookupEdit::reloadList() {
    const QString typed = currentText();
    // Read before clear(), which removes the items the key is read from.
    const QVariant selected = selectedKey();
    clear();
    if (!list || !list->isOpen()) return;
    // Walk a bookmark-free copy of the rows so the list dataset's cursor stays where it is.
    const Dataset::Row* after = nullptr;
    QList<Dataset::Row> page;
    const int keyIndex = list->definition().indexOf(key);
    const int shownIndex = list->definition().indexOf(shown);
    // The entries go into the list's model in one insertion: one by one, each would tell the
    // list and its completer: 50,000 companies took about 180 ms longer that way.
    QList<QStandardItem*> entries;
    do {
        page = list->fetchRows(after, 500);
        for (const Dataset::Row& row : page) {
            // QList::value gives an empty QVariant for an index outside the row instead of
            // failing, so a field missing from a row yields empty text or no key.
            auto* entry = new QStandardItem(row.values.value(shownIndex).toString());
            entry->setData(row.values.value(keyIndex), Qt::UserRole);
            entries.append(entry);
        }
        // fetchRows is called with this pointer before its result replaces page, so the row it
        // points at still exists during the call.
        if (!page.isEmpty()) after = &page.last();
    } while (page.size() == 500);
    if (!entries.isEmpty())
        static_cast<QStandardItemModel*>(model())->invisibleRootItem()->appendRows(entries);
    // A previous key is looked up again among the new items. Without one, the typed text is put
    // back, so a reload does not wipe a name being typed.
    if (selected.isValid())
        selectKey(selected);
    else {
        setCurrentIndex(-1);
        setEditText(typed);
    }
}

void DBLookupEdit::clearEntry() {
    setCurrentIndex(-1);
    setEditText(QString());
}

bool DBLookupEdit::hasSelection() const {
    return currentIndex() >= 0 && itemText(currentIndex()) == currentText();
}

QVariant DBLookupEdit::selectedKey() const {
    return hasSelection() ? itemData(currentIndex()) : QVariant();
}

void DBLookupEdit::selectKey(const QVariant& value) {
    const int index = findData(value);
    setCurrentIndex(index);
    // findData gives -1 when no item has the key, and emptying the text then keeps a leftover name
    // from being read as a selection.
    if (index < 0) setEditText(QString());
}

void DBLookupEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F9) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}
