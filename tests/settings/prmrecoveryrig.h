// The PRM recovery dialog against the simulated tracker's FTP endpoint
// (scripts/tracker-ftp, pyftpdlib) on loopback and the system's ping: the
// files a test puts on the tracker, what the tracker holds after a Reset,
// and a Reset driven through the dialog's own fields and buttons.
#pragma once

#include "common/externalprogram.h"
#include "common/ftpserver.h"
#include "common/progresswait.h"
#include "platform/clock.h"
#include "platform/manualclock.h"
#include "platform/memoryregistrystore.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "settings/prmrecoverydlg.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace prmrig {

const QString kSettingsKey = QStringLiteral("Software\\Quornell\\Quenvalis-4\\PRMRecovery");
const QString kPassword = QStringLiteral("pa\"s s\\w:rd'$");
const QString kSuccess = QStringLiteral("Successfully rolled back to factory settings!");
const QString kFailure =
    QStringLiteral("Failed to roll back factory settings. Make sure serial number and IP "
                   "address match. Otherwise contact ZEM Support!");
const QString kQuestion =
    QStringLiteral("This operation will roll back the ZEM Laser Tracker PRM file to factory "
                   "settings. Do you want to continue?");
const QString kNotKnown = QStringLiteral(
    "What the tracker holds now is not known: its FTP server could not be asked for its files. "
    "The next Reset looks at what is there and repairs from it.");

// The names on the tracker.
const QString kFile = QStringLiteral("12345.prm");
const QString kPart = QStringLiteral("12345.prm.part");
const QStringList kAside{"12345.prm.old", "12345.prm.old1", "12345.prm.old2", "12345.prm.old3"};
inline QStringList allNames()
{
    return QStringList{kFile, kPart} + kAside;
}

const QByteArray kOldContents("[Birdbath]\nP0=158.750\n; the tracker's file before the recovery\n");
// A parameter file an earlier recovery left on the tracker.
const QByteArray kEarlierContents("[Birdbath]\nP0=158.700\n; left by an earlier recovery\n");
// What a cut transfer of an earlier try left under the temporary name.
const QByteArray kStaleContents("[Birdbath]\nP0=158.7");
// The recovery file the tests send.
inline const QByteArray &sentContents()
{
    static const QByteArray bytes = [] {
        QByteArray made;
        for (int i = 0; i < 4096; ++i)
            made += char(i * 7 + i / 256);
        return made + "\r\n[Birdbath]\nP0=158.762\n";
    }();
    return bytes;
}
// Another file of the very size of the one sent.
inline QByteArray twinContents()
{
    return QByteArray(sentContents().size(), 't');
}

inline QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Every command line running now.
inline QStringList commandLines()
{
    QStringList lines;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (file.open(QIODevice::ReadOnly))
            lines << QString::fromUtf8(file.readAll().replace('\0', ' '));
    }
    return lines;
}

// Files under dir whose bytes contain text.
inline QStringList filesHolding(const QString &dir, const QByteArray &text)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found << file.fileName();
    }
    return found;
}

template <typename T> T *part(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

class Rig {
public:
    // The program's waits ten times faster: a hanging server gives up at once.
    bool setUp(QString *why)
    {
        contents = sentContents();
        services = std::make_unique<TestServices>();
        services->clock().setScale(10);
        serverHome = std::make_unique<QTemporaryDir>();
        if (!serveWith({}, why))
            return false;
        services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPassword"),
                                      kPassword);
        newDialog();
        return true;
    }
    void tearDown()
    {
        dialog.reset();
        server.reset();
        serverHome.reset();
        services.reset();
    }
    void newDialog()
    {
        dialog = std::make_unique<PRMRecoveryDlg>();
        dialog->show();
    }
    // The tracker's server started again on the same folder, with options
    // of scripts/tracker-ftp ("--throttle" and its bytes a second among
    // them), and the dialog's port set to it.
    bool serveWith(QStringList options, QString *why)
    {
        int throttle = 0;
        const int at = options.indexOf(QStringLiteral("--throttle"));
        if (at >= 0) {
            throttle = options.value(at + 1).toInt();
            options.erase(options.begin() + at, options.begin() + at + 2);
        }
        server.reset();
        server = std::make_unique<FtpServer>();
        if (!server->start(serverHome->path(), kPassword, why, throttle, options))
            return false;
        services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPort"),
                                      server->port);
        return true;
    }
    QString writeRecoveryFile(const QString &relativePath)
    {
        const QString path = services->filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return QString();
        return path;
    }
    // Files put on the tracker: "name=what", what being old (its file before
    // the recovery), earlier (a file an earlier recovery left), stale (a cut
    // transfer), sent (the recovery file), twin (another file of the size of
    // the one sent) or folder.
    bool putFiles(const QStringList &files)
    {
        for (const QString &entry : files) {
            const QString path = serverHome->filePath(entry.section(QLatin1Char('='), 0, 0));
            const QString what = entry.section(QLatin1Char('='), 1);
            if (what == QLatin1String("folder")) {
                if (!QDir().mkdir(path))
                    return false;
                continue;
            }
            QFile file(path);
            const QByteArray bytes = what == QLatin1String("old")     ? kOldContents
                                     : what == QLatin1String("sent")  ? contents
                                     : what == QLatin1String("twin")  ? twinContents()
                                     : what == QLatin1String("stale") ? kStaleContents
                                                                      : kEarlierContents;
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }
    // What the tracker holds, in the same words.
    QStringList trackerFiles() const
    {
        QStringList files;
        const QDir home(serverHome->path());
        for (const QString &name :
             home.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
            if (QFileInfo(home.filePath(name)).isDir()) {
                files << name + QStringLiteral("=folder");
                continue;
            }
            const QByteArray bytes = contentsOf(home.filePath(name));
            const char *what = bytes == kOldContents       ? "old"
                               : bytes == kEarlierContents ? "earlier"
                               : bytes == contents         ? "sent"
                               : bytes == twinContents()   ? "twin"
                               : bytes == kStaleContents   ? "stale"
                                                           : "other";
            files << name + QLatin1Char('=') + QLatin1String(what);
        }
        return files;
    }
    // Fills the form and presses Reset; true once the dialog has closed or is
    // ready again. A null file keeps the one chosen before.
    bool reset(const QString &file, const QString &serial = QStringLiteral("12345"),
               const QStringList &address = {"127", "0", "0", "1"})
    {
        if (!file.isNull()) {
            services->prompts().queueOpenFileName(file);
            part<QPushButton>(*dialog, "pushButtonBrowse")->click();
        }
        part<QLineEdit>(*dialog, "lineSerialNum")->setText(serial);
        const char *bytes[] = {"byte3", "byte2", "byte1", "byte0"};
        for (int i = 0; i < 4; ++i)
            part<QLineEdit>(*dialog, bytes[i])->setText(address.value(i));
        auto *resetButton = part<QPushButton>(*dialog, "pushButtonOk");
        resetButton->click();
        // Each session of the recovery shows in the server's files, the
        // dialog's progress or a message.
        return progress::waitWhileProgressing(
            [&] { return !dialog->isVisible() || resetButton->isEnabled(); },
            [&] {
                return qMakePair(services->prompts().messageTexts().size(),
                                 trackerFiles().join(QLatin1Char(' ')) +
                                     part<QLabel>(*dialog, "labelProgress")->text());
            });
    }

    std::unique_ptr<TestServices> services;
    std::unique_ptr<PRMRecoveryDlg> dialog;
    std::unique_ptr<QTemporaryDir> serverHome;
    std::unique_ptr<FtpServer> server;
    QByteArray contents;
};

} // namespace prmrig
