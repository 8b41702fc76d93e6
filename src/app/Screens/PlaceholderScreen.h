#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// A screen whose work is not built yet: a top-level window with its caption, so the menu and
// the start-up order already reach it. Each real screen replaces its placeholder class.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& objectName, const QString& caption) {
        setObjectName(objectName);
        setWindowTitle(caption);
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(640, 400);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(caption.trimmed(), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
};
