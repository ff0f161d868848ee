#include "app/FunctionWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FunctionWindow window;
    window.show();
    return app.exec();
}
