// PRM recovery against a real FTP server on loopback (pyftpdlib, started
// here and stopped after) and the system's ping: the stored file arrives
// byte for byte whatever its path holds, also at a server that will not
// rename or store onto an existing file, refuses listing, or holds folders
// and files it will not remove under the names the program uses; every
// failure says so, with its step and what the tracker holds as its server
// lists it afterwards (or that this is not known), also when the server
// carried out a command and its reply was lost, and the next Reset repairs
// from there; nothing claims success; the password never appears on a
// command line or on disk.
#include "common/externalprogram.h"
#include "common/ftpserver.h"
#include "common/progresswait.h"
#include "platform/clock.h"
#include "platform/manualclock.h"
#include "platform/memoryregistrystore.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "settings/prmrecoverydlg.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

namespace {
const QString kSettingsKey = QStringLiteral("Software\\Quornell\\Quenvalis-4\\PRMRecovery");
const QString kPassword = QStringLiteral("pa\"s s\\w:rd'$");
const QString kSuccess = QStringLiteral("Successfully rolled back to factory settings!");
const QString kFailure =
    QStringLiteral("Failed to roll back factory settings. Make sure serial number and IP "
                   "address match. Otherwise contact ZEM Support!");
const QString kUnreachable =
    QStringLiteral("Ping command to ZEM Laser Tracker failed. It is not reachable. Check "
                   "your device connection and IP address!");
const QString kQuestion =
    QStringLiteral("This operation will roll back the ZEM Laser Tracker PRM file to factory "
                   "settings. Do you want to continue?");
// The failure text followed by the step that failed.
QString failedAt(const QString &step)
{
    return kFailure + QStringLiteral("\n\n") + step;
}
// The names on the tracker.
const QString kFile = QStringLiteral("12345.prm");
const QString kPart = QStringLiteral("12345.prm.part");
const QStringList kAside{"12345.prm.old", "12345.prm.old1", "12345.prm.old2", "12345.prm.old3"};
const QString kOpenFailed =
    failedAt(QStringLiteral("The program could not open a session with the tracker's FTP "
                            "server. Nothing was sent to the tracker."));
const QString kNotKnown = QStringLiteral(
    "What the tracker holds now is not known: its FTP server could not be asked for its files. "
    "The next Reset looks at what is there and repairs from it.");
// What happened at a step.
QString refusedRename(const QString &from, const QString &to)
{
    return QStringLiteral("The tracker's FTP server refused to rename %1 to %2.").arg(from, to);
}
QString lostRename(const QString &from, const QString &to)
{
    return QStringLiteral(
               "The session with the tracker's FTP server ended before it confirmed renaming %1 to %2.")
        .arg(from, to);
}
QString refusedStore(const QString &name)
{
    return QStringLiteral("The tracker's FTP server refused to store the file sent as %1.").arg(name);
}
QString lostStore(const QString &name)
{
    return QStringLiteral(
               "The session with the tracker's FTP server ended before it confirmed storing the file "
               "sent as %1.")
        .arg(name);
}
QString refusedRemove(const QString &name)
{
    return QStringLiteral("The tracker's FTP server refused to remove %1.").arg(name);
}
QString lostRemove(const QString &name)
{
    return QStringLiteral("The session with the tracker's FTP server ended before it confirmed removing %1.")
        .arg(name);
}
const QByteArray kOldContents("[Birdbath]\nP0=158.750\n; the tracker's file before the recovery\n");
// A parameter file an earlier recovery left on the tracker.
const QByteArray kEarlierContents("[Birdbath]\nP0=158.700\n; left by an earlier recovery\n");
// The recovery file the tests send.
const QByteArray &sentContents()
{
    static const QByteArray bytes = [] {
        QByteArray made;
        for (int i = 0; i < 4096; ++i)
            made += char(i * 7 + i / 256);
        return made + "\r\n[Birdbath]\nP0=158.762\n";
    }();
    return bytes;
}
// What the tracker holds under a name, as the dialog says it; the test knows
// what it put there and what it sent.
QString noFile(const QString &name)
{
    return QStringLiteral("The tracker has no %1.").arg(name);
}
QString folderNamed(const QString &name)
{
    return QStringLiteral("The tracker holds a folder named %1.").arg(name);
}
QString fileOf(const QString &name, qint64 bytes, const QString &whose = QString())
{
    const QString line = QStringLiteral("The tracker holds %1, a file of %2 bytes").arg(name).arg(bytes);
    return whose.isEmpty() ? line + QLatin1Char('.') : line + QStringLiteral(": the size of ") + whose + '.';
}
QString sentAs(const QString &name)
{
    return fileOf(name, sentContents().size(), QStringLiteral("the file sent"));
}
QString oldAs(const QString &name)
{
    return fileOf(name, kOldContents.size(), QStringLiteral("its old parameter file"));
}
QString earlierAs(const QString &name)
{
    return fileOf(name, kEarlierContents.size());
}
// What happened, then what the tracker holds.
QString said(const QStringList &what, const QStringList &holds)
{
    return what.join(QLatin1Char(' ')) + QLatin1Char('\n') + holds.join(QLatin1Char('\n'));
}
QString failedHolding(const QStringList &what, const QStringList &holds)
{
    return failedAt(said(what, holds));
}
QString succeededNoting(const QStringList &what, const QStringList &holds)
{
    return kSuccess + QStringLiteral("\n\n") + said(what, holds);
}
const QString kSelectFile = QStringLiteral("You should select a PRM file to be used as a recovery PRM file!");
const QString kInProgress = QStringLiteral("PRM recovery is in progress. Please wait until it has ended.");

// Accepts connections and never says a word: an FTP server that hangs.
class SilentServer : public QTcpServer {
public:
    SilentServer() { listen(QHostAddress::LocalHost); }

protected:
    void incomingConnection(qintptr socket) override
    {
        auto *s = new QTcpSocket(this);
        s->setSocketDescriptor(socket);
    }
};

// A port nobody listens on.
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Every command line running now.
QStringList commandLines()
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
QStringList filesHolding(const QString &dir, const QByteArray &text)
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

// The bytes of a file, or a null array when there is none.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T> T *part(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}
} // namespace

class TestPrmRecovery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void serialOfFile_data();
    void serialOfFile();
    void browse_data();
    void browse();
    void refusedBeforeAnyProgram_data();
    void refusedBeforeAnyProgram();
    void uploadsTheFileAsData_data();
    void uploadsTheFileAsData();
    void failuresNeverClaimSuccess_data();
    void failuresNeverClaimSuccess();
    void replacesTheTrackersFile_data();
    void replacesTheTrackersFile();
    void eachFailingStepIsSaid_data();
    void eachFailingStepIsSaid();
    void lostRepliesAreNeverTakenAsDone_data();
    void lostRepliesAreNeverTakenAsDone();
    void everyNameAsideTakenIsSaid();
    void passwordAskedForWhenNotSet();
    void cancelAtTheQuestionSendsNothing();
    void cutTransferNeverStandsAsTheFile();
    void curlThatDoesNotRunIsAFailure_data();
    void curlThatDoesNotRunIsAFailure();

private:
    // Fills the form and presses Reset; returns once the dialog has closed or
    // is ready again.
    void reset(const QString &file, const QString &serial, const QStringList &address);
    QString writeRecoveryFile(const QString &relativePath);
    // The tracker's server started again on the same folder, with options
    // of scripts/tracker-ftp, and the dialog's port set to it.
    void serveWith(const QStringList &options);
    // The tracker's parameter file as it stands before a recovery.
    void putOldFile();
    // Files put on the tracker, and the files it holds: "name=what", what
    // being old (its file before the recovery), earlier (a file an earlier
    // recovery left), sent (the recovery file), folder or other (twin: put as
    // a file of the size of the one sent).
    void putFiles(const QStringList &files);
    QStringList trackerFiles() const;
    // One Reset at a server set up from the test's data (serverOptions,
    // before): its message and the files left (message, after); then the
    // next Reset at a strict server puts the file in place.
    static void failureColumns();
    void saysWhatIsThereThenRepairs();

    std::unique_ptr<TestServices> services;
    std::unique_ptr<PRMRecoveryDlg> dialog;
    std::unique_ptr<QTemporaryDir> serverHome;
    std::unique_ptr<FtpServer> server;
    QByteArray contents;
};

void TestPrmRecovery::initTestCase()
{
    for (const char *program : {"ping", "curl"}) {
        QString why;
        QVERIFY2(!externalProgram(QLatin1String(program), &why).isEmpty(), qPrintable(why));
    }
}

void TestPrmRecovery::init()
{
    contents = sentContents();
    services = std::make_unique<TestServices>();
    // The program's waits ten times faster: a hanging server gives up at once.
    services->clock().setScale(10);
    serverHome = std::make_unique<QTemporaryDir>();
    server = std::make_unique<FtpServer>();
    QString why;
    QVERIFY2(server->start(serverHome->path(), kPassword, &why), qPrintable(why));
    services->registry().setValues(
        RegistryStore::CurrentUser, kSettingsKey,
        {{QStringLiteral("FtpPassword"), kPassword}, {QStringLiteral("FtpPort"), server->port}});
    dialog = std::make_unique<PRMRecoveryDlg>();
    dialog->show();
}

void TestPrmRecovery::cleanup()
{
    dialog.reset();
    server.reset();
    serverHome.reset();
    services.reset();
}

QString TestPrmRecovery::writeRecoveryFile(const QString &relativePath)
{
    const QString path = services->filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    return path;
}

void TestPrmRecovery::serveWith(const QStringList &options)
{
    server = std::make_unique<FtpServer>();
    QString why;
    QVERIFY2(server->start(serverHome->path(), kPassword, &why, 0, options), qPrintable(why));
    services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPort"),
                                  server->port);
}

void TestPrmRecovery::putOldFile()
{
    QFile old(serverHome->filePath(QStringLiteral("12345.prm")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write(kOldContents), qint64(kOldContents.size()));
}

void TestPrmRecovery::putFiles(const QStringList &files)
{
    for (const QString &entry : files) {
        const QString path = serverHome->filePath(entry.section(QLatin1Char('='), 0, 0));
        const QString what = entry.section(QLatin1Char('='), 1);
        if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
            continue;
        }
        QFile file(path);
        // twin: another file of the size of the one sent.
        const QByteArray bytes = what == QLatin1String("old")    ? kOldContents
                                 : what == QLatin1String("sent") ? contents
                                 : what == QLatin1String("twin") ? QByteArray(contents.size(), 't')
                                                                 : kEarlierContents;
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
}

QStringList TestPrmRecovery::trackerFiles() const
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
                                                       : "other";
        files << name + QLatin1Char('=') + QLatin1String(what);
    }
    return files;
}

void TestPrmRecovery::reset(const QString &file, const QString &serial, const QStringList &address)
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
    // Each session of the recovery shows in the server's files or a message.
    QVERIFY(progress::waitWhileProgressing(
        [&] { return !dialog->isVisible() || resetButton->isEnabled(); },
        [&] { return qMakePair(services->prompts().messageTexts().size(), trackerFiles()); }));
}

void TestPrmRecovery::serialOfFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("serial");
    QTest::newRow("plain") << "/stick/12345.prm" << 12345;
    QTest::newRow("up to the first dot") << "/stick/12345.old.prm" << 12345;
    QTest::newRow("no number") << "/stick/abc.prm" << 0;
    QTest::newRow("dots in the folder") << "/a.b/777.prm" << 777;
}

void TestPrmRecovery::serialOfFile()
{
    QFETCH(QString, path);
    QFETCH(int, serial);
    QCOMPARE(PRMRecoveryDlg::serialOf(path), serial);
}

void TestPrmRecovery::browse_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("prm") << "/stick/12345.prm"
                         << "/stick/12345.prm" << QStringList();
    QTest::newRow("capitals") << "/stick/12345.PRM"
                              << "/stick/12345.PRM" << QStringList();
    QTest::newRow("other extension") << "/stick/12345.txt"
                                     << "" << QStringList{"PRM file extension does not match!"};
    QTest::newRow("cancelled") << ""
                               << "" << QStringList{kSelectFile};
}

void TestPrmRecovery::browse()
{
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    services->prompts().queueOpenFileName(chosen);
    part<QPushButton>(*dialog, "pushButtonBrowse")->click();
    QCOMPARE(part<QLineEdit>(*dialog, "lineRecoveryFile")->text(), shown);
    QCOMPARE(services->prompts().messageTexts(), messages);
    const ScriptedPrompts::Shown asked = services->prompts().shown(ScriptedPrompts::OpenFile).value(0);
    QCOMPARE(asked.title, QStringLiteral("Select PRM file"));
    QCOMPARE(asked.filter, QStringLiteral("*.prm"));
}

void TestPrmRecovery::refusedBeforeAnyProgram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QStringList>("address");
    QTest::addColumn<QString>("message");
    const QStringList loopback{"127", "0", "0", "1"};
    QTest::newRow("no file") << QString() << "12345" << loopback << kSelectFile;
    QTest::newRow("no serial") << "12345.prm"
                               << "" << loopback << "Enter a valid ZEM Laser Tracker serial number!";
    QTest::newRow("address incomplete")
        << "12345.prm"
        << "12345" << QStringList{"127", "0", "", "1"} << "Enter a valid IP address!";
    QTest::newRow("address byte over 255")
        << "12345.prm"
        << "12345" << QStringList{"127", "0", "300", "1"} << "ZEM Laser Tracker IP address is not correct!";
    QTest::newRow("serial of another file") << "12345.prm"
                                            << "12346" << loopback
                                            << "ZEM Laser Tracker serial number does not match with the "
                                               "recovery file chosen!";
}

void TestPrmRecovery::refusedBeforeAnyProgram()
{
    QFETCH(QString, file);
    QFETCH(QString, serial);
    QFETCH(QStringList, address);
    QFETCH(QString, message);
    reset(file.isEmpty() ? file : writeRecoveryFile(file), serial, address);
    QCOMPARE(services->prompts().messageTexts(), QStringList{message});
    QVERIFY(dialog->isVisible());
    QVERIFY(part<QPushButton>(*dialog, "pushButtonOk")->isEnabled());
    QVERIFY(QDir(serverHome->path()).isEmpty());
}

void TestPrmRecovery::uploadsTheFileAsData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("address");
    QTest::newRow("plain") << "12345.prm" << QStringList{"127", "0", "0", "1"};
    QTest::newRow("quotes and spaces") << "it's a \"stick\"/12345.prm" << QStringList{"127", "0", "0", "1"};
    QTest::newRow("newline") << "line\nbreak/12345.prm" << QStringList{"127", "0", "0", "1"};
    QTest::newRow("shell and glob characters")
        << "$(touch x) `id`; *?[1]{a,b}/12345.old.prm" << QStringList{"127", "000", "00", "001"};
}

void TestPrmRecovery::uploadsTheFileAsData()
{
    QFETCH(QString, file);
    QFETCH(QStringList, address);
    const QString path = writeRecoveryFile(file);
    QVERIFY(!path.isEmpty());
    const QStringList before = QDir::current().entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    reset(path, QStringLiteral("12345"), address);
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QFile arrived(serverHome->filePath(QStringLiteral("12345.prm")));
    QVERIFY(arrived.open(QIODevice::ReadOnly));
    QCOMPARE(arrived.readAll(), contents);
    // Renamed once complete: nothing else is left on the tracker.
    QCOMPARE(QDir(serverHome->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"12345.prm"});
    // Nothing written beside the program, nothing run by a shell.
    QCOMPARE(QDir::current().entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    QVERIFY(!QFile::exists(QStringLiteral("x")));
}

void TestPrmRecovery::failuresNeverClaimSuccess_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "password" << kOpenFailed;
    QTest::newRow("connection refused") << "refused" << kOpenFailed;
    QTest::newRow("server silent") << "silent" << kOpenFailed;
    QTest::newRow("unreachable host") << "unreachable" << kUnreachable;
}

void TestPrmRecovery::failuresNeverClaimSuccess()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    SilentServer silent;
    int port = server->port;
    QStringList address{"127", "0", "0", "1"};
    if (failure == QLatin1String("password"))
        services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPassword"),
                                      QStringLiteral("wrong"));
    else if (failure == QLatin1String("refused"))
        port = closedPort();
    else if (failure == QLatin1String("silent"))
        port = silent.serverPort();
    else
        address = QStringList{"240", "0", "0", "1"}; // reserved: no host answers there
    services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPort"), port);

    // While curl waits on the silent server, its command line is there to read.
    QStringList seen;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] { seen << commandLines(); });
    look.start(20);
    reset(writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), address);
    look.stop();

    const QStringList texts = services->prompts().messageTexts();
    QCOMPARE(texts.last(), message);
    QVERIFY(!texts.contains(kSuccess));
    QVERIFY(dialog->isVisible());
    QVERIFY(part<QPushButton>(*dialog, "pushButtonOk")->isEnabled());
    QVERIFY(!QFile::exists(serverHome->filePath(QStringLiteral("12345.prm"))));
    if (failure == QLatin1String("silent"))
        QVERIFY(seen.filter(QStringLiteral("curl")).size() > 0);
    QVERIFY(seen.filter(kPassword).isEmpty());
    QVERIFY(filesHolding(services->dir(), kPassword.toUtf8()).isEmpty());
}

// Whether the server replaces a file on rename or refuses to, stores onto a
// file or refuses to, lists its files or refuses to, and whatever an earlier
// try left (an earlier copy aside, the old file aside with none under its
// name, a stale temporary file, folders or files under every name to set
// the old file aside under), the tracker ends with the file sent under its
// name, and a later Reset at the same server (a fresh dialog) ends the same
// way: no name left behind blocks it, and what stays is said. Where the server will not rename onto
// a file it also refuses to delete the tracker's file: the old file is
// never removed under its name.
void TestPrmRecovery::replacesTheTrackersFile_data()
{
    QTest::addColumn<QStringList>("serverOptions");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("messageAgain");
    const auto row = [](const char *name, const QStringList &options, const QStringList &before,
                        const QStringList &after, const QString &message = kSuccess,
                        const QString &again = kSuccess) {
        QTest::newRow(name) << options << before << after << message << again;
    };
    const QStringList keeps{"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm"};
    const QStringList unlisted = keeps + QStringList{"--refuse", "NLST"};
    const QStringList old{"12345.prm=old"};
    const QStringList sent{"12345.prm=sent"};
    const QStringList folderAside{"12345.prm=sent", "12345.prm.old=folder"};
    row("rename replaces, no file before", {}, {}, sent);
    row("rename replaces, old file", {}, old, sent);
    row("rename replaces, earlier copy aside", {}, {"12345.prm=old", "12345.prm.old=earlier"}, sent);
    row("rename replaces, old file aside only", {}, {"12345.prm.old=old", "12345.prm.part=earlier"}, sent);
    row("rename refused onto a file, no file before", keeps, {}, sent);
    row("rename refused onto a file, old file", keeps, old, sent);
    row("rename refused onto a file, earlier copy aside", keeps, {"12345.prm=old", "12345.prm.old=earlier"},
        sent);
    row("rename refused onto a file, old file aside only", keeps,
        {"12345.prm.old=old", "12345.prm.part=earlier"}, sent);
    row("rename refused onto a file, a folder named as the file aside", keeps,
        {"12345.prm=old", "12345.prm.old=folder"}, folderAside);
    row("rename refused onto a file, no file, a folder named as the file aside", keeps,
        {"12345.prm.old=folder"}, folderAside);
    row("rename refused onto a file, earlier copies under every name aside", keeps,
        {"12345.prm=old", "12345.prm.old=earlier", "12345.prm.old1=earlier", "12345.prm.old2=earlier",
         "12345.prm.old3=earlier"},
        sent);
    row("store refused onto a file, stale temporary file",
        keeps + QStringList{"--refuse-store-onto-existing"}, {"12345.prm=old", "12345.prm.part=earlier"},
        sent);
    row("listing refused", unlisted, {"12345.prm=old", "12345.prm.old=earlier", "12345.prm.part=earlier"},
        sent);
    row("listing refused, a folder named as the file aside", unlisted,
        {"12345.prm=old", "12345.prm.old=folder"}, folderAside);
    row("listing refused, no MLST", unlisted + QStringList{"--without-mlst"},
        {"12345.prm=old", "12345.prm.old=earlier"}, sent);
    row("listing refused, no MLST, old file aside only", unlisted + QStringList{"--without-mlst"},
        {"12345.prm.old=old"}, sent);
    // A file aside the server will not remove once the new one has its name:
    // the recovery succeeded, and says what stays as the server lists it;
    // the next one sets the old file aside under another name.
    const QStringList keepsAside{"--keep-existing-on-rename", "--refuse-delete-of", "*.old"};
    row("old file set aside not removed", keepsAside, old, {"12345.prm=sent", "12345.prm.old=old"},
        succeededNoting({refusedRemove(kAside[0])}, {oldAs(kAside[0])}),
        succeededNoting({refusedRemove(kAside[0])}, {fileOf(kAside[0], kOldContents.size())}));
    const QString stays = succeededNoting({refusedRemove(kAside[0])}, {earlierAs(kAside[0])});
    row("earlier copy aside not removed", keepsAside, {"12345.prm=old", "12345.prm.old=earlier"},
        {"12345.prm=sent", "12345.prm.old=earlier"}, stays, stays);
}

void TestPrmRecovery::replacesTheTrackersFile()
{
    QFETCH(QStringList, serverOptions);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, message);
    QFETCH(QString, messageAgain);
    serveWith(serverOptions);
    putFiles(before);
    if (QTest::currentTestFailed())
        return;
    const QString path = writeRecoveryFile(QStringLiteral("12345.prm"));
    for (const QString &said : {message, messageAgain}) {
        services->prompts().clear();
        dialog = std::make_unique<PRMRecoveryDlg>();
        dialog->show();
        reset(path, QStringLiteral("12345"), {"127", "0", "0", "1"});
        QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, said}));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(trackerFiles(), after);
    }
}

// Each server behaviour and each step that can fail says what happened and
// what the tracker now holds as its server lists it afterwards, under which
// names, and leaves exactly that; the next Reset in the same dialog, at a
// server that will not rename onto a file nor delete the tracker's file,
// works from what was left and puts the file in place.
void TestPrmRecovery::eachFailingStepIsSaid_data()
{
    failureColumns();
    const QStringList keeps{"--keep-existing-on-rename"};
    const QStringList old{"12345.prm=old"};
    const QStringList oldAndSent{"12345.prm=old", "12345.prm.part=sent"};
    QTest::newRow("upload refused") << QStringList{"--refuse", "STOR"} << old
                                    << failedHolding({refusedStore(kPart)}, {oldAs(kFile)}) << old;
    // The rename onto the file refused: the old file goes aside first.
    QTest::newRow("every rename refused, rename replaces")
        << QStringList{"--refuse", "RNTO"} << old
        << failedHolding({refusedRename(kPart, kFile), refusedRename(kFile, kAside[0])},
                         {oldAs(kFile), sentAs(kPart)})
        << oldAndSent;
    QTest::newRow("every rename refused, rename refused onto a file")
        << (keeps + QStringList{"--refuse", "RNTO"}) << old
        << failedHolding({refusedRename(kPart, kFile), refusedRename(kFile, kAside[0])},
                         {oldAs(kFile), sentAs(kPart)})
        << oldAndSent;
    QTest::newRow("every rename refused at its source")
        << (keeps + QStringList{"--refuse", "RNFR"}) << old
        << failedHolding({refusedRename(kPart, kFile)}, {oldAs(kFile), sentAs(kPart)}) << oldAndSent;
    QTest::newRow("every rename refused, no file before")
        << QStringList{"--refuse", "RNTO"} << QStringList()
        << failedHolding({refusedRename(kPart, kFile)}, {noFile(kFile), sentAs(kPart)})
        << QStringList{"12345.prm.part=sent"};
    QTest::newRow("every rename refused, no file, a folder named as the file aside")
        << QStringList{"--refuse", "RNTO"} << QStringList{"12345.prm.old=folder"}
        << failedHolding({refusedRename(kPart, kFile)},
                         {noFile(kFile), sentAs(kPart), folderNamed(kAside[0])})
        << QStringList{"12345.prm.old=folder", "12345.prm.part=sent"};
    // No answer is no refusal: the old file is not set aside.
    QTest::newRow("no answer to the rename")
        << (keeps + QStringList{"--silent-on", "RNTO"}) << old
        << failedHolding({lostRename(kPart, kFile)}, {oldAs(kFile), sentAs(kPart)}) << oldAndSent;
    QTest::newRow("second rename refused, old file moved back")
        << (keeps + QStringList{"--refuse-rename-of", "*.part"}) << old
        << failedHolding({refusedRename(kPart, kFile),
                          QStringLiteral("12345.prm.old was then renamed back to 12345.prm.")},
                         {oldAs(kFile), sentAs(kPart)})
        << oldAndSent;
    QTest::newRow("move back refused")
        << (keeps + QStringList{"--refuse-rename-of", "*.part", "*.old"}) << old
        << failedHolding({refusedRename(kPart, kFile), refusedRename(kAside[0], kFile)},
                         {noFile(kFile), sentAs(kPart), oldAs(kAside[0])})
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    // Which file under the aside name is the tracker's own is not known here.
    QTest::newRow("old file aside only, moving it back refused")
        << QStringList{"--refuse", "RNTO"} << QStringList{"12345.prm.old=old", "12345.prm.part=earlier"}
        << failedHolding({refusedRename(kAside[0], kFile), refusedRename(kPart, kFile)},
                         {noFile(kFile), sentAs(kPart), fileOf(kAside[0], kOldContents.size())})
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    QTest::newRow("stale temporary file in the way")
        << (keeps + QStringList{"--refuse-store-onto-existing", "--refuse-delete-of", "*.part"})
        << QStringList{"12345.prm=old", "12345.prm.part=earlier"}
        << failedHolding(
               {refusedStore(kPart) + QStringLiteral(" An earlier 12345.prm.part stands on the "
                                                     "tracker, and its FTP server did not remove it.")},
               {oldAs(kFile), earlierAs(kPart)})
        << QStringList{"12345.prm=old", "12345.prm.part=earlier"};
    // Every name aside taken: an earlier copy is removed to make room (the
    // tracker's file stands under its name), then the server refuses.
    QTest::newRow("earlier copy removed to make room, setting aside refused")
        << (keeps + QStringList{"--refuse-rename-of", "12345.prm"})
        << QStringList{"12345.prm=old", "12345.prm.old=earlier", "12345.prm.old1=earlier",
                       "12345.prm.old2=earlier", "12345.prm.old3=earlier"}
        << failedHolding({refusedRename(kPart, kFile), refusedRename(kFile, kAside[0])},
                         {oldAs(kFile), sentAs(kPart), earlierAs(kAside[1]), earlierAs(kAside[2]),
                          earlierAs(kAside[3])})
        << QStringList{"12345.prm=old", "12345.prm.old1=earlier", "12345.prm.old2=earlier",
                       "12345.prm.old3=earlier", "12345.prm.part=sent"};
    // The old file of the very size of the one sent: sizes tell them apart no more.
    const QString eitherAs =
        QStringLiteral("both the file sent and its old parameter file, so which of them it "
                       "is cannot be told");
    QTest::newRow("old file of the size of the file sent, every rename refused")
        << QStringList{"--refuse", "RNTO"} << QStringList{"12345.prm=twin"}
        << failedHolding({refusedRename(kPart, kFile), refusedRename(kFile, kAside[0])},
                         {fileOf(kFile, sentContents().size(), eitherAs),
                          fileOf(kPart, sentContents().size(), eitherAs)})
        << QStringList{"12345.prm=other", "12345.prm.part=sent"};
    // Names probed one by one: what the server did not tell is said so.
    QTest::newRow("listing and MLST refused, every rename refused")
        << QStringList{"--refuse", "NLST", "RNTO", "--without-mlst"} << old
        << failedHolding(
               {refusedRename(kPart, kFile), refusedRename(kFile, kAside[0])},
               {oldAs(kFile), sentAs(kPart),
                QStringLiteral("Whether the tracker holds 12345.prm.old, 12345.prm.old1, 12345.prm.old2, "
                               "12345.prm.old3 cannot be told: its FTP server did not say.")})
        << oldAndSent;
}

void TestPrmRecovery::failureColumns()
{
    QTest::addColumn<QStringList>("serverOptions");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after");
}

void TestPrmRecovery::eachFailingStepIsSaid()
{
    saysWhatIsThereThenRepairs();
}

// A server that carries out a command and loses its reply (the connection
// cut), or ends right after it confirmed one: nothing is taken as done or
// not done; the message says what a fresh listing shows, or that it is not
// known when the server is gone, and the next Reset repairs from there.
void TestPrmRecovery::lostRepliesAreNeverTakenAsDone_data()
{
    failureColumns();
    const QStringList keeps{"--keep-existing-on-rename"};
    const QStringList old{"12345.prm=old"};
    const auto losing = [&](const QString &command) { return keeps + QStringList{"--lose-reply", command}; };
    const auto endingAfter = [&](const QString &command) {
        return keeps + QStringList{"--exit-after", command};
    };
    QTest::newRow("reply to storing lost") << losing("STOR 12345.prm.part") << old
                                           << failedHolding({lostStore(kPart)}, {oldAs(kFile), sentAs(kPart)})
                                           << QStringList{"12345.prm=old", "12345.prm.part=sent"};
    QTest::newRow("reply to setting the old file aside lost")
        << losing("RNTO 12345.prm.old") << old
        << failedHolding({refusedRename(kPart, kFile), lostRename(kFile, kAside[0])},
                         {noFile(kFile), sentAs(kPart), oldAs(kAside[0])})
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    QTest::newRow("reply to renaming the file sent into place lost")
        << losing("RNTO 12345.prm") << old
        << failedHolding({refusedRename(kPart, kFile), lostRename(kPart, kFile)},
                         {sentAs(kFile), oldAs(kAside[0])})
        << QStringList{"12345.prm=sent", "12345.prm.old=old"};
    QTest::newRow("rename replaces, reply to the rename lost")
        << QStringList{"--lose-reply", "RNTO 12345.prm"} << old
        << failedHolding({lostRename(kPart, kFile)}, {sentAs(kFile)}) << QStringList{"12345.prm=sent"};
    QTest::newRow("reply to removing the old file lost")
        << losing("DELE 12345.prm.old") << old
        << succeededNoting({lostRemove(kAside[0])}, {noFile(kAside[0])}) << QStringList{"12345.prm=sent"};
    QTest::newRow("server gone after removing a stale temporary file")
        << endingAfter("DELE 12345.prm.part") << QStringList{"12345.prm=old", "12345.prm.part=earlier"}
        << failedAt(said({lostStore(kPart)}, {kNotKnown})) << old;
    QTest::newRow("server gone after storing") << endingAfter("STOR 12345.prm.part") << old
                                               << failedAt(said({lostRename(kPart, kFile)}, {kNotKnown}))
                                               << QStringList{"12345.prm=old", "12345.prm.part=sent"};
    QTest::newRow("server gone after setting the old file aside")
        << endingAfter("RNTO 12345.prm.old") << old
        << failedAt(said({refusedRename(kPart, kFile), lostRename(kPart, kFile)}, {kNotKnown}))
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    QTest::newRow("server gone after the file sent took its name")
        << endingAfter("RNTO 12345.prm") << old << succeededNoting({lostRemove(kAside[0])}, {kNotKnown})
        << QStringList{"12345.prm=sent", "12345.prm.old=old"};
    QTest::newRow("server gone after removing the old file")
        << endingAfter("DELE 12345.prm.old") << old << kSuccess << QStringList{"12345.prm=sent"};
}

void TestPrmRecovery::lostRepliesAreNeverTakenAsDone()
{
    saysWhatIsThereThenRepairs();
}

void TestPrmRecovery::saysWhatIsThereThenRepairs()
{
    QFETCH(QStringList, serverOptions);
    QFETCH(QStringList, before);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    serveWith(serverOptions);
    putFiles(before);
    if (QTest::currentTestFailed())
        return;

    QStringList seen;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] { seen << commandLines(); });
    look.start(20);
    const QString path = writeRecoveryFile(QStringLiteral("12345.prm"));
    reset(path, QStringLiteral("12345"), {"127", "0", "0", "1"});
    look.stop();

    const bool success = message.startsWith(kSuccess);
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, message}));
    QCOMPARE(dialog->isVisible(), !success);
    QVERIFY(part<QPushButton>(*dialog, "pushButtonOk")->isEnabled());
    QCOMPARE(trackerFiles(), after);
    QVERIFY(seen.filter(kPassword).isEmpty());
    QVERIFY(filesHolding(services->dir(), kPassword.toUtf8()).isEmpty());

    // The next Reset, in the same dialog unless it closed; folders stay.
    services->prompts().clear();
    serveWith({"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm"});
    if (QTest::currentTestFailed())
        return;
    if (success) {
        dialog = std::make_unique<PRMRecoveryDlg>();
        dialog->show();
    }
    reset(success ? path : QString(), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    QCOMPARE(trackerFiles(), QStringList{"12345.prm=sent"} + before.filter(QStringLiteral("=folder")));
}

// Every name to set the old file aside under is a folder: the message says
// so and what the tracker holds; once one is free the next Reset uses it.
void TestPrmRecovery::everyNameAsideTakenIsSaid()
{
    serveWith({"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm"});
    QStringList folders;
    for (const QString &name : kAside)
        folders << name + QStringLiteral("=folder");
    putFiles(QStringList{"12345.prm=old"} + folders);
    if (QTest::currentTestFailed())
        return;
    reset(writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(),
             (QStringList{
                 kQuestion,
                 failedHolding({refusedRename(kPart, kFile),
                                QStringLiteral("The old file cannot be set aside: 12345.prm.old, "
                                               "12345.prm.old1, 12345.prm.old2, 12345.prm.old3 are all "
                                               "taken.")},
                               {oldAs(kFile), sentAs(kPart), folderNamed(kAside[0]), folderNamed(kAside[1]),
                                folderNamed(kAside[2]), folderNamed(kAside[3])})}));
    QCOMPARE(trackerFiles(), QStringList{"12345.prm=old"} + folders + QStringList{"12345.prm.part=sent"});

    services->prompts().clear();
    QVERIFY(QDir(serverHome->path()).rmdir(kAside[2]));
    reset(QString(), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    folders.removeAt(2);
    QCOMPARE(trackerFiles(), QStringList{"12345.prm=sent"} + folders);
}

// No password in the settings: the dialog asks for it; without one it
// refuses, with the right one the file arrives. It is kept nowhere.
void TestPrmRecovery::passwordAskedForWhenNotSet()
{
    services->registry().remove(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPassword"));
    dialog = std::make_unique<PRMRecoveryDlg>();
    dialog->show();
    auto *field = part<QLineEdit>(*dialog, "linePassword");
    QVERIFY(field->isVisible());
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    const QString path = writeRecoveryFile(QStringLiteral("12345.prm"));
    reset(path, QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{"Enter the FTP password of the ZEM Laser Tracker!"});
    services->prompts().clear();
    field->setText(kPassword);
    reset(QString(), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    QVERIFY(QFile::exists(serverHome->filePath(QStringLiteral("12345.prm"))));
    QVERIFY(!services->registry().contains(RegistryStore::CurrentUser, kSettingsKey,
                                           QStringLiteral("FtpPassword")));
    QVERIFY(filesHolding(services->dir(), kPassword.toUtf8()).isEmpty());

    // With a password in the settings the field is not shown.
    services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPassword"),
                                  kPassword);
    PRMRecoveryDlg configured;
    configured.show();
    QVERIFY(!part<QLineEdit>(configured, "linePassword")->isVisible());
}

void TestPrmRecovery::cancelAtTheQuestionSendsNothing()
{
    services->prompts().queueButton(QMessageBox::Cancel);
    reset(writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(), QStringList{kQuestion});
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(QDir(serverHome->path()).isEmpty());
}

// A transfer cut by its time limit never takes the tracker's file name, also
// at a server that will not rename onto the old file (whose removal comes
// only after a complete transfer); while it runs, Escape and the close
// button are refused.
void TestPrmRecovery::cutTransferNeverStandsAsTheFile()
{
    // 4 KiB a second: the file needs 16 s, the limit is 3 s here.
    FtpServer slow;
    QString why;
    QVERIFY2(slow.start(serverHome->path(), kPassword, &why, 4096, {"--keep-existing-on-rename"}),
             qPrintable(why));
    putOldFile();
    services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPort"),
                                  slow.port);
    contents = QByteArray(64 * 1024, 'p');
    const QString path = writeRecoveryFile(QStringLiteral("12345.prm"));

    auto *resetButton = part<QPushButton>(*dialog, "pushButtonOk");
    bool triedToLeave = false;
    QTimer leave;
    connect(&leave, &QTimer::timeout, this, [&] {
        // The transfer runs once the file has begun to arrive.
        if (triedToLeave || !QFile::exists(serverHome->filePath(QStringLiteral("12345.prm.part"))))
            return;
        triedToLeave = true;
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        dialog->close();
    });
    leave.start(20);
    reset(path, QStringLiteral("12345"), {"127", "0", "0", "1"});
    leave.stop();

    QVERIFY(triedToLeave);
    QVERIFY(dialog->isVisible());
    QVERIFY(resetButton->isEnabled());
    const QStringList texts = services->prompts().messageTexts();
    QCOMPARE(texts.mid(0, 3), (QStringList{kQuestion, kInProgress, kInProgress}));
    QCOMPARE(texts.size(), 4);
    // What arrived before the cut has no size the dialog could name.
    QCOMPARE(texts.last().section(QLatin1Char('\n'), 0, 3),
             failedAt(said({lostStore(kPart)}, {oldAs(kFile)})));
    QVERIFY(texts.last()
                .section(QLatin1Char('\n'), 4)
                .startsWith(QStringLiteral("The tracker holds 12345.prm.part, a file of ")));
    QCOMPARE(contentsOf(serverHome->filePath(QStringLiteral("12345.prm"))), kOldContents);
}

// curl missing, or hanging beyond its own limit until the dialog's stops
// it: the recovery failed, and says so.
void TestPrmRecovery::curlThatDoesNotRunIsAFailure_data()
{
    QTest::addColumn<QString>("curl"); // what "curl" is; empty: there is none
    QTest::newRow("not installed") << QString();
    QTest::newRow("never ends") << QStringLiteral(QV_STUCK_PROGRAM);
}

void TestPrmRecovery::curlThatDoesNotRunIsAFailure()
{
    QFETCH(QString, curl);
    QTemporaryDir programs;
    QVERIFY(QFile::link(externalProgram(QStringLiteral("ping")), programs.filePath(QStringLiteral("ping"))));
    if (!curl.isEmpty())
        QVERIFY(QFile::link(curl, programs.filePath(QStringLiteral("curl"))));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", programs.path().toLocal8Bit());
    reset(writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), {"127", "0", "0", "1"});
    qputenv("PATH", path);
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kOpenFailed}));
    QVERIFY(dialog->isVisible());
    QVERIFY(part<QPushButton>(*dialog, "pushButtonOk")->isEnabled());
    QVERIFY(QDir(serverHome->path()).isEmpty());
}

QTEST_MAIN(TestPrmRecovery)
#include "tst_prmrecovery.moc"
