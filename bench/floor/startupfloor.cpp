// The floor bench_startup measures the program against: a plain main window
// of the program's size, linked to Qt Widgets alone, its first frame timed by
// the program's own probe (QV_STARTUP_PROBE set by the bench).
//
// Usage: startup_floor <width> <height>
#include "app/startupprobe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    StartupProbe::mark("main");
    QApplication app(argc, argv);
    StartupProbe::watchFrames();
    StartupProbe::mark("application");
    QMainWindow window;
    if (argc > 2)
        window.resize(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
    window.show();
    StartupProbe::mark("shown");
    return app.exec();
}
