#pragma once

#include <QDateEdit>
#include <QPointer>

class Dataset;

// A date picker bound to a date field of a dataset's current row. An empty field shows as a
// blank picker (the earliest date it offers), and picking that blank empties the field, so an
// empty date is never shown as a real one.
class DBDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DBDatePicker(QWidget* parent = nullptr);
    void bind(Dataset* dataset, const QString& field);

private:
    void showField();
    void userChanged(QDate date);

    QPointer<Dataset> source;
    QString fieldName;
    bool showing = false;
};
