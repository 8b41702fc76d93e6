#pragma once

#include <QFrame>
#include <QLabel>
#include <QValidator>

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

// The board reads "{", ">", "<", "}", "[", "]" and "é" as frame marks, so page text must not
// hold them. Typing one is refused key by key; this drops them from a paste or a drop. It
// drops rather than refuses, so a page loaded with one from the file can still be edited.
class PageTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    static bool isReserved(QChar c);
    static bool holdsReserved(const QString& text);
    State validate(QString& input, int& position) const override;
};
