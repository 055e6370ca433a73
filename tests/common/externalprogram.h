// The programs tests run are listed in scripts/programs.txt, which the
// fresh-machine check (scripts/check-packages) maps to the packages the
// set-up installs. A test reaches a program only through this function, so a
// program missing from the list fails at once instead of only on a fresh
// machine. Programs are looked up in the system's own folders, where Debian
// installs them, not in a PATH a developer extended (a pyenv python3 shim
// would hide the interpreter that has the packaged modules).
#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The system's folders for programs, in the order they are searched.
inline QStringList systemProgramFolders()
{
    return {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"),
            QStringLiteral("/bin")};
}

// The project's source folder: CTest names it; a test run by hand knows it from its build.
inline QString testSourceDir()
{
#ifdef QV_TEST_SOURCE_DIR
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_TEST_SOURCE_DIR));
#else
    return qEnvironmentVariable("QV_SOURCE_DIR");
#endif
}

// The program's path; empty, with the reason in why, when it is not listed
// or not installed.
inline QString externalProgram(const QString &name, QString *why = nullptr)
{
    QFile list(testSourceDir() + QStringLiteral("/scripts/programs.txt"));
    bool listed = false;
    if (list.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n')))
            listed = listed || line.section(QLatin1Char('#'), 0, 0).trimmed() == name;
    }
    QString path;
    if (!listed) {
        if (why)
            *why = name + QStringLiteral(" is not listed in ") + list.fileName();
    } else {
        path = QStandardPaths::findExecutable(name, systemProgramFolders());
        if (path.isEmpty() && why)
            *why = name + QStringLiteral(" is not installed (scripts/setup installs it)");
    }
    return path;
}
