#pragma once

#include <QWidget>

// "Program Hakkında": the program's name and version. Closing it enables the main screen.
class TFormHakkinda : public QWidget {
    Q_OBJECT
public:
    explicit TFormHakkinda(QWidget* parent = nullptr);

public slots:
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
