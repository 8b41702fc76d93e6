#pragma once

#include <QComboBox>
#include <QPointer>

class Dataset;

// An editable drop-down list of a lookup dataset (key field, shown field). F9 opens the list.
// The selected entry's key, or none when the user typed a name that is not in the list.
class DBLookupEdit : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupEdit(QWidget* parent = nullptr);
    void bindList(Dataset* list, const QString& keyField, const QString& shownField);
    // Re-reads the entries from the list dataset.
    void reloadList();
    // Empties the edit: no entry selected, no text.
    void clearEntry();
    bool hasSelection() const;
    QVariant selectedKey() const;
    void selectKey(const QVariant& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<Dataset> list;
    QString key;
    QString shown;
};
