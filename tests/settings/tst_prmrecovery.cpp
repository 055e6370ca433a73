// PRM recovery against a real FTP server on loopback (pyftpdlib, started
// here and stopped after) and the system's ping, in the named cases of a
// server's behaviour: the stored file arrives byte for byte whatever its
// path holds, also at a server that will not rename or store onto an
// existing file, refuses listing, answers SIZE or MLST with 550, or holds
// folders and files it will not remove under the names the program uses;
// a reply lost is never taken as done or not done; every message says
// what the server refused, in its words, and what the tracker holds as its
// server lists it afterwards (or that this is not known), and the next
// Reset repairs from there; nothing claims success; the password never
// appears on a command line or on disk. tst_prmrecovery_property proves the
// same over servers that behave at random.
#include "prmrecoveryrig.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace prmrig;

namespace {
const QString kUnreachable =
    QStringLiteral("Ping command to ZEM Laser Tracker failed. It is not reachable. Check "
                   "your device connection and IP address!");
const QString kSelectFile = QStringLiteral("You should select a PRM file to be used as a recovery PRM file!");
const QString kInProgress = QStringLiteral("PRM recovery is in progress. Please wait until it has ended.");
const QString kNothingSent = QStringLiteral("Nothing was sent to the tracker.");
const QString kOpenFailed =
    kFailure + QStringLiteral("\n\nThe program could not open a session with the tracker's FTP server. ") +
    kNothingSent;

// The server's own words (scripts/tracker-ftp, pyftpdlib).
const QString kExists = QStringLiteral("550 Cannot create a file when that file already exists.");
QString refusedBy(const QString &command)
{
    return QStringLiteral("550 %1 is refused by this server.").arg(command);
}
QString renameRefusedOf(const QString &name)
{
    return QStringLiteral("550 Renaming %1 is refused by this server.").arg(name);
}
QString deleteRefusedOf(const QString &name)
{
    return QStringLiteral("550 Deleting %1 is refused by this server.").arg(name);
}

// What the server refused, in its words.
QString refusedRename(const QString &from, const QString &to, const QString &words)
{
    return QStringLiteral("The tracker's FTP server refused to rename %1 to %2, answering \"%3\"")
        .arg(from, to, words);
}
QString refusedRemove(const QString &name, const QString &words)
{
    return QStringLiteral("The tracker's FTP server refused to remove %1, answering \"%2\"").arg(name, words);
}
QString refusedStore(const QString &name, const QString &words)
{
    return QStringLiteral("The tracker's FTP server refused to store the file sent as %1, answering \"%2\"")
        .arg(name, words);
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
QString untold(const QStringList &names)
{
    return QStringLiteral("Whether the tracker holds %1 cannot be told: its FTP server did not say.")
        .arg(names.join(QStringLiteral(", ")));
}
// What the next Reset does, or what a person has to.
QString nextRemoves(const QString &name)
{
    return QStringLiteral("The next Reset first removes %1.").arg(name);
}
QString nextRenames(const QString &from, const QString &to)
{
    return QStringLiteral("The next Reset first renames %1 to %2.").arg(from, to);
}
QString nextSends(const QString &name)
{
    return QStringLiteral("The next Reset first sends the file again as %1.").arg(name);
}
const QString kNoFileNow =
    QStringLiteral("The tracker has no parameter file under 12345.prm now: do not switch it "
                   "off or restart it before a Reset has put one there.");

// A failure: what happened (sentences), what the tracker holds (lines),
// then what comes next.
QString failed(const QStringList &what, const QStringList &holds, const QStringList &next = {})
{
    QStringList parts;
    if (!what.isEmpty())
        parts << what.join(QLatin1Char(' '));
    parts << holds;
    if (!next.isEmpty())
        parts << next.join(QLatin1Char(' '));
    return kFailure + QStringLiteral("\n\n") + parts.join(QLatin1Char('\n'));
}
QString succeeded(const QStringList &what = {}, const QStringList &holds = {})
{
    QStringList parts;
    if (!what.isEmpty())
        parts << what.join(QLatin1Char(' '));
    parts << holds;
    return parts.isEmpty() ? kSuccess : kSuccess + QStringLiteral("\n\n") + parts.join(QLatin1Char('\n'));
}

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
    void serverThatRemovesNothing();
    void progressShowsEachStep();
    void passwordAskedForWhenNotSet();
    void cancelAtTheQuestionSendsNothing();
    void cutTransferNeverStandsAsTheFile();
    void curlThatDoesNotRunIsAFailure_data();
    void curlThatDoesNotRunIsAFailure();

private:
    static void failureColumns();
    // One Reset at a server set up from the test's data (serverOptions,
    // before): its message and the files left (message, after); then the
    // next Reset at a strict server puts the file in place.
    void saysWhatIsThereThenRepairs();

    Rig rig;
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
    QString why;
    QVERIFY2(rig.setUp(&why), qPrintable(why));
}

void TestPrmRecovery::cleanup()
{
    rig.tearDown();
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
    rig.services->prompts().queueOpenFileName(chosen);
    part<QPushButton>(*rig.dialog, "pushButtonBrowse")->click();
    QCOMPARE(part<QLineEdit>(*rig.dialog, "lineRecoveryFile")->text(), shown);
    QCOMPARE(rig.services->prompts().messageTexts(), messages);
    const ScriptedPrompts::Shown asked = rig.services->prompts().shown(ScriptedPrompts::OpenFile).value(0);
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
    QVERIFY(rig.reset(file.isEmpty() ? file : rig.writeRecoveryFile(file), serial, address));
    QCOMPARE(rig.services->prompts().messageTexts(), QStringList{message});
    QVERIFY(rig.dialog->isVisible());
    QVERIFY(part<QPushButton>(*rig.dialog, "pushButtonOk")->isEnabled());
    QVERIFY(QDir(rig.serverHome->path()).isEmpty());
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
    const QString path = rig.writeRecoveryFile(file);
    QVERIFY(!path.isEmpty());
    const QStringList before = QDir::current().entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    QVERIFY(rig.reset(path, QStringLiteral("12345"), address));
    QCOMPARE(rig.services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    QVERIFY(!rig.dialog->isVisible());
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QFile arrived(rig.serverHome->filePath(QStringLiteral("12345.prm")));
    QVERIFY(arrived.open(QIODevice::ReadOnly));
    QCOMPARE(arrived.readAll(), rig.contents);
    // Renamed once complete: nothing else is left on the tracker.
    QCOMPARE(QDir(rig.serverHome->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"12345.prm"});
    // Nothing written beside the program, nothing run by a shell.
    QCOMPARE(QDir::current().entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    QVERIFY(!QFile::exists(QStringLiteral("x")));
}

void TestPrmRecovery::failuresNeverClaimSuccess_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "password"
                                    << kFailure +
                                           QStringLiteral(
                                               "\n\nThe tracker's FTP server refused the login as root, "
                                               "answering \"530 Authentication failed.\" ") +
                                           kNothingSent;
    QTest::newRow("connection refused") << "refused" << kOpenFailed;
    QTest::newRow("server silent") << "silent" << kOpenFailed;
    QTest::newRow("unreachable host") << "unreachable" << kUnreachable;
}

void TestPrmRecovery::failuresNeverClaimSuccess()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    SilentServer silent;
    int port = rig.server->port;
    QStringList address{"127", "0", "0", "1"};
    if (failure == QLatin1String("password"))
        rig.services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey,
                                          QStringLiteral("FtpPassword"), QStringLiteral("wrong"));
    else if (failure == QLatin1String("refused"))
        port = closedPort();
    else if (failure == QLatin1String("silent"))
        port = silent.serverPort();
    else
        address = QStringList{"240", "0", "0", "1"}; // reserved: no host answers there
    rig.services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPort"),
                                      port);

    // While curl waits on the silent server, its command line is there to read.
    QStringList seen;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] { seen << commandLines(); });
    look.start(20);
    QVERIFY(rig.reset(rig.writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"), address));
    look.stop();

    const QStringList texts = rig.services->prompts().messageTexts();
    QCOMPARE(texts.last(), message);
    QVERIFY(!texts.contains(kSuccess));
    QVERIFY(rig.dialog->isVisible());
    QVERIFY(part<QPushButton>(*rig.dialog, "pushButtonOk")->isEnabled());
    QVERIFY(!QFile::exists(rig.serverHome->filePath(QStringLiteral("12345.prm"))));
    if (failure == QLatin1String("silent"))
        QVERIFY(seen.filter(QStringLiteral("curl")).size() > 0);
    QVERIFY(seen.filter(kPassword).isEmpty());
    QVERIFY(filesHolding(rig.services->dir(), kPassword.toUtf8()).isEmpty());
}

// Whether the server replaces a file on rename or refuses to, stores onto a
// file or refuses to, lists its files or refuses to, and whatever an earlier
// try left (an earlier copy aside, the old file aside with none under its
// name, a stale temporary file, folders or files under every name to set
// the old file aside under), the tracker ends with the file sent under its
// name, and a later Reset at the same server (a fresh dialog) ends the same
// way: no name left behind blocks it, and what stays is said. Where the
// server will not rename onto a file it also refuses to delete the
// tracker's file: the old file is never removed under its name.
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
    const QStringList unlisted = keeps + QStringList{"--refuse", "LIST", "NLST"};
    const QStringList bare = unlisted + QStringList{"--without-mlst"};
    const QStringList old{"12345.prm=old"};
    const QStringList sent{"12345.prm=sent"};
    const QStringList folderAside{"12345.prm=sent", "12345.prm.old=folder"};
    const QString folderStays = succeeded({}, {folderNamed(kAside[0])});
    // Without a listing nor MLST, a name that is no file cannot be told.
    const QString untoldStays = succeeded({}, {untold(QStringList{kPart} + kAside)});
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
        {"12345.prm=old", "12345.prm.old=folder"}, folderAside, folderStays, folderStays);
    row("rename refused onto a file, no file, a folder named as the file aside", keeps,
        {"12345.prm.old=folder"}, folderAside, folderStays, folderStays);
    row("rename refused onto a file, earlier copies under every name aside", keeps,
        {"12345.prm=old", "12345.prm.old=earlier", "12345.prm.old1=earlier", "12345.prm.old2=earlier",
         "12345.prm.old3=earlier"},
        sent);
    // All four taken by files and the first one kept: another makes room.
    row("rename refused onto a file, every name aside taken, the first kept",
        {"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm", "12345.prm.old"},
        {"12345.prm=old", "12345.prm.old=earlier", "12345.prm.old1=earlier", "12345.prm.old2=earlier",
         "12345.prm.old3=earlier"},
        {"12345.prm=sent", "12345.prm.old=earlier"},
        succeeded({refusedRemove(kAside[0], deleteRefusedOf(kAside[0]))}, {earlierAs(kAside[0])}),
        succeeded({refusedRemove(kAside[0], deleteRefusedOf(kAside[0]))}, {earlierAs(kAside[0])}));
    row("store refused onto a file, stale temporary file",
        keeps + QStringList{"--refuse-store-onto-existing"}, {"12345.prm=old", "12345.prm.part=earlier"},
        sent);
    row("listing refused", unlisted, {"12345.prm=old", "12345.prm.old=earlier", "12345.prm.part=earlier"},
        sent);
    row("listing refused, a folder named as the file aside", unlisted,
        {"12345.prm=old", "12345.prm.old=folder"}, folderAside, folderStays, folderStays);
    row("listing refused, no MLST", bare, {"12345.prm=old", "12345.prm.old=earlier"}, sent, untoldStays,
        untoldStays);
    row("listing refused, no MLST, old file aside only", bare, {"12345.prm.old=old"}, sent, untoldStays,
        untoldStays);
    // Neither listing nor MLST, and a folder at the first name aside: the
    // next name is tried.
    row("listing refused, no MLST, a folder named as the file aside", bare,
        {"12345.prm=old", "12345.prm.old=folder"}, folderAside, untoldStays, untoldStays);
    // SIZE answered with 550 (a name that is no plain file, as some servers
    // answer for every name): renames go without it.
    row("SIZE refused, rename refused onto a file, old file aside only", keeps + QStringList{"--size", "550"},
        {"12345.prm.old=old"}, sent);
    row("SIZE refused, rename refused onto a file, old file", keeps + QStringList{"--size", "550"}, old,
        sent);
    // The MLST facts without the file's type: SIZE tells a file.
    const QStringList keepsAside{"--keep-existing-on-rename", "--refuse-delete-of", "*.old"};
    row("MLST without type, old file set aside not removed",
        keepsAside + QStringList{"--mlst", "notype", "--refuse", "LIST", "NLST"}, old,
        {"12345.prm=sent", "12345.prm.old=old"},
        succeeded({refusedRemove(kAside[0], deleteRefusedOf(kAside[0]))}, {oldAs(kAside[0])}),
        succeeded({refusedRemove(kAside[0], deleteRefusedOf(kAside[0]))},
                  {fileOf(kAside[0], kOldContents.size())}));
    // A file aside the server will not remove once the new one has its name:
    // the recovery succeeded, and says what stays as the server lists it;
    // the next one sets the old file aside under another name.
    row("old file set aside not removed", keepsAside, old, {"12345.prm=sent", "12345.prm.old=old"},
        succeeded({refusedRemove(kAside[0], deleteRefusedOf(kAside[0]))}, {oldAs(kAside[0])}),
        succeeded({refusedRemove(kAside[0], deleteRefusedOf(kAside[0]))},
                  {fileOf(kAside[0], kOldContents.size())}));
    const QString stays =
        succeeded({refusedRemove(kAside[0], deleteRefusedOf(kAside[0]))}, {earlierAs(kAside[0])});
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
    QString why;
    QVERIFY2(rig.serveWith(serverOptions, &why), qPrintable(why));
    QVERIFY(rig.putFiles(before));
    const QString path = rig.writeRecoveryFile(QStringLiteral("12345.prm"));
    for (const QString &said : {message, messageAgain}) {
        rig.services->prompts().clear();
        rig.newDialog();
        QVERIFY(rig.reset(path));
        QCOMPARE(rig.services->prompts().messageTexts(), (QStringList{kQuestion, said}));
        QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(rig.trackerFiles(), after);
    }
}

// Each server behaviour and each step that can fail says what the server
// refused and what the tracker now holds as its server lists it
// afterwards, under which names, and leaves exactly that; the next Reset in
// the same dialog, at a server that will not rename onto a file nor delete
// the tracker's file, works from what was left and puts the file in place.
void TestPrmRecovery::eachFailingStepIsSaid_data()
{
    failureColumns();
    const QStringList keeps{"--keep-existing-on-rename"};
    const QStringList old{"12345.prm=old"};
    const QStringList oldAndSent{"12345.prm=old", "12345.prm.part=sent"};
    // Every name aside tried in its turn.
    const auto everyAside = [](const QString &words) {
        QStringList refusals;
        for (const QString &name : kAside)
            refusals << refusedRename(kFile, name, words);
        return refusals;
    };
    QTest::newRow("upload refused") << QStringList{"--refuse", "STOR"} << old
                                    << failed({refusedStore(kPart, refusedBy("STOR"))}, {oldAs(kFile)},
                                              {nextSends(kPart)})
                                    << old;
    QTest::newRow("every rename refused, rename replaces")
        << QStringList{"--refuse", "RNTO"} << old
        << failed(QStringList{refusedRename(kPart, kFile, refusedBy("RNTO"))} + everyAside(refusedBy("RNTO")),
                  {oldAs(kFile), sentAs(kPart)}, {nextRemoves(kPart)})
        << oldAndSent;
    QTest::newRow("every rename refused, rename refused onto a file")
        << (keeps + QStringList{"--refuse", "RNTO"}) << old
        << failed(QStringList{refusedRename(kPart, kFile, refusedBy("RNTO"))} + everyAside(refusedBy("RNTO")),
                  {oldAs(kFile), sentAs(kPart)}, {nextRemoves(kPart)})
        << oldAndSent;
    QTest::newRow("every rename refused at its source")
        << (keeps + QStringList{"--refuse", "RNFR"}) << old
        << failed(QStringList{refusedRename(kPart, kFile, refusedBy("RNFR"))} + everyAside(refusedBy("RNFR")),
                  {oldAs(kFile), sentAs(kPart)}, {nextRemoves(kPart)})
        << oldAndSent;
    QTest::newRow("every rename refused, no file before")
        << QStringList{"--refuse", "RNTO"} << QStringList()
        << failed({refusedRename(kPart, kFile, refusedBy("RNTO"))}, {noFile(kFile), sentAs(kPart)},
                  {kNoFileNow, nextRemoves(kPart)})
        << QStringList{"12345.prm.part=sent"};
    QTest::newRow("every rename refused, no file, a folder named as the file aside")
        << QStringList{"--refuse", "RNTO"} << QStringList{"12345.prm.old=folder"}
        << failed({refusedRename(kPart, kFile, refusedBy("RNTO"))},
                  {noFile(kFile), sentAs(kPart), folderNamed(kAside[0])}, {kNoFileNow, nextRemoves(kPart)})
        << QStringList{"12345.prm.old=folder", "12345.prm.part=sent"};
    // No answer is no refusal: nothing is taken as done, and the Reset ends.
    QTest::newRow("no answer to the rename")
        << (keeps + QStringList{"--silent-on", "RNTO"}) << old
        << failed({QStringLiteral("The tracker's FTP server did not answer RNTO 12345.prm in time.")},
                  {oldAs(kFile), sentAs(kPart)}, {nextRemoves(kPart)})
        << oldAndSent;
    // The file sent will not take the name: the old file goes back.
    QTest::newRow("second rename refused, old file moved back")
        << (keeps + QStringList{"--refuse-rename-of", "*.part"}) << old
        << failed({refusedRename(kPart, kFile, renameRefusedOf(kPart))}, {oldAs(kFile), sentAs(kPart)},
                  {nextRemoves(kPart)})
        << oldAndSent;
    QTest::newRow("move back refused")
        << (keeps + QStringList{"--refuse-rename-of", "*.part", "*.old"}) << old
        << failed({refusedRename(kPart, kFile, renameRefusedOf(kPart)),
                   refusedRename(kAside[0], kFile, renameRefusedOf(kAside[0]))},
                  {noFile(kFile), sentAs(kPart), oldAs(kAside[0])},
                  {kNoFileNow, nextRenames(kAside[0], kFile)})
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    // Which file under the aside name is the tracker's own is not known here.
    QTest::newRow("old file aside only, moving it back refused")
        << QStringList{"--refuse", "RNTO"} << QStringList{"12345.prm.old=old", "12345.prm.part=earlier"}
        << failed({refusedRename(kAside[0], kFile, refusedBy("RNTO")),
                   refusedRename(kPart, kFile, refusedBy("RNTO"))},
                  {noFile(kFile), sentAs(kPart), fileOf(kAside[0], kOldContents.size())},
                  {kNoFileNow, nextRenames(kAside[0], kFile)})
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    QTest::newRow("stale temporary file in the way")
        << (keeps + QStringList{"--refuse-store-onto-existing", "--refuse-delete-of", "*.part"})
        << QStringList{"12345.prm=old", "12345.prm.part=earlier"}
        << failed(
               {refusedRemove(kPart, deleteRefusedOf(kPart)), refusedStore(kPart, kExists)},
               {oldAs(kFile), earlierAs(kPart)},
               {QStringLiteral("The tracker's FTP server did not remove 12345.prm.part: only a person at the "
                               "tracker can remove it; the next Reset then sends the file.")})
        << QStringList{"12345.prm=old", "12345.prm.part=earlier"};
    QTest::newRow("a folder named as the temporary file")
        << keeps << QStringList{"12345.prm=old", "12345.prm.part=folder"}
        << failed(
               {}, {oldAs(kFile), folderNamed(kPart)},
               {QStringLiteral("Only a person at the tracker can remove the folder named 12345.prm.part; the "
                               "next Reset then sends the file.")})
        << QStringList{"12345.prm=old", "12345.prm.part=folder"};
    // Every name aside taken: an earlier copy is removed to make room (the
    // tracker's file stands under its name), then the server refuses; no
    // more copies go for a room the server will not let the file take.
    QTest::newRow("earlier copy removed to make room, setting aside refused")
        << (keeps + QStringList{"--refuse-rename-of", "12345.prm"})
        << QStringList{"12345.prm=old", "12345.prm.old=earlier", "12345.prm.old1=earlier",
                       "12345.prm.old2=earlier", "12345.prm.old3=earlier"}
        << failed({refusedRename(kPart, kFile, kExists),
                   refusedRename(kFile, kAside[0], renameRefusedOf(kFile))},
                  {oldAs(kFile), sentAs(kPart), earlierAs(kAside[1]), earlierAs(kAside[2]),
                   earlierAs(kAside[3])},
                  {nextRemoves(kPart)})
        << QStringList{"12345.prm=old", "12345.prm.old1=earlier", "12345.prm.old2=earlier",
                       "12345.prm.old3=earlier", "12345.prm.part=sent"};
    // The old file of the very size of the one sent: sizes tell them apart no more.
    const QString eitherAs =
        QStringLiteral("both the file sent and its old parameter file, so which of them it "
                       "is cannot be told");
    QTest::newRow("old file of the size of the file sent, every rename refused")
        << QStringList{"--refuse", "RNTO"} << QStringList{"12345.prm=twin"}
        << failed(QStringList{refusedRename(kPart, kFile, refusedBy("RNTO"))} + everyAside(refusedBy("RNTO")),
                  {fileOf(kFile, sentContents().size(), eitherAs),
                   fileOf(kPart, sentContents().size(), eitherAs)},
                  {nextRemoves(kPart)})
        << QStringList{"12345.prm=twin", "12345.prm.part=sent"};
    // Names probed one by one: what the server did not tell is said so, and
    // nothing it did not show.
    QTest::newRow("listing and MLST refused, every rename refused")
        << QStringList{"--refuse", "LIST", "NLST", "RNTO", "--without-mlst"} << old
        << failed(QStringList{refusedRename(kPart, kFile, refusedBy("RNTO"))} + everyAside(refusedBy("RNTO")),
                  {oldAs(kFile), sentAs(kPart), untold(kAside)}, {nextRemoves(kPart)})
        << oldAndSent;
    QTest::newRow("listing, MLST and upload refused")
        << QStringList{"--refuse", "LIST", "NLST", "STOR", "--without-mlst"} << old
        << failed({refusedStore(kPart, refusedBy("STOR"))}, {oldAs(kFile), untold(QStringList{kPart} + kAside)},
                  {nextSends(kPart)})
        << old;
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
// not done; the Reset looks again and goes on, or, where the server is gone,
// says that what the tracker holds is not known; the next Reset repairs
// from there.
void TestPrmRecovery::lostRepliesAreNeverTakenAsDone_data()
{
    failureColumns();
    const QStringList keeps{"--keep-existing-on-rename"};
    const QStringList old{"12345.prm=old"};
    const QStringList sent{"12345.prm=sent"};
    const auto losing = [&](const QString &command) { return keeps + QStringList{"--lose-reply", command}; };
    const auto endingAfter = [&](const QString &command) {
        return keeps + QStringList{"--exit-after", command};
    };
    const QString notKnown = kFailure + QStringLiteral("\n\n") + kNotKnown;
    QTest::newRow("reply to storing lost") << losing("STOR 12345.prm.part") << old << kSuccess << sent;
    QTest::newRow("reply to setting the old file aside lost")
        << losing("RNTO 12345.prm.old") << old << kSuccess << sent;
    QTest::newRow("reply to renaming the file sent into place lost")
        << losing("RNTO 12345.prm") << old << kSuccess << sent;
    QTest::newRow("rename replaces, reply to the rename lost")
        << QStringList{"--lose-reply", "RNTO 12345.prm"} << old << kSuccess << sent;
    QTest::newRow("reply to removing the old file lost")
        << losing("DELE 12345.prm.old") << old << kSuccess << sent;
    QTest::newRow("reply to removing a stale temporary file lost")
        << losing("DELE 12345.prm.part") << QStringList{"12345.prm=old", "12345.prm.part=earlier"} << kSuccess
        << sent;
    QTest::newRow("SIZE refused, reply to setting the old file aside lost")
        << (losing("RNTO 12345.prm.old") + QStringList{"--size", "550"}) << old << kSuccess << sent;
    QTest::newRow("server gone after removing a stale temporary file")
        << endingAfter("DELE 12345.prm.part") << QStringList{"12345.prm=old", "12345.prm.part=earlier"}
        << notKnown << old;
    QTest::newRow("server gone after storing") << endingAfter("STOR 12345.prm.part") << old << notKnown
                                               << QStringList{"12345.prm=old", "12345.prm.part=sent"};
    QTest::newRow("server gone after setting the old file aside")
        << endingAfter("RNTO 12345.prm.old") << old
        << failed({refusedRename(kPart, kFile, kExists)}, {kNotKnown})
        << QStringList{"12345.prm.old=old", "12345.prm.part=sent"};
    // No look after the rename: whether the file took its name is not known.
    QTest::newRow("server gone after the file sent took its name")
        << endingAfter("RNTO 12345.prm") << old << failed({refusedRename(kPart, kFile, kExists)}, {kNotKnown})
        << QStringList{"12345.prm=sent", "12345.prm.old=old"};
    // A look showed the file sent in its place before the server went.
    QTest::newRow("server gone after removing the old file")
        << endingAfter("DELE 12345.prm.old") << old << succeeded({}, {kNotKnown}) << sent;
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
    QString why;
    QVERIFY2(rig.serveWith(serverOptions, &why), qPrintable(why));
    QVERIFY(rig.putFiles(before));

    QStringList seen;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] { seen << commandLines(); });
    look.start(20);
    const QString path = rig.writeRecoveryFile(QStringLiteral("12345.prm"));
    QVERIFY(rig.reset(path));
    look.stop();

    const bool success = message.startsWith(kSuccess);
    QCOMPARE(rig.services->prompts().messageTexts(), (QStringList{kQuestion, message}));
    QCOMPARE(rig.dialog->isVisible(), !success);
    QVERIFY(part<QPushButton>(*rig.dialog, "pushButtonOk")->isEnabled());
    QCOMPARE(rig.trackerFiles(), after);
    QVERIFY(seen.filter(kPassword).isEmpty());
    QVERIFY(filesHolding(rig.services->dir(), kPassword.toUtf8()).isEmpty());

    // The next Reset, in the same dialog unless it closed; a person has
    // removed a folder the message named.
    rig.services->prompts().clear();
    QVERIFY2(rig.serveWith({"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm"}, &why),
             qPrintable(why));
    if (message.contains(
            QLatin1String("Only a person at the tracker can remove the folder named 12345.prm.part")))
        QVERIFY(QDir(rig.serverHome->path()).rmdir(kPart));
    if (success)
        rig.newDialog();
    QVERIFY(rig.reset(success ? path : QString()));
    const QStringList folders = rig.trackerFiles().filter(QStringLiteral("=folder"));
    QStringList folderLines;
    for (const QString &folder : folders)
        folderLines << folderNamed(folder.section(QLatin1Char('='), 0, 0));
    QCOMPARE(rig.services->prompts().messageTexts(), (QStringList{kQuestion, succeeded({}, folderLines)}));
    QCOMPARE(rig.trackerFiles(), QStringList{"12345.prm=sent"} + folders);
}

// Every name to set the old file aside under is a folder: the message says
// so, what the tracker holds and what only a person can do; once one is
// free the next Reset uses it.
void TestPrmRecovery::everyNameAsideTakenIsSaid()
{
    QString why;
    QVERIFY2(rig.serveWith({"--keep-existing-on-rename", "--refuse-delete-of", "12345.prm"}, &why),
             qPrintable(why));
    QStringList folders;
    for (const QString &name : kAside)
        folders << name + QStringLiteral("=folder");
    QVERIFY(rig.putFiles(QStringList{"12345.prm=old"} + folders));
    QVERIFY(rig.reset(rig.writeRecoveryFile(QStringLiteral("12345.prm"))));
    const QString person = QStringLiteral(
        "Every name the old file could be set aside under (12345.prm.old, 12345.prm.old1, 12345.prm.old2, "
        "12345.prm.old3) is taken by a folder or a file the tracker's FTP server does not remove: only a "
        "person "
        "at the tracker can free one; the next Reset then puts the file sent in place.");
    QCOMPARE(rig.services->prompts().messageTexts(),
             (QStringList{kQuestion,
                          failed({refusedRename(kPart, kFile, kExists)},
                                 {oldAs(kFile), sentAs(kPart), folderNamed(kAside[0]), folderNamed(kAside[1]),
                                  folderNamed(kAside[2]), folderNamed(kAside[3])},
                                 {person})}));
    QCOMPARE(rig.trackerFiles(), QStringList{"12345.prm=old"} + folders + QStringList{"12345.prm.part=sent"});

    // A second Reset in the same dialog, once a person freed one name.
    rig.services->prompts().clear();
    QVERIFY(QDir(rig.serverHome->path()).rmdir(kAside[2]));
    QVERIFY(rig.reset(QString()));
    QCOMPARE(rig.services->prompts().messageTexts(),
             (QStringList{kQuestion, succeeded({}, {folderNamed(kAside[0]), folderNamed(kAside[1]),
                                                    folderNamed(kAside[3])})}));
    folders.removeAt(2);
    QCOMPARE(rig.trackerFiles(), QStringList{"12345.prm=sent"} + folders);
}

// A server that removes nothing and will not rename onto a file: each
// Reset leaves one more file aside, and once all four names are taken the
// Reset says that only a person can free one, with the tracker's file kept.
void TestPrmRecovery::serverThatRemovesNothing()
{
    QString why;
    QVERIFY2(rig.serveWith({"--keep-existing-on-rename", "--refuse", "DELE"}, &why), qPrintable(why));
    QVERIFY(rig.putFiles({"12345.prm=old"}));
    const QString path = rig.writeRecoveryFile(QStringLiteral("12345.prm"));
    QStringList left;
    for (int i = 0; i < 4; ++i) {
        rig.services->prompts().clear();
        rig.newDialog();
        QVERIFY(rig.reset(path));
        QStringList refusals;
        QStringList holds;
        for (int k = 0; k <= i; ++k) {
            refusals << refusedRemove(kAside[k], refusedBy("DELE"));
            holds << (k == 0
                          ? (i == 0 ? oldAs(kAside[0]) : fileOf(kAside[0], kOldContents.size()))
                          : fileOf(kAside[k], sentContents().size(),
                                   QStringLiteral("both the file sent and its old parameter file, so which "
                                                  "of them it is cannot be told")));
        }
        QCOMPARE(rig.services->prompts().messageTexts(),
                 (QStringList{kQuestion, succeeded(refusals, holds)}));
        left << kAside[i] + (i == 0 ? QStringLiteral("=old") : QStringLiteral("=sent"));
        QCOMPARE(rig.trackerFiles(), QStringList{"12345.prm=sent"} + left);
    }
    rig.services->prompts().clear();
    rig.newDialog();
    QVERIFY(rig.reset(path));
    const QString message = rig.services->prompts().messageTexts().value(1);
    QVERIFY2(
        message.startsWith(kFailure) &&
            message.endsWith(QLatin1String("only a person at the tracker can free one; the next Reset then "
                                           "puts the file sent in place.")),
        qPrintable(message));
    QCOMPARE(rig.trackerFiles(), QStringList{"12345.prm=sent"} + left + QStringList{"12345.prm.part=sent"});
}

// While it runs the dialog shows each step, and nothing once it has ended.
void TestPrmRecovery::progressShowsEachStep()
{
    QString why;
    QVERIFY2(rig.serveWith({"--keep-existing-on-rename"}, &why), qPrintable(why));
    QVERIFY(rig.putFiles({"12345.prm=old"}));
    QStringList shown;
    auto *label = part<QLabel>(*rig.dialog, "labelProgress");
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        if (!label->text().isEmpty() && shown.value(shown.size() - 1) != label->text())
            shown << label->text();
    });
    look.start(1);
    QVERIFY(rig.reset(rig.writeRecoveryFile(QStringLiteral("12345.prm"))));
    look.stop();
    for (const QString &step : {QStringLiteral("Sending the file as 12345.prm.part..."),
                                QStringLiteral("Renaming 12345.prm to 12345.prm.old..."),
                                QStringLiteral("Removing 12345.prm.old...")})
        QVERIFY2(shown.contains(step), qPrintable(shown.join(QLatin1String(" | "))));
    QVERIFY(shown.contains(QStringLiteral("Looking at the tracker's files...")));
    QCOMPARE(label->text(), QString());
}

void TestPrmRecovery::passwordAskedForWhenNotSet()
{
    rig.services->registry().remove(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPassword"));
    rig.dialog = std::make_unique<PRMRecoveryDlg>();
    rig.dialog->show();
    auto *field = part<QLineEdit>(*rig.dialog, "linePassword");
    QVERIFY(field->isVisible());
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    const QString path = rig.writeRecoveryFile(QStringLiteral("12345.prm"));
    QVERIFY(rig.reset(path, QStringLiteral("12345"), {"127", "0", "0", "1"}));
    QCOMPARE(rig.services->prompts().messageTexts(),
             QStringList{"Enter the FTP password of the ZEM Laser Tracker!"});
    rig.services->prompts().clear();
    field->setText(kPassword);
    QVERIFY(rig.reset(QString(), QStringLiteral("12345"), {"127", "0", "0", "1"}));
    QCOMPARE(rig.services->prompts().messageTexts(), (QStringList{kQuestion, kSuccess}));
    QVERIFY(QFile::exists(rig.serverHome->filePath(QStringLiteral("12345.prm"))));
    QVERIFY(!rig.services->registry().contains(RegistryStore::CurrentUser, kSettingsKey,
                                               QStringLiteral("FtpPassword")));
    QVERIFY(filesHolding(rig.services->dir(), kPassword.toUtf8()).isEmpty());

    // With a password in the settings the field is not shown.
    rig.services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPassword"),
                                      kPassword);
    PRMRecoveryDlg configured;
    configured.show();
    QVERIFY(!part<QLineEdit>(configured, "linePassword")->isVisible());
}

void TestPrmRecovery::cancelAtTheQuestionSendsNothing()
{
    rig.services->prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(rig.reset(rig.writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"),
                      {"127", "0", "0", "1"}));
    QCOMPARE(rig.services->prompts().messageTexts(), QStringList{kQuestion});
    QVERIFY(!rig.dialog->isVisible());
    QCOMPARE(rig.dialog->result(), int(QDialog::Rejected));
    QVERIFY(QDir(rig.serverHome->path()).isEmpty());
}

// A transfer cut by its time limit never takes the tracker's file name, also
// at a server that will not rename onto the old file (whose removal comes
// only after a complete transfer); while it runs, Escape and the close
// button are refused.
void TestPrmRecovery::cutTransferNeverStandsAsTheFile()
{
    // 4 KiB a second: the file needs 16 s, the limit is 3 s here.
    QString why;
    QVERIFY2(rig.serveWith({"--keep-existing-on-rename", "--throttle", "4096"}, &why), qPrintable(why));
    QVERIFY(rig.putFiles({"12345.prm=old"}));
    rig.contents = QByteArray(64 * 1024, 'p');
    const QString path = rig.writeRecoveryFile(QStringLiteral("12345.prm"));

    bool triedToLeave = false;
    QTimer leave;
    connect(&leave, &QTimer::timeout, this, [&] {
        // The transfer runs once the file has begun to arrive.
        if (triedToLeave || !QFile::exists(rig.serverHome->filePath(kPart)))
            return;
        triedToLeave = true;
        QTest::keyClick(rig.dialog.get(), Qt::Key_Escape);
        rig.dialog->close();
    });
    leave.start(20);
    QVERIFY(rig.reset(path));
    leave.stop();

    QVERIFY(triedToLeave);
    QVERIFY(rig.dialog->isVisible());
    QVERIFY(part<QPushButton>(*rig.dialog, "pushButtonOk")->isEnabled());
    const QStringList texts = rig.services->prompts().messageTexts();
    QCOMPARE(texts.mid(0, 3), (QStringList{kQuestion, kInProgress, kInProgress}));
    QCOMPARE(texts.size(), 4);
    // What arrived before the cut, as the look after it shows.
    const qint64 arrived = QFileInfo(rig.serverHome->filePath(kPart)).size();
    QVERIFY(arrived > 0 && arrived < rig.contents.size());
    QCOMPARE(texts.last(),
             failed({QStringLiteral(
                         "After the transfer 12345.prm.part holds %1 bytes, where the file sent has %2: it "
                         "did not arrive whole.")
                         .arg(arrived)
                         .arg(rig.contents.size())},
                    {oldAs(kFile), fileOf(kPart, arrived)}, {nextRemoves(kPart)}));
    QCOMPARE(contentsOf(rig.serverHome->filePath(kFile)), kOldContents);
}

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
    QVERIFY(rig.reset(rig.writeRecoveryFile(QStringLiteral("12345.prm")), QStringLiteral("12345"),
                      {"127", "0", "0", "1"}));
    qputenv("PATH", path);
    QCOMPARE(rig.services->prompts().messageTexts(), (QStringList{kQuestion, kOpenFailed}));
    QVERIFY(rig.dialog->isVisible());
    QVERIFY(part<QPushButton>(*rig.dialog, "pushButtonOk")->isEnabled());
    QVERIFY(QDir(rig.serverHome->path()).isEmpty());
}

QTEST_MAIN(TestPrmRecovery)
#include "tst_prmrecovery.moc"
