#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

// A page tab: a label that reports a click and shows whether its page is selected.
class PageTab : public QLabel {
    Q_OBJECT
public:
    static const QColor SelectedColour; // red 0, green 128, blue 255

    PageTab(const QString& caption, QWidget* parent = nullptr);
    void setSelected(bool selected);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A panel that reports a double click (the clock panel opens the page-width setting).
class DoubleClickFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A page box. The board reads "{", ">", "<", "}", "[", "]" and "é" as frame marks, so the
// operator cannot put them into a page: the window refuses a typed one key by key, and the box
// drops them from whatever a paste or a drop puts in. A page read from the settings file is
// shown exactly as stored, marks and length included: the file may have been written by hand
// or by the earlier tool, and the next save must write it back as it was.
class PageEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int TypingLimit = 300;

    explicit PageEdit(QWidget* parent = nullptr);

    // Shows a stored page unaltered. One longer than the typing limit keeps its own length as
    // the limit until it is emptied, so none of it is cut and typing cannot make it longer.
    void setStoredText(const QString& text);

    static bool isReserved(QChar c);
    static bool holdsReserved(const QString& text);

private:
    class Filter;
    QString before_;       // the text as it was before the edit being checked
    bool storing_ = false; // a stored page is being shown: nothing is dropped
};
