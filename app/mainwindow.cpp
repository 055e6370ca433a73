#include "app/mainwindow.h"

#include "core/appcaption.h"

#include <QDir>

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setWindowTitle(tr(g_appCaption));
    device = new CZEMDevice;
}

MainWindow::~MainWindow()
{
    // The device stops its worker first, so no callback reaches a half-destroyed window.
    delete device;
    device = nullptr;
}

int MainWindow::connectTracker()
{
    // The parameter file is kept in the working directory.
    const QString prmDir = QDir::currentPath();
    const int result = device->Connect(reinterpret_cast<const zchar *>(prmDir.utf16()), 0,
                                       &MainWindow::taskCallback, this, nullptr);
    if (result != 0)
        device->DisplayZEMErrorMessage(result);
    return result;
}

void MainWindow::taskCallback(void *result, void *context)
{
    if (!result || !context)
        return;
    auto *window = static_cast<MainWindow *>(context);
    // Each report travels as its own copy, so a later one cannot overwrite
    // one whose receivers have not run yet.
    const TASK_RESULT copy = *static_cast<const TASK_RESULT *>(result);
    QMetaObject::invokeMethod(
        window, [window, copy] { window->deliverTaskResult(copy); }, Qt::QueuedConnection);
}

void MainWindow::deliverTaskResult(const TASK_RESULT &result)
{
    taskResult = result;
    emit taskReport(&taskResult);
}
