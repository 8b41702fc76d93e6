#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Form1 window;
    window.show();
    // Loading after show puts a port warning on top of the window instead of before it.
    window.FormLoad();
    return app.exec();
}
