// The smallest program with a Qt main window: a menu bar and one label. The
// program's own start-up is measured against it, each started afresh on a
// real X server by bench/startup_x.py.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("A bare Qt window")));
    window.resize(621, 433);
    window.show();
    return app.exec();
}
