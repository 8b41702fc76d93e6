#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class DBGrid;
class QWidget;

// The texts a site gives the driver, destination and vehicle-type labels and column headings
// (the fields of `TartiEkran2`: "Sofor", "SevkYeri", "AracTipi" for labels, the same with "B"
// for headings). The field configuration announces them when it applies them; each screen
// follows the texts it shows on its own controls, so no screen reaches into another.
class FieldTexts : public QObject {
    Q_OBJECT
public:
    static FieldTexts& instance();
    // Texts by field; a field not in `texts` is left alone.
    void announce(const QMap<QString, QString>& texts);
    // Every text announced so far, so a control that starts following later shows it too.
    const QMap<QString, QString>& current() const { return texts; }
    // A program starting on a data root forgets the texts of any earlier one.
    void clear() { texts.clear(); }

    // `control` (a label or a check box) takes the text of `textField` from now on.
    static void followCaption(QWidget* control, const QString& textField);
    // The column of `field` in `grid` takes the text of `textField` as its heading.
    static void followHeading(DBGrid* grid, const QString& field, const QString& textField);

signals:
    void changed(const QMap<QString, QString>& texts);

private:
    FieldTexts() = default;
    QMap<QString, QString> texts;
};
