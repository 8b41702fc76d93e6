#pragma once

#include <QWidget>

// "Program Hakkında": the program's name and version.
class TFormHakkinda : public QWidget {
    Q_OBJECT
public:
    explicit TFormHakkinda(QWidget* parent = nullptr);
};
