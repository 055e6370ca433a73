/*
 * Waits up to two seconds for the worker thread to finish.
 */
#include <QThread>
bool ends(QThread &worker)
{
    return worker.wait(2000);
}
