#pragma once

#include "core/FieldSettings.h"

#include <QFrame>
#include <QList>
#include <QMap>

class DBEdit;
class DBLookupEdit;
class Dataset;
class FocusSteps;
class QGridLayout;
class QLabel;
class QLineEdit;
class TDM;

// The field group every weighing screen and every page of the weighing list carries: plate,
// ticket number, company and product (by code or from a name list), driver, destination,
// vehicle type, waybill number, fee, direction and operator, over one record dataset. It owns
// the captions (each the buddy of its field), the limits, the capitals, locking, the
// company/product code and name-list rules, the waybill-digit and G/C rules and Enter moving
// on. The screen field configuration reaches every group through it.
//
// Control names are those of the weighing screens with the group's suffix ("DBEditSofor",
// "DBEditSofor2"); a screen finds nothing by name, it asks the group.
class EntryFields : public QFrame {
    Q_OBJECT
public:
    enum class Plate {
        Search, // "EditPlaka": a plain edit the screen searches with
        Bound   // "DBEditPlaka": the record's own plate, bound like the other fields
    };
    struct Options {
        QString suffix;                                     // "", "2", "3"
        QString companyList = QStringLiteral("DBLkpEditF"); // full name of the company list
        QString productList = QStringLiteral("DBLkpEditM"); // full name of the product list
        Plate plate = Plate::Search;
        // The record's company and product name columns (the cancelled list keeps the
        // table's own names).
        QString companyName = QStringLiteral("Firma Adı");
        QString productName = QStringLiteral("Mamul Adı");
    };
    // A read-only field the program fills (dates, times, weights), with its caption.
    struct ShownField {
        const char* label;
        const char* name;
        QString caption;
        QString field;
    };

    EntryFields(TDM& dm, Dataset& record, const Options& options, FocusSteps& steps,
                QWidget* parent);
    ~EntryFields() override;

    Dataset& record() const { return rec; }
    QLineEdit* plate() const { return plateEdit; }
    DBEdit* waybillNumber() const { return irsNo; }

    // One more row of read-only fields under the group, left to right; returns their edits.
    // Emptied with the group by clearShown() unless kept.
    enum Clearing { ClearedWithGroup, KeptWhenCleared };
    QList<DBEdit*> addShownRow(const QList<ShownField>& fields,
                               Clearing clearing = ClearedWithGroup);
    // Controls of the screen placed beside the direction field and reached after it by Tab
    // (the manual weight and its button).
    void addBesideDirection(QWidget* first, QWidget* second);

    // Locked: nothing can be typed and no field takes the focus. Unlocked: the optional fields
    // and the company and product controls of the stored entry style take input again (a bound
    // plate with them).
    void lock();
    void unlock();
    bool isLocked() const { return locked; }

    // Display only: every shown value is emptied; the record keeps its values.
    void clearShown();
    // The name lists show the record's company and product names ("." shows nothing).
    void showNamesInLists();
    // The lists show the names as text, without selecting an entry.
    void showNamesAsText(const QString& company, const QString& product);
    // The focus goes to the first field the configuration shows, in entry order.
    void focusFirstShownField();
    // A company or product code typed and not confirmed by leaving its field must still be
    // one of the list; the special codes need no entry. On failure the operator is told and
    // the code field takes the focus.
    bool codesKnown();

    // ---- the screen field configuration ----
    // Code edits or name lists; None changes nothing.
    void applyEntryStyle(EntryStyle style);
    // Company or product shown in one style: the other style's controls are hidden.
    void showCompanyStyle(bool company, bool byCode);
    // A flag of `TartiEkran`: 0 hides its fields and caption, any other value shows them
    // (company and product in the entry style given).
    void applyFlag(const QString& flag, int value, EntryStyle style);
    // A caption text of `TartiEkran2` ("Sofor", "SevkYeri", "AracTipi").
    void applyCaptionText(const QString& textField, const QString& text);

    // The field rules, run when the focus leaves or enters a field.
    void DBEditFKodExit();
    void DBEditMKodExit();
    void DBLkpEditFEnter();
    void DBLkpEditMEnter();
    void DBLkpEditFExit();
    void DBLkpEditMExit();
    void DBEditGCExit();
    void DBEditIrsNoExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Company or product: a code edit with its name edit, or a name list over a sorted list.
    struct Group {
        DBEdit* code = nullptr;
        DBEdit* name = nullptr;
        DBLookupEdit* list = nullptr;
        QLabel* label = nullptr;
        QString source;     // the list searched by code: `SrgFirmalar` / `SrgMamul`
        QString codeField;  // `Firma Kodu` / `Mamul Kodu`
        QString nameField;  // `Firma Adı` / `Mamul Adı` in the record
        QString shownField; // `Firma adi` / `Mamul Adi` in the list
    };
    QLabel* caption(const char* name, const QString& text, QWidget* buddy);
    DBEdit* field(const char* name, const QString& fieldName);
    DBLookupEdit* nameList(const QString& name, Dataset& list, const QString& key,
                           const QString& shown);
    void buildRows(const Options& options);
    void chainTabOrder();
    void watchFields();
    const Group& group(bool company) const;
    void codeLeft(const Group& g);
    void lookupEntered(DBLookupEdit* list);
    void lookupLeft(const Group& g);
    bool editable() const;
    QList<QWidget*> optionalFields() const;
    QList<QWidget*> flagControls(const QString& flag) const;

    TDM& dm;
    Dataset& rec;
    FocusSteps& focusSteps;
    QString suffix;
    QGridLayout* grid;
    bool locked = false;
    bool plateBound = false;

    QLineEdit* plateEdit;
    DBEdit* fisNo;
    Group companyGroup;
    Group productGroup;
    // Shorthands into the two groups.
    DBEdit*& fKod = companyGroup.code;
    DBEdit*& fAdi = companyGroup.name;
    DBLookupEdit*& lkpF = companyGroup.list;
    DBEdit*& mKod = productGroup.code;
    DBEdit*& mAdi = productGroup.name;
    DBLookupEdit*& lkpM = productGroup.list;
    DBEdit* sofor;
    DBEdit* sevkY;
    DBEdit* arac;
    DBEdit* irsNo;
    DBEdit* ucret;
    DBEdit* gc;
    DBEdit* opr;
    QMap<QString, QLabel*> captionOfText; // "Sofor", "SevkYeri", "AracTipi"
    QMap<QString, std::pair<QWidget*, QLabel*>> simpleFlags;
    QList<QWidget*> besideDirection;
    QList<DBEdit*> shownFields;
};
