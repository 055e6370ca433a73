#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/startupprobe.h"
#include "demo/pageoperator.h"
#include "platform/productionservices.h"

#include <QApplication>
#include <QSettings>
#include <QSplashScreen>
#include <QTranslator>

int main(int argc, char *argv[])
{
    StartupProbe::mark("main");
    Startup::initResources();

    Startup::applyHighDpiRule();
    Startup::selectStyle();

    // Locals are declared in the order they are made; they are destroyed in
    // reverse: window, settings, translators, splash, image, services,
    // application.
    QApplication app(argc, argv);
    StartupProbe::watchFrames();
    StartupProbe::mark("application");
    // Before the splash, whose warning goes through the prompts.
    const auto platformServices = installProductionServices();
    StartupProbe::mark("services");

    QPixmap splashImage = Startup::loadSplashImage();
    StartupProbe::mark("image");
    QSplashScreen splash(splashImage, Qt::WindowStaysOnTopHint);
    StartupProbe::mark("splashwindow");
    Startup::showSplash(splash);
    StartupProbe::mark("splash");

    QTranslator applicationTranslator;
    QTranslator baseTranslator;
    const QString programDir = QCoreApplication::applicationDirPath();
    QSettings settings(Startup::settingsPath(programDir), QSettings::IniFormat);
    Startup::installTranslators(Startup::translatorPlan(Startup::languageIndex(settings), programDir),
                                applicationTranslator, baseTranslator);

    StartupProbe::mark("translators");
    Startup::setWindowIcon();
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);

    MainWindow window;
    StartupProbe::mark("window");
    window.connectTracker();
    StartupProbe::mark("connect");
    // On a simulated tracker that wants one, a simulated person who moves
    // the SMR as the pages ask; gone before the window.
    const auto demoOperator = demo::PageOperator::startFor(window);
    window.show();
    Startup::closeSplashLater(splash);
    StartupProbe::mark("shown");

    return app.exec();
}
