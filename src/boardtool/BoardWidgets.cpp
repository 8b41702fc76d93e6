#include "BoardWidgets.h"

#include <QMouseEvent>

const QColor PageTab::SelectedColour = QColor(0, 128, 255);

PageTab::PageTab(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(72, 28);
    setSelected(false);
}

void PageTab::setSelected(bool selected) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, selected ? SelectedColour : colours.color(QPalette::Button));
    setPalette(colours);
    setFrameShadow(selected ? QFrame::Sunken : QFrame::Raised);
}

void PageTab::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void DoubleClickFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}

bool PageTextValidator::isReserved(QChar c) {
    return QStringView(u"{><}[]é").contains(c);
}

bool PageTextValidator::holdsReserved(const QString& text) {
    return std::any_of(text.begin(), text.end(), isReserved);
}

QValidator::State PageTextValidator::validate(QString& input, int& position) const {
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        if (!isReserved(input[i])) continue;
        input.remove(i, 1);
        if (i < position) --position;
    }
    return Acceptable;
}
