#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class DBEdit;
class DBGrid;
class DBNavigator;
class Dataset;
class QLineEdit;
class QPushButton;
class TDM;

class RecordActions;

namespace MasterRecords {
struct Kind;
using Typed = QHash<QString, QString>;
} // namespace MasterRecords

// What the companies and products screens share: a list of records with a code and a name,
// kept through data edits, a grid and a navigator; new, change (asked for before it is
// stored), delete (asked for), save, cancel; finding by code and by name; the list report.
// Each screen gives its control names and captions; the screens differ in nothing else.
class MasterDataScreen : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        const char* edit;
        const char* label;
        QString caption;
        bool upperCase = true;
    };
    struct Search {
        const char* edit;
        const char* label;
        QString caption;
        const char* button;
        int maxLength;
    };
    struct Layout {
        const char* objectName;
        QString caption;
        const MasterRecords::Kind& kind;
        QList<Entry> entries; // one per field of the kind, in its order
        const char* grid;
        QStringList columnTitles; // one per field of the kind
        const char* navigator;
        Search byCode;
        Search byName;
        const char* listButton;
        QString listCaption;
        QString reportObject;  // the built-in list layout
        QString reportDataset; // the name its data band reads
    };

    // The edit mode: 2 while a record is being changed, else 0. Saving asks for confirmation
    // only in 2.
    int editMode() const;

public slots:
    void FormActivate();
    void FormClose();

protected:
    MasterDataScreen(TDM& dm, const Layout& layout, QWidget* parent);

    // The handlers of the two "BUL" buttons and the list button.
    void findByCode();
    void findByName();
    void showList();

private:
    void build();
    QWidget* buildEntries();
    QWidget* buildSearches();
    void connectHandlers();
    // Browsing: the record actions, searches, grid and navigator work and the edits are
    // read-only. Entering (new or change): only the edits, "Kaydet" and "İptal" work, so the
    // pending record cannot be stored or dropped by moving to another one.
    void setEntering(bool entering);
    // What the edits hold, by field name.
    MasterRecords::Typed typed() const;

    TDM& dm;
    const Layout spec;
    Dataset& list;
    RecordActions* actions = nullptr;

    QList<DBEdit*> edits;
    DBGrid* grid = nullptr;
    DBNavigator* navigator = nullptr;
    QLineEdit* codeSearch = nullptr;
    QLineEdit* nameSearch = nullptr;
    QPushButton* codeFind = nullptr;
    QPushButton* nameFind = nullptr;
    QPushButton* listButton = nullptr;
};
