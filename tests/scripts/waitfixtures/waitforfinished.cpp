/*
 * Starts the program true and waits up to thirty seconds for it to exit.
 */
#include <QProcess>
bool runs(QProcess &process)
{
    process.start(QStringLiteral("true"), {});
    return process.waitForFinished(30000);
}
