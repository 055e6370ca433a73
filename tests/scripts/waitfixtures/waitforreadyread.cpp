/*
 * Waits in one-second steps until a whole line arrives, then reads it.
 */
#include <QProcess>
QByteArray firstLine(QProcess &process)
{
    while (!process.canReadLine())
        process.waitForReadyRead(1000);
    return process.readLine();
}
