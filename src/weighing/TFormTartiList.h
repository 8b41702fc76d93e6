#pragma once

#include "core/ListCorrection.h"
#include "platform/Dataset.h"

#include <QWidget>
#include <optional>

class DBGrid;
class EntryFields;
class FocusSteps;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TDM;

// "TARTIM LİSTESİ": the open, completed and cancelled weighings on three pages, each a grid
// over its list with the weighing's fields below it. The operator finds a weighing by plate
// (and, among the completed ones, by ticket number), cancels an open or completed one, and
// corrects one: the fields, and in the list's manual correction mode (`ManuelTarti`."No" 2)
// the weights and, for a completed weighing, the dates and times. A stored correction is
// printed again.
class TFormTartiList : public QWidget {
    Q_OBJECT
public:
    explicit TFormTartiList(TDM& dm, QWidget* parent = nullptr);
    ~TFormTartiList() override;

public slots:
    void FormShow();
    void FormClose();
    // The ticket-number search and the two "SONRAKİ" of the completed weighings.
    void BtnBulF2Click();
    void BtnBulD2Click();
    void BtnBulFS2Click();
    // "TAMAM" of the manual correction mode: page 1's entry weight, page 2's two weighings.
    void BtnManuelClick();
    void BtnManuelT1Click();
    void BtnManuelT2Click();
    // "Exele Aktar" on pages 1 and 3.
    void BitBtnT1ExelClick();
    void BitBtnIptExelClick();

private:
    // One page: its list, grid, field group and the buttons and search field every page has.
    struct Page {
        int index = 0;
        Dataset* list = nullptr;
        QWidget* tab = nullptr;
        DBGrid* grid = nullptr;
        EntryFields* fields = nullptr;
        QLineEdit* search = nullptr;
        QPushButton* find = nullptr;
        // Pages 1 and 2 only.
        QPushButton* correct = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* save = nullptr;
        QPushButton* back = nullptr;
        QList<QPushButton*> manualButtons;
        // Actions that move in or re-read the page's list; while a correction is open they would
        // drop it and put its edit on another row.
        QList<QPushButton*> listActions;
    };
    // One weighing's manual entry on page 2 ("1.TARTI" or "2.TARTI").
    struct ManualWeighing {
        QLabel* label = nullptr;
        QLineEdit* weight = nullptr;
        QDateEdit* date = nullptr;
        QTimeEdit* time = nullptr;
        QPushButton* apply = nullptr;
    };

    // Layout (TFormTartiList.cpp).
    void buildPages();
    QWidget* buildPage(Page& page, const QString& caption, const QString& suffix);
    QLineEdit* searchField(QWidget* parent, const char* name, const QString& caption,
                           QLayout* into);
    QWidget* buildManualWeighings(QWidget* parent);
    ManualWeighing manualWeighing(QWidget* parent, int number, QLayout* into);
    void connectHandlers();

    // Handlers shared by the pages (TFormTartiListFind.cpp, TFormTartiListChange.cpp).
    void BtnBulClick(Page& page);
    void BtnIptalEtClick(Page& page);
    void BtnDuzeltClick(Page& page);
    void BtnKaydetClick(Page& page);
    void BtnVazgecClick(Page& page);
    void CellClick(Page& page);

    // "Lütfen Bir Değer Giriniz!!!" for an empty field; false then.
    bool searchTextGiven(QLineEdit* field);
    // Digits only, else "Sadece rakam giriniz!!!"; false then.
    bool ticketNumberGiven(QLineEdit* field);
    void findNext(const QString& field, const QString& value, QLineEdit* from);
    void notFound(QLineEdit* field);

    void browse(Page& page);
    bool correcting(const Page& page) const;
    void showNames();
    void rereadLists();
    void showStored(const ManualWeighing& manual, const QDate& date, const QString& time,
                    const QString& weight);
    void applyManualWeighing(const ManualWeighing& manual, const QString& dateField,
                             const QString& timeField, const QString& weightField);
    bool manualCorrectionMode() const;
    void setManualControlsVisible(bool visible);
    ListCorrection::Kind kindOf(const Page& page) const;

    TDM& dm;
    FocusSteps* focusSteps;
    QTabWidget* PageControl1 = nullptr;
    Page pages[3];
    Page& open = pages[0];
    Page& completed = pages[1];
    Page& cancelled = pages[2];

    QLineEdit* EditBulF2 = nullptr;
    QPushButton* BtnBulF2 = nullptr;
    QPushButton* BtnBulD2 = nullptr;
    QPushButton* BtnBulFS2 = nullptr;
    QPushButton* BtnVazgec3 = nullptr;
    QPushButton* BitBtnT1Exel = nullptr;
    QPushButton* BitBtnIptExel = nullptr;
    QLineEdit* EditManuel = nullptr;
    QPushButton* BtnManuel = nullptr;
    QWidget* manualWeighings = nullptr;
    ManualWeighing first;
    ManualWeighing second;

    // The remembered row: set by a successful "SONRAKİ" and by a stored correction.
    struct Remembered {
        Dataset* list;
        Dataset::Bookmark row;
    };
    std::optional<Remembered> remembered;
};
