/*
 * Finds the main window's services behind a widget, falling back to the program's main window or
 * to one shared DetachedMainWindow that does nothing.
 */
#include "core/mainwindowaccess.h"

#include "core/capturedata.h"
#include "core/detachedmainwindow.h"

#include <QWidget>

MainWindowServices *MainWindowAccess::of(QWidget *parent)
{
    // Null for a null parent and for any widget that does not derive from MainWindowServices.
    return dynamic_cast<MainWindowServices *>(parent);
}

MainWindowServices *MainWindowAccess::ofOrProgram(QWidget *parent)
{
    MainWindowServices *services = of(parent);
    return services ? services : program();
}

MainWindowServices *MainWindowAccess::program()
{
    return g_captureData.mainWindow;
}

MainWindowServices &MainWindowAccess::servicesOf(QWidget *parent)
{
    return orDetached(of(parent));
}

MainWindowServices &MainWindowAccess::orDetached(MainWindowServices *mainWindow)
{
    static DetachedMainWindow detached;
    return mainWindow ? *mainWindow : detached;
}
