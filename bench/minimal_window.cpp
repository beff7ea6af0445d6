// The yardstick for bench/startup.sh: the least a Qt Widgets program does to
// show a window, quitting the same way the program does when measured.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
