#pragma once

#include <QStringList>
#include <QWidget>

class DBGrid;
class Dataset;
class QLineEdit;
class QMenu;
class QPushButton;
class TDM;

// What the card and plate repeat-interval log screens share: the log in a grid, finding a row
// by its key, deleting the current row from the grid's menu, and deleting every row after a
// warning and a question. Each screen gives its log, its key and its names.
class IntervalLogScreen : public QWidget {
    Q_OBJECT
public:
    struct Layout {
        const char* objectName;
        QString caption;
        QString log;         // `KartTartiSuresi` / `PlakaTartiSuresi`
        QString keyField;    // what the search finds: `KartID` / `Plaka`
        QString searchLabel; // "KartID" / "Plaka"
        int searchLength;
        QStringList columns; // the grid's columns, in order
    };

public slots:
    void BtnBulClick();
    void Sil1Click();
    void BitBtn1Click();

protected:
    IntervalLogScreen(TDM& dm, const Layout& layout, QWidget* parent);

    Dataset& log() const;
    // Why the search text cannot be searched for, besides being empty; nothing when it can.
    virtual QString searchRefusal(const QString& text) const;
    // The row of the search text becomes current; false when there is none.
    virtual bool locate(const QString& text) = 0;

private:
    TDM& dm;
    const Layout spec;
    QLineEdit* EditBul1 = nullptr;
    QPushButton* BtnBul = nullptr;
    QPushButton* BitBtn1 = nullptr;
    DBGrid* DBGridSureList = nullptr;
    QMenu* PopupMenu1 = nullptr;
};
