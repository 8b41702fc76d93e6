#include "DBLookupEdit.h"

#include "platform/Dataset.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

DBLookupEdit::DBLookupEdit(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void DBLookupEdit::bindList(Dataset* dataset, const QString& keyField, const QString& shownField) {
    if (list) disconnect(list, nullptr, this, nullptr);
    list = dataset;
    key = keyField;
    shown = shownField;
    connect(dataset, &Dataset::dataChanged, this, &DBLookupEdit::reloadList);
    reloadList();
}

void DBLookupEdit::reloadList() {
    const QString typed = currentText();
    const QVariant selected = selectedKey();
    clear();
    if (!list || !list->isOpen()) return;
    // Walk a bookmark-free copy of the rows so the list dataset's cursor stays where it is.
    const Dataset::Row* after = nullptr;
    QList<Dataset::Row> page;
    const int keyIndex = list->definition().indexOf(key);
    const int shownIndex = list->definition().indexOf(shown);
    do {
        page = list->fetchRows(after, 500);
        for (const Dataset::Row& row : page)
            addItem(row.values.value(shownIndex).toString(), row.values.value(keyIndex));
        if (!page.isEmpty()) after = &page.last();
    } while (page.size() == 500);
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
    if (index < 0) setEditText(QString());
}

void DBLookupEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F9) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}
