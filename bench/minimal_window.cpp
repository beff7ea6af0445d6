// The yardstick for bench/startup.sh: the least a Qt Widgets program that
// shows text does to show a window (one label: the first text measured
// loads the font database, which every window with a caption pays),
// quitting the same way the program does when measured.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Plavendo"));
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
