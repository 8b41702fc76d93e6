#pragma once

#include <QPointer>
#include <QWidget>

class Dataset;
class QToolButton;

// First, previous, next and last record of a dataset.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget* parent = nullptr);
    void bind(Dataset* dataset);

private:
    QToolButton* button(const QString& name, const QString& glyph, const QString& hint);
    QPointer<Dataset> source;
};
