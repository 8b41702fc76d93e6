/*
 * Implements the page tabs, the double-click panel and the page box with its input filter.
 * PageEdit copies its text into before_ on every textChanged. Its Filter compares each new text
 * with that copy to find the inserted span, and removes reserved characters from that span only.
 * setStoredText sets storing_ around setText, so a stored page passes the filter unchanged.
 */
#include "BoardWidgets.h"

#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

const QColor PageTab::SelectedColour = QColor(0, 128, 255);

PageTab::PageTab(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(72, 28);
    // Applies the unselected look at construction, so a tab starts with the button colour and a
    // raised frame.
    setSelected(false);
}

void PageTab::setSelected(bool selected) {
    QPalette colours = palette();
    // An unselected tab takes the palette's button colour as its background.
    colours.setColor(QPalette::Window, selected ? SelectedColour : colours.color(QPalette::Button));
    setPalette(colours);
    setFrameShadow(selected ? QFrame::Sunken : QFrame::Raised);
}

void PageTab::mouseReleaseEvent(QMouseEvent* event) {
    // Emits only when the left button is released inside the label, so a press dragged off the tab
    // does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void DoubleClickFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}

// Drops frame marks from what an edit put in, never from what the page already held. The
// part put in is what lies between the text's unchanged start and unchanged end.
class PageEdit::Filter : public QValidator {
public:
    explicit Filter(PageEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& position) const override {
        if (edit_->storing_) return Acceptable;
        const QString& before = edit_->before_;
        const qsizetype shorter = qMin(input.size(), before.size());
        qsizetype start = 0;
        // For example, with before "abc" and input "aXYbc", start stops at 1.
        while (start < shorter && input[start] == before[start])
            ++start;
        qsizetype end = input.size();
        // end walks back while the tails match, but not past start and not further than the
        // shorter text allows. In the example it stops at 3, so only "XY" at positions 1..2 is
        // checked.
        while (end > start && input.size() - end < shorter - start &&
               input[end - 1] == before[before.size() - (input.size() - end) - 1])
            --end;
        // Walks backwards so each removal leaves the indices still to be checked unchanged. The
        // cursor moves left for every removal before it.
        for (qsizetype i = end - 1; i >= start; --i) {
            if (!isReserved(input[i])) continue;
            input.remove(i, 1);
            if (i < position) --position;
        }
        return Acceptable;
    }

private:
    PageEdit* edit_;
};

PageEdit::PageEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(TypingLimit);
    setValidator(new Filter(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        before_ = text;
        // Once emptied, a box that took a stored page's longer limit goes back to the typing
        // limit.
        if (text.isEmpty() && maxLength() != TypingLimit) setMaxLength(TypingLimit);
    });
}

void PageEdit::setStoredText(const QString& text) {
    storing_ = true;
    // The limit is raised before setText because QLineEdit truncates text longer than maxLength.
    setMaxLength(int(qMax<qsizetype>(TypingLimit, text.size())));
    setText(text);
    storing_ = false;
}

bool PageEdit::isReserved(QChar c) {
    return QStringView(u"{><}[]é").contains(c);
}

bool PageEdit::holdsReserved(const QString& text) {
    return std::any_of(text.begin(), text.end(), isReserved);
}
