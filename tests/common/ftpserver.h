// A real FTP server on loopback for the PRM recovery tests: pyftpdlib run by
// the system's python3 (scripts/programs.txt), on a free port the system
// picks, stopped when the object goes.
#pragma once

#include "tests/common/externalprogram.h"

#include <QProcess>
#include <QString>

// An FTP server with one account, root, whose home is a folder of ours.
class FtpServer {
public:
    // The password goes to the server on its standard input.
    bool start(const QString &home, const QString &password, QString *why)
    {
        const QString python = externalProgram(QStringLiteral("python3"), why);
        if (python.isEmpty())
            return false;
        const QString script =
            QStringLiteral("import logging, sys\n"
                           "from pyftpdlib.authorizers import DummyAuthorizer\n"
                           "from pyftpdlib.handlers import FTPHandler\n"
                           "from pyftpdlib.servers import FTPServer\n"
                           "log = logging.getLogger('pyftpdlib')\n"
                           "log.addHandler(logging.NullHandler())\n"
                           "log.propagate = False\n"
                           "password = sys.stdin.readline().rstrip('\\n')\n"
                           "authorizer = DummyAuthorizer()\n"
                           "authorizer.add_user('root', password, sys.argv[1], perm='elradfmw')\n"
                           "FTPHandler.authorizer = authorizer\n"
                           "FTPHandler.auth_failed_timeout = 0\n"
                           "server = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
                           "print(server.socket.getsockname()[1], flush=True)\n"
                           "server.serve_forever()\n");
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(python, {QStringLiteral("-c"), script, home});
        if (!process.waitForStarted(10000)) {
            *why = QStringLiteral("python3 did not start");
            return false;
        }
        process.write(password.toUtf8() + '\n');
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(20000)) {
                *why = QStringLiteral("the FTP server did not start (python3-pyftpdlib installed?)");
                return false;
            }
        }
        port = process.readLine().trimmed().toInt();
        return port > 0;
    }
    ~FtpServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QProcess process;
    int port = 0;
};
