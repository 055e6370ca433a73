/*
 * Starts the program true and waits, with the default limit, until it has started.
 */
#include <QProcess>
bool starts(QProcess &process)
{
    process.start(QStringLiteral("true"), {});
    return process.waitForStarted();
}
