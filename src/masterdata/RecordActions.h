#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Dataset;
class QPushButton;

// The record actions of a list screen over one dataset, as a column of buttons: "Yeni Kayıt"
// and "Değiştir" start an entry, "Kaydet" stores it (a change only after "Değiştirmek
// İstedinize Eminmisiniz"), "İptal" drops it, "Sil" deletes the current record after
// "Silmek İstedinize Eminmisiniz". The screen gives the rules of its records and follows the
// browsing and entering states for its own controls.
class RecordActions : public QWidget {
    Q_OBJECT
public:
    struct Rules {
        // Why the pending record cannot be stored, before anything is asked.
        std::function<std::optional<QString>()> refusal;
        // Stores the pending record; the refusal when it was not stored after all.
        std::function<std::optional<QString>()> save;
    };
    RecordActions(Dataset& list, Rules rules, QWidget* parent);

    // The field that takes the focus when an entry starts and after a refused save.
    void setFirstField(QWidget* field) { firstField = field; }
    QPushButton* newButton() const { return BtnYeniKayit; }
    // The edit mode: 2 while a record is being changed, else 0. Every save, stored or refused,
    // and every cancel set it to 0.
    int editMode() const { return mode; }
    bool entering() const;
    // Back to browsing with an unsaved record dropped: "İptal", and closing the screen.
    void dropPending();

public slots:
    void BtnYeniKayitClick();
    void BtnDegistirClick();
    void BtnSilClick();
    void BtnKaydetClick();
    void BtnIptalClick();

signals:
    // Browsing (false) or entering a new or changed record (true).
    void enteringChanged(bool entering);

private:
    void setEntering(bool entering);
    void startEntry();
    void refuse(const QString& text);
    // Reads the list again and stands on the row that was current, where it still exists.
    void refreshKeepingRow();

    Dataset& list;
    Rules rules;
    QWidget* firstField = nullptr;
    int mode = 0;
    QPushButton* BtnYeniKayit;
    QPushButton* BtnDegistir;
    QPushButton* BtnSil;
    QPushButton* BtnKaydet;
    QPushButton* BtnIptal;
};
