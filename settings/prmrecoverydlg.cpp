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
// The name the old file stands under while the new one takes its name, at a
// server that will not rename onto an existing file.
const char kAsideSuffix[] = ".old";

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

// One command of an FTP session and the server's last reply code to it (0:
// none came).
struct Exchange {
    QString command;
    int reply = 0;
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
            exchanges.append({QStringLiteral("PASS")});
        } else if (line.startsWith("> ")) {
            exchanges.append({QString::fromUtf8(line.mid(2))});
        } else if (line.startsWith("< ") && !exchanges.isEmpty()) {
            bool ok = false;
            const int code = line.mid(2, 3).toInt(&ok);
            if (ok && line.size() >= 5)
                exchanges.last().reply = code;
        }
        line.fill('\0');
    }
    return exchanges;
}

// How many of the commands, in their order, the server confirmed; refused:
// whether it refused the next one (rather than not answering it).
int confirmedInOrder(const QVector<Exchange> &exchanges, const QStringList &commands, bool *refused)
{
    int done = 0;
    *refused = false;
    for (const Exchange &exchange : exchanges) {
        if (done == commands.size())
            break;
        if (exchange.command != commands.at(done))
            continue;
        if (exchange.reply >= 200 && exchange.reply < 400) {
            ++done;
            continue;
        }
        *refused = exchange.reply >= 400;
        break;
    }
    return done;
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
    const QString caption = tr(g_appCaption);
    if (done == Pinging) {
        if (outcome != BoundedProcess::Succeeded) {
            refuse(tr("Ping command to ZEM Laser Tracker failed. It is not reachable. Check your device "
                      "connection and IP address!"));
            return;
        }
        const QMessageBox::StandardButton answer = prompts().question(
            this, caption,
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
        // What the tracker holds decides the way: an earlier try may have
        // left the old file aside.
        startSession(Listing, QString(), {});
        return;
    }
    bool refused = false;
    const int confirmed = confirmedInOrder(exchangesIn(process.errors()), expected, &refused);
    const QStringList names =
        done == Listing && outcome == BoundedProcess::Succeeded ? namesIn(process.output()) : QStringList();
    // curl's account of the session holds the password.
    process.wipeCaptured();
    switch (done) {
    case Listing:
        if (outcome != BoundedProcess::Succeeded) {
            failed(uploadFailed());
            return;
        }
        atFinal = names.contains(fileName()) ? OldFile : Nothing;
        atAside = names.contains(asideName()) ? (atFinal == OldFile ? EarlierFile : OldFile) : Nothing;
        atPart = names.contains(partName()) ? EarlierFile : Nothing;
        // An earlier try left the old file aside with none under its name:
        // it goes back before anything else happens.
        if (atFinal == Nothing && atAside == OldFile) {
            startSession(Restoring, asideName(), moveBack());
            return;
        }
        startUpload();
        return;
    case Restoring:
        restored(confirmed);
        return;
    case Uploading:
        uploaded(confirmed, refused);
        return;
    case SettingAside:
        setAside(confirmed, refused);
        return;
    case MovingBack:
        movedBack(confirmed);
        return;
    default:
        return;
    }
}

void PRMRecoveryDlg::restored(int done)
{
    if (done < expected.size()) {
        failedHolding(tr("The tracker's parameter file stood as %1 after an earlier recovery, and the "
                         "tracker's FTP server did not move it back to %2. Nothing was sent.")
                          .arg(asideName(), fileName()));
        return;
    }
    atFinal = OldFile;
    atAside = Nothing;
    startUpload();
}

void PRMRecoveryDlg::uploaded(int done, bool refused)
{
    // STOR, RNFR, RNTO onto the tracker's name, then the removal of an
    // earlier file set aside when there is one.
    if (done >= 3) {
        inPlace(done);
        return;
    }
    if (done == 0) {
        failed(uploadFailed());
        return;
    }
    atPart = SentFile;
    // Only the server's refusal of the rename onto the existing file takes
    // the way round: the old file set aside, the new one renamed, the old
    // one removed, in one session. Whether renames work at all shows at the
    // first of them.
    if (done == 2 && refused && atFinal == OldFile) {
        QStringList commands;
        if (atAside != Nothing)
            commands << QStringLiteral("DELE ") + asideName();
        commands << QStringLiteral("RNFR ") + fileName() << QStringLiteral("RNTO ") + asideName()
                 << QStringLiteral("RNFR ") + partName() << QStringLiteral("RNTO ") + fileName()
                 << QStringLiteral("DELE ") + asideName();
        startSession(SettingAside, partName(), commands);
        return;
    }
    failedHolding(refused ? renamesRefused() : connectionEnded());
}

void PRMRecoveryDlg::inPlace(int done)
{
    atFinal = SentFile;
    atPart = Nothing;
    // Only the last command, the removal of the file set aside, is left.
    if (done < expected.size())
        succeeded(notRemovedNote(asideName()));
    else
        succeeded();
}

void PRMRecoveryDlg::setAside(int done, bool refused)
{
    const int stale = expected.size() - 5;
    if (done >= stale + 4) {
        inPlace(done);
        return;
    }
    if (done >= stale + 2) {
        // The old file is aside and none stands under its name: back it goes.
        atFinal = Nothing;
        atAside = OldFile;
        startSession(MovingBack, asideName(), moveBack());
        return;
    }
    if (stale > 0 && done > 0)
        atAside = Nothing;
    if (stale > 0 && done == 0 && refused) {
        failedHolding(
            tr("The tracker's FTP server did not rename %1 onto the existing %2, and did not remove "
               "the earlier %3 to make room for the old file. Nothing on the tracker was removed "
               "or replaced.")
                .arg(partName(), fileName(), asideName()));
        return;
    }
    failedHolding(refused ? renamesRefused() : connectionEnded());
}

void PRMRecoveryDlg::movedBack(int done)
{
    if (done >= expected.size()) {
        atFinal = OldFile;
        atAside = Nothing;
        failedHolding(tr("The tracker's FTP server did not rename %1 to %2 even with the old file set aside "
                         "as %3; the old file was moved back.")
                          .arg(partName(), fileName(), asideName()));
        return;
    }
    failedHolding(tr("The tracker's FTP server did not rename %1 to %2 after the old file was set aside as "
                     "%3, and did not move the old file back. The next recovery moves it back first.")
                      .arg(partName(), fileName(), asideName()));
}

QStringList PRMRecoveryDlg::moveBack() const
{
    return {QStringLiteral("RNFR ") + asideName(), QStringLiteral("RNTO ") + fileName()};
}

QString PRMRecoveryDlg::uploadFailed() const
{
    return tr("The upload of the file to the tracker failed. The tracker's parameter file is unchanged.");
}

QString PRMRecoveryDlg::renamesRefused() const
{
    return tr("The tracker's FTP server refuses to rename files. Nothing on the tracker was removed or "
              "replaced.");
}

QString PRMRecoveryDlg::connectionEnded() const
{
    return tr("The session with the tracker's FTP server ended before the files were renamed.");
}

QString PRMRecoveryDlg::notRemovedNote(const QString &name) const
{
    return tr("The tracker's FTP server did not remove %1, which holds an earlier parameter file; it stays "
              "on the tracker.")
        .arg(name);
}

QString PRMRecoveryDlg::holdings() const
{
    QStringList lines;
    const auto say = [&](Content content, const QString &name) {
        switch (content) {
        case OldFile:
            lines << tr("The tracker holds its old parameter file as %1.").arg(name);
            break;
        case SentFile:
            lines << tr("The tracker holds the file sent as %1.").arg(name);
            break;
        case EarlierFile:
            lines << tr("The tracker also holds an earlier parameter file as %1.").arg(name);
            break;
        case Nothing:
            break;
        }
    };
    if (atFinal == Nothing)
        lines << tr("The tracker has no %1.").arg(fileName());
    say(atFinal, fileName());
    say(atAside, asideName());
    say(atPart, partName());
    return lines.join(QLatin1Char('\n'));
}

QString PRMRecoveryDlg::fileName() const
{
    return QStringLiteral("%1.prm").arg(serial);
}

QString PRMRecoveryDlg::partName() const
{
    return fileName() + QLatin1String(kPartSuffix);
}

QString PRMRecoveryDlg::asideName() const
{
    return fileName() + QLatin1String(kAsideSuffix);
}

void PRMRecoveryDlg::startUpload()
{
    // The rename ("-" commands run only after a transfer that succeeded)
    // makes the file the tracker's; an earlier file set aside goes after.
    QStringList commands{QStringLiteral("RNFR ") + partName(), QStringLiteral("RNTO ") + fileName()};
    if (atAside != Nothing)
        commands << QStringLiteral("DELE ") + asideName();
    startSession(Uploading, partName(), commands);
}

void PRMRecoveryDlg::startSession(Step next, const QString &file, const QStringList &commands)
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
    expected.clear();
    if (next == Uploading)
        expected << QStringLiteral("STOR ") + file;
    for (const QString &command : commands) {
        expected << command;
        all << QStringLiteral("--quote") << QLatin1Char('-') + command;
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

void PRMRecoveryDlg::failedHolding(const QString &what)
{
    failed(what + QLatin1Char('\n') + holdings());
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
