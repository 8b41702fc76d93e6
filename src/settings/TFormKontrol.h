#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <vector>

class Dataset;
class DBGrid;
class TDM;
struct SourceDef;

// "FormKontrol": a look at the open weighings, the completed weighings and the backup rows,
// every field a column, beside the main screen; and the correction log when the database
// keeps one. It only shows: it has cursors of its own, so browsing here never moves the
// record the weighing screens work on. Rows are fetched as the grids scroll.
class TFormKontrol : public QWidget {
    Q_OBJECT
public:
    explicit TFormKontrol(TDM& dm, QWidget* parent = nullptr);
    ~TFormKontrol() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct View;
    void addView(const char* gridName, const QString& caption, Dataset* shared,
                 const SourceDef& definition);
    void addCorrectionLog();
    void placeBesideMain();
    void readAgain(View& view);

    TDM& dm;
    std::vector<std::unique_ptr<View>> views;
};
