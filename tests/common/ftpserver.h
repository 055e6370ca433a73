// The simulated tracker's FTP endpoint (scripts/tracker-ftp, pyftpdlib run
// by the system's python3, see scripts/programs.txt) on loopback, on a free
// port the system picks, stopped when the object goes.
#pragma once

#include "common/processwait.h"
#include "tests/common/externalprogram.h"

#include <QProcess>
#include <QString>

// An FTP server with one account, root, whose home is a folder of ours; it
// takes parameter files (<digits>.prm, <digits>.prm.part to rename, and
// <digits>.prm.old[<digits>] for the old file set aside). Its standard input
// stays open while this object lives: a test that dies takes it along.
class FtpServer {
public:
    // The password goes to the server on its standard input. throttle:
    // uploads limited to that many bytes per second (0: no limit). options:
    // further options of scripts/tracker-ftp (how the server behaves).
    bool start(const QString &home, const QString &password, QString *why, int throttle = 0,
               const QStringList &options = {})
    {
        const QString python = externalProgram(QStringLiteral("python3"), why);
        if (python.isEmpty())
            return false;
        QStringList arguments{testSourceDir() + QStringLiteral("/scripts/tracker-ftp"), home,
                              QStringLiteral("--port"), QStringLiteral("0")};
        if (throttle > 0)
            arguments << QStringLiteral("--throttle") << QString::number(throttle);
        arguments << options;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(python, arguments);
        if (!progress::started(process)) {
            *why = QStringLiteral("python3 did not start");
            return false;
        }
        process.write(password.toUtf8() + '\n');
        if (!progress::lineReady(process)) {
            *why = QStringLiteral("the FTP server did not start (python3-pyftpdlib installed?)");
            return false;
        }
        port = process.readLine().trimmed().toInt();
        return port > 0;
    }
    ~FtpServer()
    {
        process.kill();
        progress::finished(process);
    }
    QProcess process;
    int port = 0;
};
