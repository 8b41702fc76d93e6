#pragma once

#include <QLineEdit>
#include <QPointer>

class Dataset;

// A line edit bound to one field of a dataset's current row. It shows the field, puts the
// dataset into edit state when the user types, and writes what is typed into the field.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const { return source; }
    const QString& field() const { return fieldName; }
    // Upper case by Turkish rules and no control characters as the user types or pastes
    // (plates, names, codes).
    void setUpperCase(bool on) { upperCase = on; }

private:
    void showField();
    void userTyped();
    void writeBack();

    QPointer<Dataset> source;
    QString fieldName;
    bool upperCase = false;
    bool showing = false;
};
