#pragma once

#include "core/RecordPurge.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class TDM;

// "Dosya Temizleme": hides the open, the completed or the cancelled weighings from every list
// by marking them, or, once unlocked by the hour's code, deletes every weighing record after a
// backup copy; each purge is logged and the log can be shown as a report.
class TFormTemizle : public QWidget {
    Q_OBJECT
public:
    explicit TFormTemizle(TDM& dm, QWidget* parent = nullptr);

public slots:
    void FormShow();
    void SpeedBtnTarti1Click();
    void SpeedBtnTarti2Click();
    void SpeedBtnIptalClick();
    void SpeedBtnGenelClick();
    void BitBtn1Click();
    void BitBtnDetayli1Click();

private:
    void build();
    void purgeMarking(RecordPurge::Marking marking);
    bool confirmed();
    void refuseCode(const QString& text);

    TDM& dm;
    QPushButton* SpeedBtnTarti1 = nullptr;
    QPushButton* SpeedBtnTarti2 = nullptr;
    QPushButton* SpeedBtnIptal = nullptr;
    QPushButton* SpeedBtnGenel = nullptr;
    QLineEdit* EditKod1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtnDetayli1 = nullptr;
};
