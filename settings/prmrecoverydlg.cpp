#include "settings/prmrecoverydlg.h"

#include "core/appcaption.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/registrystore.h"
#include "platform/services.h"
#include "ui_prmrecoverydlg.h"

#include <QFileInfo>
#include <cmath>

namespace {
// The current user's settings of the recovery; neither has a built-in value
// but the port, which is FTP's own.
const char kSettingsKey[] = "Software\\Quornell\\Quenvalis-4\\PRMRecovery";
const char kPasswordName[] = "FtpPassword";
const char kPortName[] = "FtpPort";
constexpr int kFtpPort = 21;
const char kUser[] = "root";
// The name the file travels under until the transfer is complete.
const char kPartSuffix[] = ".part";
// The names the old file stands under while the new one takes its name, at a
// server that will not rename onto an existing file: the first that is free
// (another may be a folder, or a file the server will not remove).
const char kAsideSuffix[] = ".old";
constexpr int kAsideNames = 4;

// Limits of the program's own waits, scaled like every wait of the program.
constexpr int kPingReplyMs = 5000;
constexpr int kConnectMs = 10000;
constexpr int kTransferMs = 30000;
// Beyond a program's own limit before it is killed.
constexpr int kGraceMs = 5000;

int wholeSeconds(int ms)
{
    return qMax(1, int(std::ceil(ms / 1000.0)));
}

// A field read as a decimal number; text that is not one counts as 0.
int numberIn(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// A value in double quotes in curl's configuration syntax.
QByteArray quotedForCurl(const QByteArray &value)
{
    QByteArray out("\"");
    for (const char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        default:
            out += c;
        }
    }
    out += '"';
    return out;
}

// One command of an FTP session and the server's last reply to it (code 0:
// none came), with the lines inside a reply of several lines.
struct Exchange {
    QString command;
    int reply = 0;
    QString text;
    QStringList continued;
};

// The commands and replies of curl's verbose account ("> " sent, "< " the
// server's); the password's line is not kept.
QVector<Exchange> exchangesIn(const QByteArray &account)
{
    QVector<Exchange> exchanges;
    QList<QByteArray> lines = account.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("> PASS")) {
            exchanges.append(Exchange());
            exchanges.last().command = QStringLiteral("PASS");
        } else if (line.startsWith("> ")) {
            exchanges.append(Exchange());
            exchanges.last().command = QString::fromUtf8(line.mid(2));
        } else if (line.startsWith("<  ") && !exchanges.isEmpty()) {
            exchanges.last().continued << QString::fromUtf8(line.mid(3)).trimmed();
        } else if (line.startsWith("< ") && !exchanges.isEmpty()) {
            bool ok = false;
            const int code = line.mid(2, 3).toInt(&ok);
            if (ok && line.size() >= 5) {
                exchanges.last().reply = code;
                exchanges.last().text = QString::fromUtf8(line.mid(2));
            }
        }
        line.fill('\0');
    }
    return exchanges;
}

// The names of a folder's listing, one a line.
QStringList namesIn(const QByteArray &listing)
{
    QStringList names;
    for (const QByteArray &line : listing.split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty())
            names << name.section(QLatin1Char('/'), -1);
    }
    return names;
}
} // namespace

PRMRecoveryDlg::PRMRecoveryDlg(QWidget *parent) : QDialog(parent), ui(new Ui::PRMRecoveryClass)
{
    ui->setupUi(this);
    connect(&process, &BoundedProcess::finished, this, &PRMRecoveryDlg::stepDone);
    process.setCapture(true);
    // Asked for only when the settings hold none.
    const bool stored = !password().isEmpty();
    ui->labelPassword->setVisible(!stored);
    ui->linePassword->setVisible(!stored);
}

PRMRecoveryDlg::~PRMRecoveryDlg()
{
    delete ui;
}

void PRMRecoveryDlg::reject()
{
    if (step != Idle) {
        prompts().information(this, tr(g_appCaption),
                              tr("PRM recovery is in progress. Please wait until it has ended."));
        return;
    }
    QDialog::reject();
}

int PRMRecoveryDlg::serialOf(const QString &path)
{
    return numberIn(QFileInfo(path).baseName());
}

QString PRMRecoveryDlg::password() const
{
    const QString stored =
        registry()
            .value(RegistryStore::CurrentUser, QLatin1String(kSettingsKey), QLatin1String(kPasswordName))
            .toString();
    return stored.isEmpty() ? ui->linePassword->text() : stored;
}

void PRMRecoveryDlg::on_pushButtonBrowse_clicked()
{
    const QString caption = tr(g_appCaption);
    const QString path =
        prompts().openFileName(this, tr("Select PRM file"), QString(), QStringLiteral("*.prm"));
    if (path.isEmpty()) {
        prompts().information(this, caption,
                              tr("You should select a PRM file to be used as a recovery PRM file!"));
        return;
    }
    if (path.endsWith(QLatin1String(".prm"), Qt::CaseInsensitive))
        ui->lineRecoveryFile->setText(path);
    else
        prompts().information(this, caption, tr("PRM file extension does not match!"));
}

void PRMRecoveryDlg::on_pushButtonOk_clicked()
{
    if (step != Idle)
        return;
    recoveryFile = ui->lineRecoveryFile->text();
    const int fileSerial = serialOf(recoveryFile);
    if (recoveryFile.isEmpty()) {
        prompts().information(this, tr(g_appCaption),
                              tr("You should select a PRM file to be used as a recovery PRM file!"));
        return;
    }
    ui->pushButtonOk->setEnabled(false);
    if (ui->lineSerialNum->text().isEmpty()) {
        refuse(tr("Enter a valid ZEM Laser Tracker serial number!"));
        return;
    }
    const QLineEdit *bytes[] = {ui->byte3, ui->byte2, ui->byte1, ui->byte0};
    for (const QLineEdit *field : bytes) {
        if (field->text().isEmpty()) {
            refuse(tr("Enter a valid IP address!"));
            return;
        }
    }
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        values[i] = numberIn(bytes[i]->text());
        if (values[i] > 255) {
            refuse(tr("ZEM Laser Tracker IP address is not correct!"));
            return;
        }
    }
    serial = numberIn(ui->lineSerialNum->text());
    if (serial != fileSerial) {
        refuse(tr("ZEM Laser Tracker serial number does not match with the recovery file chosen!"));
        return;
    }
    if (password().isEmpty()) {
        refuse(tr("Enter the FTP password of the ZEM Laser Tracker!"));
        return;
    }
    address = QStringLiteral("%1.%2.%3.%4").arg(values[0]).arg(values[1]).arg(values[2]).arg(values[3]);
    // Reachable when one echo request is answered: ping's exit status says
    // so in every language.
    const int replySeconds = wholeSeconds(appClock().scaledMs(kPingReplyMs));
    step = Pinging;
    process.start(QStringLiteral("ping"),
                  {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                   QString::number(replySeconds), QStringLiteral("-n"), address},
                  QByteArray(), replySeconds * 1000 + appClock().scaledMs(kGraceMs));
}

void PRMRecoveryDlg::stepDone(BoundedProcess::Outcome outcome)
{
    const Step done = step;
    step = Idle;
    if (done == Pinging) {
        if (outcome != BoundedProcess::Succeeded) {
            refuse(tr("Ping command to ZEM Laser Tracker failed. It is not reachable. Check your device "
                      "connection and IP address!"));
            return;
        }
        const QMessageBox::StandardButton answer = prompts().question(
            this, tr(g_appCaption),
            tr("This operation will roll back the ZEM Laser Tracker PRM file to factory settings. Do you "
               "want to continue?"),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) {
            ui->pushButtonOk->setEnabled(true);
            reject();
            return;
        }
        bool portOk = false;
        port = registry()
                   .value(RegistryStore::CurrentUser, QLatin1String(kSettingsKey), QLatin1String(kPortName))
                   .toString()
                   .toInt(&portOk, 10);
        if (!portOk || port <= 0 || port > 65535)
            port = kFtpPort;
        sentSize = QFileInfo(recoveryFile).size();
        told.clear();
        // What the tracker holds decides the way: an earlier try may have
        // left the old file aside, or files under its other names.
        startProbe(Probing);
        return;
    }
    readReplies();
    if (done == Probing || done == Looking) {
        const int list = session.size() - 1;
        found = entries(confirmed(list), namesIn(process.output()));
    }
    // curl's account of the session holds the password.
    process.wipeCaptured();
    switch (done) {
    case Probing:
        probed();
        return;
    case Restoring:
        restored();
        return;
    case Uploading:
        uploaded();
        return;
    case SettingAside:
        setAside();
        return;
    case MovingBack:
        movedBack();
        return;
    case Looking:
        looked();
        return;
    default:
        return;
    }
}

void PRMRecoveryDlg::probed()
{
    if (!loggedIn) {
        failed(describe(0) + QLatin1Char(' ') + tr("Nothing was sent to the tracker."));
        return;
    }
    const Entry file = found.value(fileName());
    oldSize = file.kind == Entry::File ? file.size : -1;
    fileMayStand = file.kind != Entry::Absent && file.kind != Entry::Folder;
    partStood = found.value(partName()).kind != Entry::Absent;
    staleAsides.clear();
    for (const QString &name : asideNames()) {
        if (found.value(name).kind == Entry::File)
            staleAsides << name;
    }
    chooseAside();
    // An earlier try left the old file aside with none under its name: it
    // goes back before anything else happens. Of several, which one is the
    // tracker's own cannot be told; the file sent then goes straight in.
    if (file.kind == Entry::Absent && staleAsides.size() == 1) {
        const QString from = staleAsides.first();
        startSession(Restoring, from,
                     {after(QStringLiteral("RNFR ") + from), after(QStringLiteral("RNTO ") + fileName())});
        return;
    }
    startUpload();
}

void PRMRecoveryDlg::chooseAside()
{
    aside.clear();
    // A name the server said nothing of is tried only when none is known free.
    for (const Entry::Kind wanted : {Entry::Absent, Entry::Untold}) {
        for (const QString &name : asideNames()) {
            if (aside.isEmpty() && found.value(name).kind == wanted)
                aside = name;
        }
    }
}

void PRMRecoveryDlg::restored()
{
    if (confirmed(0) && confirmed(1)) {
        const QString from = staleAsides.first();
        found[fileName()] = found.value(from);
        found[from] = Entry();
        found[from].kind = Entry::Absent;
        oldSize = found.value(fileName()).size;
        fileMayStand = true;
        staleAsides.clear();
        chooseAside();
        startUpload();
        return;
    }
    tell(unconfirmed(0, 1));
    // Refused: nothing moved, and the file sent can take the free name.
    if (refused(0) || refused(1))
        startUpload();
    else
        fail(QString());
}

void PRMRecoveryDlg::startUpload()
{
    QVector<Command> commands;
    // A temporary file left by an earlier try goes first: some servers will
    // not store onto a name that exists.
    if (partStood)
        commands << before(QStringLiteral("DELE ") + partName(), true);
    // The rename (after the transfer, run only when it succeeded) makes the
    // file the tracker's; files set aside earlier go after it.
    commands << ofCurl(QStringLiteral("STOR ") + partName()) << after(QStringLiteral("RNFR ") + partName())
             << after(QStringLiteral("RNTO ") + fileName());
    for (const QString &name : staleAsides)
        commands << after(QStringLiteral("DELE ") + name, true);
    startSession(Uploading, partName(), commands);
}

void PRMRecoveryDlg::uploaded()
{
    const int store = indexOf(QStringLiteral("STOR ") + partName());
    if (confirmed(store + 1) && confirmed(store + 2)) {
        finish();
        return;
    }
    if (!confirmed(store)) {
        QString what = describe(store);
        if (refused(store) && partStood && !confirmed(indexOf(QStringLiteral("DELE ") + partName())))
            what += QLatin1Char(' ') +
                    tr("An earlier %1 stands on the tracker, and its FTP server did not remove it.")
                        .arg(partName());
        fail(what);
        return;
    }
    // Only the server's refusal of the rename onto the existing file takes
    // the way round: the old file set aside, the new one renamed, the old
    // one removed, in one session.
    if (confirmed(store + 1) && refused(store + 2) && fileMayStand) {
        tell(describe(store + 2));
        QVector<Command> commands;
        // With every name taken, a copy set aside earlier makes room: the
        // tracker's file still stands under its name.
        if (aside.isEmpty() && !staleAsides.isEmpty()) {
            aside = staleAsides.first();
            commands << after(QStringLiteral("DELE ") + aside);
        }
        if (aside.isEmpty()) {
            fail(tr("The old file cannot be set aside: %1 are all taken.")
                     .arg(asideNames().join(QLatin1String(", "))));
            return;
        }
        commands << after(QStringLiteral("RNFR ") + fileName()) << after(QStringLiteral("RNTO ") + aside)
                 << after(QStringLiteral("RNFR ") + partName()) << after(QStringLiteral("RNTO ") + fileName())
                 << after(QStringLiteral("DELE ") + aside, true);
        for (const QString &name : staleAsides) {
            if (name != aside)
                commands << after(QStringLiteral("DELE ") + name, true);
        }
        startSession(SettingAside, partName(), commands);
        return;
    }
    fail(unconfirmed(store + 1, store + 2));
}

void PRMRecoveryDlg::setAside()
{
    const int first = indexOf(QStringLiteral("RNFR ") + fileName());
    if (confirmed(first + 2) && confirmed(first + 3)) {
        finish();
        return;
    }
    // The server answered that it would not rename the new file: the old
    // one goes back. Without its answer the new one may have its name.
    if (confirmed(first) && confirmed(first + 1) && (refused(first + 2) || refused(first + 3))) {
        tell(unconfirmed(first + 2, first + 3));
        startSession(MovingBack, aside,
                     {after(QStringLiteral("RNFR ") + aside), after(QStringLiteral("RNTO ") + fileName())});
        return;
    }
    fail(unconfirmed(0, first + 3));
}

void PRMRecoveryDlg::tell(const QString &what)
{
    // The same refusal twice in a row is said once.
    if (told.isEmpty() || told.last() != what)
        told << what;
}

void PRMRecoveryDlg::movedBack()
{
    if (confirmed(0) && confirmed(1))
        tell(tr("%1 was then renamed back to %2.").arg(aside, fileName()));
    else
        tell(unconfirmed(0, 1));
    fail(QString());
}

void PRMRecoveryDlg::finish()
{
    told.clear();
    lookFor.clear();
    for (int i = 0; i < session.size(); ++i) {
        if (session.at(i).afterTransfer && session.at(i).mayFail && !confirmed(i)) {
            told << describe(i);
            lookFor << session.at(i).text.section(QLatin1Char(' '), 1);
        }
    }
    if (told.isEmpty()) {
        succeeded();
        return;
    }
    lookingAfterSuccess = true;
    startProbe(Looking);
}

void PRMRecoveryDlg::fail(const QString &step)
{
    if (!step.isEmpty())
        tell(step);
    lookingAfterSuccess = false;
    startProbe(Looking);
}

void PRMRecoveryDlg::looked()
{
    const QString text =
        told.join(QLatin1Char(' ')) + QLatin1Char('\n') +
        (loggedIn ? holdings(lookingAfterSuccess ? lookFor : watchedNames(), lookingAfterSuccess)
                  : notKnown());
    if (lookingAfterSuccess)
        succeeded(text);
    else
        failed(text);
}

QString PRMRecoveryDlg::notKnown() const
{
    return tr("What the tracker holds now is not known: its FTP server could not be asked for its files. The "
              "next Reset looks at what is there and repairs from it.");
}

void PRMRecoveryDlg::startProbe(Step next)
{
    // SIZE needs binary mode; a server that lists nothing still tells of
    // each name.
    QVector<Command> commands{before(QStringLiteral("TYPE I"), true)};
    for (const QString &name : watchedNames())
        commands << before(QStringLiteral("MLST ") + name, true)
                 << before(QStringLiteral("SIZE ") + name, true);
    commands << ofCurl(QStringLiteral("NLST"));
    startSession(next, QString(), commands);
}

PRMRecoveryDlg::Command PRMRecoveryDlg::before(const QString &text, bool mayFail)
{
    Command command;
    command.text = text;
    command.mayFail = mayFail;
    return command;
}

PRMRecoveryDlg::Command PRMRecoveryDlg::after(const QString &text, bool mayFail)
{
    Command command = before(text, mayFail);
    command.afterTransfer = true;
    return command;
}

PRMRecoveryDlg::Command PRMRecoveryDlg::ofCurl(const QString &text)
{
    Command command = before(text);
    command.ownedByCurl = true;
    return command;
}

void PRMRecoveryDlg::readReplies()
{
    const QVector<Exchange> exchanges = exchangesIn(process.errors());
    loggedIn = false;
    int next = 0;
    for (const Exchange &exchange : exchanges) {
        if ((exchange.command == QLatin1String("PASS") ||
             exchange.command.startsWith(QLatin1String("USER "))) &&
            exchange.reply == 230)
            loggedIn = true;
        if (next < session.size() && exchange.command == session.at(next).text) {
            Command &command = session[next++];
            command.reply = exchange.reply;
            command.replyText = exchange.text;
            command.continued = exchange.continued;
        }
    }
}

bool PRMRecoveryDlg::confirmed(int index) const
{
    const int reply = session.value(index).reply;
    return reply >= 200 && reply < 400;
}

bool PRMRecoveryDlg::refused(int index) const
{
    return session.value(index).reply >= 400;
}

QString PRMRecoveryDlg::unconfirmed(int from, int to) const
{
    for (int i = from; i <= to; ++i) {
        if (!session.value(i).mayFail && !confirmed(i))
            return describe(i);
    }
    return QString();
}

QString PRMRecoveryDlg::describe(int index) const
{
    if (!loggedIn)
        return tr("The program could not open a session with the tracker's FTP server.");
    const Command command = session.value(index);
    const QString verb = command.text.section(QLatin1Char(' '), 0, 0);
    const QString name = command.text.section(QLatin1Char(' '), 1);
    const bool no = refused(index);
    if (verb == QLatin1String("STOR"))
        return no ? tr("The tracker's FTP server refused to store the file sent as %1.").arg(name)
                  : tr("The session with the tracker's FTP server ended before it confirmed storing the file "
                       "sent as %1.")
                        .arg(name);
    if (verb == QLatin1String("DELE"))
        return no ? tr("The tracker's FTP server refused to remove %1.").arg(name)
                  : tr("The session with the tracker's FTP server ended before it confirmed removing %1.")
                        .arg(name);
    // A rename, told by its pair.
    const bool first = verb == QLatin1String("RNFR");
    const QString from = first ? name : session.value(index - 1).text.section(QLatin1Char(' '), 1);
    const QString to = first ? session.value(index + 1).text.section(QLatin1Char(' '), 1) : name;
    return no ? tr("The tracker's FTP server refused to rename %1 to %2.").arg(from, to)
              : tr("The session with the tracker's FTP server ended before it confirmed renaming %1 to %2.")
                    .arg(from, to);
}

QMap<QString, PRMRecoveryDlg::Entry> PRMRecoveryDlg::entries(bool listed, const QStringList &listing) const
{
    QMap<QString, Entry> all;
    for (const QString &name : watchedNames()) {
        const Command mlst = session.value(indexOf(QStringLiteral("MLST ") + name));
        const Command size = session.value(indexOf(QStringLiteral("SIZE ") + name));
        Entry entry;
        if (mlst.reply >= 200 && mlst.reply < 300) {
            QString type;
            for (const QString &line : mlst.continued) {
                // "fact=value;fact=value; name"
                for (const QString &fact :
                     line.section(QLatin1Char(' '), 0, 0).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const QString key = fact.section(QLatin1Char('='), 0, 0).toLower();
                    const QString value = fact.section(QLatin1Char('='), 1);
                    bool ok = false;
                    if (key == QLatin1String("type"))
                        type = value.toLower();
                    else if (key == QLatin1String("size") && value.toLongLong(&ok) >= 0 && ok)
                        entry.size = value.toLongLong();
                }
            }
            entry.kind = type == QLatin1String("file")  ? Entry::File
                         : type == QLatin1String("dir") ? Entry::Folder
                                                        : Entry::Listed;
        }
        bool sized = false;
        const qint64 bytes = size.replyText.mid(4).trimmed().toLongLong(&sized);
        if (size.reply == 213 && sized && (entry.kind == Entry::Untold || entry.kind == Entry::File)) {
            entry.kind = Entry::File;
            entry.size = bytes;
        }
        if (entry.kind == Entry::Untold) {
            if (listed)
                entry.kind = listing.contains(name) ? Entry::Listed : Entry::Absent;
            else if (mlst.reply == 550)
                entry.kind = Entry::Absent;
        }
        if (entry.kind != Entry::File)
            entry.size = -1;
        all.insert(name, entry);
    }
    return all;
}

int PRMRecoveryDlg::indexOf(const QString &text) const
{
    for (int i = 0; i < session.size(); ++i) {
        if (session.at(i).text == text)
            return i;
    }
    return -1;
}

QString PRMRecoveryDlg::holdings(const QStringList &names, bool all) const
{
    QStringList lines;
    QStringList untold;
    for (const QString &name : names) {
        const Entry entry = found.value(name);
        if (entry.kind == Entry::Untold)
            untold << name;
        else if (all || entry.kind != Entry::Absent || name == fileName())
            lines << entryLine(name, entry);
    }
    if (!untold.isEmpty())
        lines << tr("Whether the tracker holds %1 cannot be told: its FTP server did not say.")
                     .arg(untold.join(QLatin1String(", ")));
    return lines.join(QLatin1Char('\n'));
}

QString PRMRecoveryDlg::entryLine(const QString &name, const Entry &entry) const
{
    switch (entry.kind) {
    case Entry::Absent:
        return tr("The tracker has no %1.").arg(name);
    case Entry::Folder:
        return tr("The tracker holds a folder named %1.").arg(name);
    case Entry::Listed:
        return tr("The tracker's FTP server lists %1 but does not say whether it is a file or a folder.")
            .arg(name);
    case Entry::File:
        break;
    case Entry::Untold:
        return QString();
    }
    if (entry.size < 0)
        return tr("The tracker holds %1, a file whose size its FTP server does not give.").arg(name);
    // Sizes are all the program can compare: the server gives no file back.
    const bool sent = entry.size == sentSize;
    const bool old = oldSize >= 0 && entry.size == oldSize;
    const QString bytes = QString::number(entry.size);
    if (sent && old)
        return tr("The tracker holds %1, a file of %2 bytes: the size of both the file sent and its old "
                  "parameter file, so which of them it is cannot be told.")
            .arg(name, bytes);
    if (sent)
        return tr("The tracker holds %1, a file of %2 bytes: the size of the file sent.").arg(name, bytes);
    if (old)
        return tr("The tracker holds %1, a file of %2 bytes: the size of its old parameter file.")
            .arg(name, bytes);
    return tr("The tracker holds %1, a file of %2 bytes.").arg(name, bytes);
}

QStringList PRMRecoveryDlg::watchedNames() const
{
    return QStringList{fileName(), partName()} + asideNames();
}

QString PRMRecoveryDlg::fileName() const
{
    return QStringLiteral("%1.prm").arg(serial);
}

QString PRMRecoveryDlg::partName() const
{
    return fileName() + QLatin1String(kPartSuffix);
}

QStringList PRMRecoveryDlg::asideNames() const
{
    QStringList names{fileName() + QLatin1String(kAsideSuffix)};
    for (int i = 1; i < kAsideNames; ++i)
        names << names.first() + QString::number(i);
    return names;
}

void PRMRecoveryDlg::startSession(Step next, const QString &file, const QVector<Command> &commands)
{
    const int connectSeconds = wholeSeconds(appClock().scaledMs(kConnectMs));
    const int transferSeconds = qMax(connectSeconds, wholeSeconds(appClock().scaledMs(kTransferMs)));
    // The password reaches curl through its configuration on standard input.
    QByteArray config = "user = " + quotedForCurl(QByteArray(kUser) + ':' + password().toUtf8()) + '\n';
    // --disable first: no configuration of the user's changes the session;
    // --globoff: the file's path is taken as it is written; --verbose: the
    // server's reply to each command, kept in memory only.
    QStringList all{
        QStringLiteral("--disable"),         QStringLiteral("--config"),      QStringLiteral("-"),
        QStringLiteral("--globoff"),         QStringLiteral("--noproxy"),     QStringLiteral("*"),
        QStringLiteral("--silent"),          QStringLiteral("--show-error"),  QStringLiteral("--verbose"),
        QStringLiteral("--connect-timeout"), QString::number(connectSeconds), QStringLiteral("--max-time"),
        QString::number(transferSeconds)};
    session = commands;
    for (const Command &command : commands) {
        if (command.ownedByCurl)
            continue;
        // "-": after the transfer; "*": a refusal does not end the session.
        all << QStringLiteral("--quote")
            << QLatin1String(command.afterTransfer ? "-" : "") + QLatin1String(command.mayFail ? "*" : "") +
                   command.text;
    }
    if (file.isEmpty()) {
        all << QStringLiteral("--list-only");
    } else if (next == Uploading) {
        all << QStringLiteral("--upload-file") << QFileInfo(recoveryFile).absoluteFilePath();
    } else {
        // Without an upload, --head asks for the file's size first, so
        // nothing is renamed or removed unless the file is there.
        all << QStringLiteral("--head");
    }
    all << QStringLiteral("ftp://%1:%2/%3").arg(address).arg(port).arg(file);
    step = next;
    process.start(QStringLiteral("curl"), all, config,
                  transferSeconds * 1000 + appClock().scaledMs(kGraceMs));
    config.fill('\0');
}

void PRMRecoveryDlg::refuse(const QString &text)
{
    prompts().warning(this, tr(g_appCaption), text);
    ui->pushButtonOk->setEnabled(true);
}

void PRMRecoveryDlg::failed(const QString &step)
{
    refuse(tr("Failed to roll back factory settings. Make sure serial number and IP address match. "
              "Otherwise contact ZEM Support!") +
           QStringLiteral("\n\n") + step);
}

void PRMRecoveryDlg::succeeded(const QString &note)
{
    ui->pushButtonOk->setEnabled(true);
    QString text = tr("Successfully rolled back to factory settings!");
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    prompts().warning(this, tr(g_appCaption), text);
    accept();
}
