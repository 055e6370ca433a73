// PRM recovery against a real FTP server on loopback (pyftpdlib, started
// here and stopped after) and the system's ping: the stored file arrives
// byte for byte whatever its path holds, also at a server that will not
// rename onto an existing file; every failure says so, with its step, and
// nothing claims success; the password never appears on a command line or
// on disk.
#include "common/externalprogram.h"
#include "common/ftpserver.h"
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
const QString kUploadFailed =
    failedAt(QStringLiteral("The upload of the file to the tracker failed. The tracker's parameter file is "
                            "unchanged."));
// What happened, then what the tracker now holds, after the failure text.
QString failedHolding(const QString &what, const QStringList &holds)
{
    return failedAt(what + QStringLiteral("\n") + holds.join(QLatin1Char('\n')));
}
const QString kRenamesRefused = QStringLiteral(
    "The tracker's FTP server refuses to rename files. Nothing on the tracker was removed or replaced.");
const QString kOldAsFile = QStringLiteral("The tracker holds its old parameter file as 12345.prm.");
const QString kOldAside = QStringLiteral("The tracker holds its old parameter file as 12345.prm.old.");
const QString kSentAsPart = QStringLiteral("The tracker holds the file sent as 12345.prm.part.");
const QString kNoFile = QStringLiteral("The tracker has no 12345.prm.");
const QByteArray kOldContents("[Birdbath]\nP0=158.750\n; the tracker's file before the recovery\n");
// A parameter file an earlier recovery left on the tracker.
const QByteArray kEarlierContents("[Birdbath]\nP0=158.700\n; left by an earlier recovery\n");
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
    void oldFileLeftAsideIsSaid();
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
    // recovery left), sent (the recovery file) or other.
    void putFiles(const QStringList &files);
    QStringList trackerFiles() const;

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
    for (int i = 0; i < 4096; ++i)
        contents += char(i * 7 + i / 256);
    contents += "\r\n[Birdbath]\nP0=158.762\n";
}

void TestPrmRecovery::init()
{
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
        QFile file(serverHome->filePath(entry.section(QLatin1Char('='), 0, 0)));
        const QString what = entry.section(QLatin1Char('='), 1);
        const QByteArray bytes = what == QLatin1String("old") ? kOldContents : kEarlierContents;
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
}

QStringList TestPrmRecovery::trackerFiles() const
{
    QStringList files;
    for (const QString &name : QDir(serverHome->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QByteArray bytes = contentsOf(serverHome->filePath(name));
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
    QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible() || resetButton->isEnabled(); }, 60000));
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
    QTest::newRow("wrong password") << "password" << kUploadFailed;
    QTest::newRow("connection refused") << "refused" << kUploadFailed;
    QTest::newRow("server silent") << "silent" << kUploadFailed;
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

// Whether the server replaces a file on rename or refuses to, and whatever
// an earlier try left (an earlier copy aside, the old file aside with none
// under its name, a stale temporary file), the tracker ends with the file
// sent under its name and nothing else. Where the server will not rename
// onto a file it also refuses to delete the tracker's file: the old file is
// never removed under its name.
void TestPrmRecovery::replacesTheTrackersFile_data()
{
    QTest::addColumn<QStringList>("serverOptions");
    QTest::addColumn<QStringList>("before");
    const QStringList keeps{"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm"};
    const QStringList old{"12345.prm=old"};
    QTest::newRow("rename replaces, no file before") << QStringList() << QStringList();
    QTest::newRow("rename replaces, old file") << QStringList() << old;
    QTest::newRow("rename replaces, earlier copy aside")
        << QStringList() << QStringList{"12345.prm=old", "12345.prm.old=earlier"};
    QTest::newRow("rename replaces, old file aside only")
        << QStringList() << QStringList{"12345.prm.old=old", "12345.prm.part=earlier"};
    QTest::newRow("rename refused onto a file, no file before") << keeps << QStringList();
    QTest::newRow("rename refused onto a file, old file") << keeps << old;
    QTest::newRow("rename refused onto a file, earlier copy aside")
        << keeps << QStringList{"12345.prm=old", "12345.prm.old=earlier"};
    QTest::newRow("rename refused onto a file, old file aside only")
        << keeps << QStringList{"12345.prm.old=old", "12345.prm.part=earlier"};
}

void TestPrmRecovery::replacesTheTrackersFile()
{
    QFETCH(QStringList, serverOptions);
    QFETCH(QStringList, before);
    serveWith(serverOptions);
    putFiles(before);
    if (QTest::currentTestFailed())
        return;
    reset(writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(trackerFiles(), QStringList{"12345.prm=sent"});
}

// Each server behaviour and each step that can fail says what happened and
// what the tracker now holds, under which names, and leaves exactly that;
// the next Reset in the same dialog, at a server that will not rename onto
// a file nor delete the tracker's file, works from what was left and puts
// the file in place.
void TestPrmRecovery::eachFailingStepIsSaid_data()
{
    QTest::addColumn<QStringList>("serverOptions");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after");
    const QStringList keeps{"--keep-existing-on-rename"};
    const QStringList old{"12345.prm=old"};
    const QStringList oldAndSent{"12345.prm=old", "12345.prm.part=sent"};
    QTest::newRow("upload refused") << QStringList{"--refuse", "STOR"} << old << kUploadFailed << old;
    QTest::newRow("every rename refused, rename replaces")
        << QStringList{"--refuse", "RNTO"} << old << failedHolding(kRenamesRefused, {kOldAsFile, kSentAsPart})
        << oldAndSent;
    QTest::newRow("every rename refused, rename refused onto a file")
        << (keeps + QStringList{"--refuse", "RNTO"}) << old
        << failedHolding(kRenamesRefused, {kOldAsFile, kSentAsPart}) << oldAndSent;
    QTest::newRow("every rename refused at its source")
        << (keeps + QStringList{"--refuse", "RNFR"}) << old
        << failedHolding(kRenamesRefused, {kOldAsFile, kSentAsPart}) << oldAndSent;
    QTest::newRow("every rename refused, no file before")
        << QStringList{"--refuse", "RNTO"} << QStringList()
        << failedHolding(kRenamesRefused, {kNoFile, kSentAsPart}) << QStringList{"12345.prm.part=sent"};
    // No answer is no refusal: the old file is not set aside.
    QTest::newRow("no answer to the rename")
        << (keeps + QStringList{"--silent-on", "RNTO"}) << old
        << failedHolding(
               QStringLiteral(
                   "The session with the tracker's FTP server ended before the files were renamed."),
               {kOldAsFile, kSentAsPart})
        << oldAndSent;
    QTest::newRow("earlier copy aside not removed")
        << (keeps + QStringList{"--refuse-delete-of", "*.old"})
        << QStringList{"12345.prm=old", "12345.prm.old=earlier"}
        << failedHolding(
               QStringLiteral("The tracker's FTP server did not rename 12345.prm.part onto the "
                              "existing 12345.prm, and did not remove the earlier 12345.prm.old to "
                              "make room for the old file. Nothing on the tracker was removed or "
                              "replaced."),
               {kOldAsFile,
                QStringLiteral("The tracker also holds an earlier parameter file as 12345.prm.old."),
                kSentAsPart})
        << QStringList{"12345.prm=old", "12345.prm.old=earlier", "12345.prm.part=sent"};
    QTest::newRow("second rename refused, old file moved back")
        << (keeps + QStringList{"--refuse-rename-of", "*.part"}) << old
        << failedHolding(QStringLiteral("The tracker's FTP server did not rename 12345.prm.part to 12345.prm "
                                        "even with the old file set aside as 12345.prm.old; the old file was "
                                        "moved back."),
                         {kOldAsFile, kSentAsPart})
        << oldAndSent;
    QTest::newRow("move back refused")
        << (keeps + QStringList{"--refuse-rename-of", "*.part", "*.old"}) << old
        << failedHolding(QStringLiteral("The tracker's FTP server did not rename 12345.prm.part to 12345.prm "
                                        "after the old file was set aside as 12345.prm.old, and did not move "
                                        "the old file back. The next recovery moves it back first."),
                         {kNoFile, kOldAside, kSentAsPart})
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    QTest::newRow("old file aside only, moving it back refused")
        << QStringList{"--refuse", "RNTO"} << QStringList{"12345.prm.old=old", "12345.prm.part=earlier"}
        << failedHolding(
               QStringLiteral("The tracker's parameter file stood as 12345.prm.old after an earlier "
                              "recovery, and the tracker's FTP server did not move it back to "
                              "12345.prm. Nothing was sent."),
               {kNoFile, kOldAside,
                QStringLiteral("The tracker also holds an earlier parameter file as "
                               "12345.prm.part.")})
        << QStringList{"12345.prm.old=old", "12345.prm.part=earlier"};
}

void TestPrmRecovery::eachFailingStepIsSaid()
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
    reset(writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), {"127", "0", "0", "1"});
    look.stop();

    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, message}));
    QVERIFY(dialog->isVisible());
    QVERIFY(part<QPushButton>(*dialog, "pushButtonOk")->isEnabled());
    QCOMPARE(trackerFiles(), after);
    QVERIFY(seen.filter(kPassword).isEmpty());
    QVERIFY(filesHolding(services->dir(), kPassword.toUtf8()).isEmpty());

    services->prompts().clear();
    serveWith({"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm"});
    if (QTest::currentTestFailed())
        return;
    reset(QString(), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    QCOMPARE(trackerFiles(), QStringList{"12345.prm=sent"});
}

// The old file set aside cannot be removed once the new one has its name:
// the recovery succeeded, and says where the old file stays.
void TestPrmRecovery::oldFileLeftAsideIsSaid()
{
    serveWith({"--keep-existing-on-rename", "--refuse-delete-of", "*.old"});
    putOldFile();
    if (QTest::currentTestFailed())
        return;
    reset(writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), {"127", "0", "0", "1"});
    QCOMPARE(services->prompts().messageTexts(),
             (QStringList{kQuestion, kSuccess + QStringLiteral("\n\nThe tracker's FTP server did not remove "
                                                               "12345.prm.old, which holds an earlier "
                                                               "parameter file; it stays on the tracker.")}));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(trackerFiles(), (QStringList{"12345.prm=sent", "12345.prm.old=old"}));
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
    QCOMPARE(services->prompts().messageTexts(),
             (QStringList{kQuestion, kInProgress, kInProgress, kUploadFailed}));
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
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kQuestion, kUploadFailed}));
    QVERIFY(dialog->isVisible());
    QVERIFY(part<QPushButton>(*dialog, "pushButtonOk")->isEnabled());
    QVERIFY(QDir(serverHome->path()).isEmpty());
}

QTEST_MAIN(TestPrmRecovery)
#include "tst_prmrecovery.moc"
