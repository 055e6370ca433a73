/*
 * Runs the recovery as a chain of bounded external programs. OK checks the fields and starts ping.
 * Each program's end comes back through stageDone, which hands the outcome to the handler of the
 * stage that ran. Once the user confirms, a plan is built and the dialog alternates: a look (one
 * or two curl sessions read by a LookReader), then the step the plan picks, then another look,
 * until the plan returns no step and finish reports. The stage field is the shared guard: while it
 * is not Idle, OK does nothing and reject only shows a message.
 */
#include "settings/prmrecoverydlg.h"

#include "core/appcaption.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/registrystore.h"
#include "platform/services.h"
#include "ui_prmrecoverydlg.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

namespace {
// The current user's settings of the recovery; neither has a built-in value
// but the port, which is FTP's own.
const char kSettingsKey[] = "Software\\Quornell\\Quenvalis-4\\PRMRecovery";
const char kPasswordName[] = "FtpPassword";
const char kPortName[] = "FtpPort";
// Used when the stored port is missing, not a number, or outside 1..65535.
constexpr int kFtpPort = 21;
// Goes into curl's config with the password and is named in the login-refusal text.
const char kUser[] = "root";

// Limits of the program's own waits, scaled like every wait of the program.
constexpr int kPingReplyMs = 5000;
constexpr int kConnectMs = 10000;
// Bounds each curl session; the limit used is never below the connect time.
constexpr int kTransferMs = 30000;
// Beyond a program's own limit before it is killed.
constexpr int kGraceMs = 5000;
// Looks cut short by a lost connection are tried again this often while
// the server still lets the program in.
constexpr int kLookTries = 3;
// curl's exit status for its own time limit.
constexpr int kCurlTimedOut = 28;

int wholeSeconds(int ms)
{
    // Rounds up to whole seconds, at least 1, because ping -W and the curl limits take seconds:
    // 1200 ms gives 2, 5000 gives 5, and 0 gives 1.
    return qMax(1, int(std::ceil(ms / 1000.0)));
}

// A field read as a decimal number; text that is not one counts as 0.
int numberIn(const QString &text)
{
    bool ok = false;
    // Leading and trailing spaces are dropped first: " 42 " gives 42, "007" gives 7, and "12a"
    // fails and so gives 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

PRMRecoveryDlg::PRMRecoveryDlg(QWidget *parent) : QDialog(parent), ui(new Ui::PRMRecoveryClass)
{
    ui->setupUi(this);
    // Every stage's end, ping or curl, arrives through this single connection.
    connect(&process, &BoundedProcess::finished, this, &PRMRecoveryDlg::stageDone);
    // Captured output is what probed, named and stepped read back through Account and LookReader.
    process.setCapture(true);
    // Asked for only when the settings hold none.
    const bool stored = !password().isEmpty();
    ui->labelPassword->setVisible(!stored);
    ui->linePassword->setVisible(!stored);
    // A click into an empty field of digits starts the number at its front,
    // not where the click fell among the places the mask keeps.
    for (QLineEdit *field : {ui->lineSerialNum, ui->byte3, ui->byte2, ui->byte1, ui->byte0})
        field->installEventFilter(this);
}

PRMRecoveryDlg::~PRMRecoveryDlg()
{
    delete ui;
}

bool PRMRecoveryDlg::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn) &&
        field->text().isEmpty())
        field->setCursorPosition(0);
    // The event always goes on to the base handler, so the field still gets the click or the
    // focus.
    return QDialog::eventFilter(watched, event);
}

void PRMRecoveryDlg::reject()
{
    if (stage != Idle) {
        prompts().information(this, tr(g_appCaption),
                              tr("PRM recovery is in progress. Please wait until it has ended."));
        return;
    }
    QDialog::reject();
}

int PRMRecoveryDlg::serialOf(const QString &path)
{
    // baseName stops at the first ".": "1234.prm" gives 1234, "1234.old.prm" also gives 1234, and
    // "abc.prm" gives 0.
    return numberIn(QFileInfo(path).baseName());
}

void PRMRecoveryDlg::on_pushButtonBrowse_clicked()
{
    const QString caption = tr(g_appCaption);
    const QString path =
        prompts().openFileName(this, tr("Select PRM file"), QString(), QStringLiteral("*.prm"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) {
        prompts().information(this, caption,
                              tr("You should select a PRM file to be used as a recovery PRM file!"));
        return;
    }
    // Checked again here, ignoring case, because the name filter alone does not stop another name
    // being typed.
    if (path.endsWith(QLatin1String(".prm"), Qt::CaseInsensitive))
        ui->lineRecoveryFile->setText(path);
    else
        prompts().information(this, caption, tr("PRM file extension does not match!"));
}

void PRMRecoveryDlg::on_pushButtonOk_clicked()
{
    if (stage != Idle)
        return;
    recoveryFile = ui->lineRecoveryFile->text();
    const int fileSerial = serialOf(recoveryFile);
    if (recoveryFile.isEmpty()) {
        prompts().information(this, tr(g_appCaption),
                              tr("You should select a PRM file to be used as a recovery PRM file!"));
        return;
    }
    // Disabled while checking; refuse turns it back on for every early return below.
    ui->pushButtonOk->setEnabled(false);
    if (ui->lineSerialNum->text().isEmpty()) {
        refuse(tr("Enter a valid ZEM Laser Tracker serial number!"));
        return;
    }
    // This order means the address reads byte3.byte2.byte1.byte0.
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
    // Compared as numbers, so a typed "01234" matches the file "1234.prm".
    if (serial != fileSerial) {
        refuse(tr("ZEM Laser Tracker serial number does not match with the recovery file chosen!"));
        return;
    }
    if (password().isEmpty()) {
        refuse(tr("Enter the FTP password of the ZEM Laser Tracker!"));
        return;
    }
    server.address =
        QStringLiteral("%1.%2.%3.%4").arg(values[0]).arg(values[1]).arg(values[2]).arg(values[3]);
    // Reachable when one echo request is answered: ping's exit status says
    // so in every language.
    const int replySeconds = wholeSeconds(appClock().scaledMs(kPingReplyMs));
    stage = Pinging;
    ui->labelProgress->setText(tr("Pinging %1...").arg(server.address));
    // -c 1 sends one request and -n skips name lookups. The process limit is the reply wait plus
    // grace, so ping's own wait normally ends first.
    process.start(QStringLiteral("ping"),
                  {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                   QString::number(replySeconds), QStringLiteral("-n"), server.address},
                  QByteArray(), replySeconds * 1000 + appClock().scaledMs(kGraceMs));
}

void PRMRecoveryDlg::stageDone(BoundedProcess::Outcome outcome)
{
    const Stage done = stage;
    // Cleared before the handler runs, so the handler's run() can set the next stage, and reject()
    // inside pinged is not refused.
    stage = Idle;
    switch (done) {
    case Pinging:
        pinged(outcome);
        return;
    case Probing:
        probed();
        return;
    case Naming:
        named();
        return;
    case Stepping:
        stepped(outcome);
        return;
    case Idle:
        return;
    }
}

void PRMRecoveryDlg::pinged(BoundedProcess::Outcome outcome)
{
    ui->labelProgress->clear();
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
        // Stage is already Idle here, so reject closes the dialog instead of warning.
        reject();
        return;
    }
    bool portOk = false;
    // The port is stored as text: "abc" or "70000" falls back to 21.
    server.port =
        registry()
            .value(RegistryStore::CurrentUser, QLatin1String(kSettingsKey), QLatin1String(kPortName))
            .toString()
            .toInt(&portOk, 10);
    if (!portOk || server.port <= 0 || server.port > 65535)
        server.port = kFtpPort;
    server.connectSeconds = wholeSeconds(appClock().scaledMs(kConnectMs));
    server.limitSeconds = qMax(server.connectSeconds, wholeSeconds(appClock().scaledMs(kTransferMs)));
    // The plan judges arrival only by size, so it takes the local file's byte count.
    plan = std::make_unique<prm::Plan>(serial, QFileInfo(recoveryFile).size());
    // Reset on each run so a retry after a failure starts with a clean account.
    everLoggedIn = false;
    loginRefusal.clear();
    lookTries = 0;
    // What the tracker holds decides the way.
    look();
}

void PRMRecoveryDlg::look()
{
    // Counts consecutive looks; it is reset only when a look completes.
    ++lookTries;
    // A fresh reader for each look keeps the results of a cut-short look from mixing with the
    // retry.
    reader = std::make_unique<prm::LookReader>(plan->names());
    ui->labelProgress->setText(tr("Looking at the tracker's files..."));
    run(Probing, prm::lookArguments(server, plan->names(), false));
}

void PRMRecoveryDlg::probed()
{
    // Account parses curl's session record on its error channel; it is read before the capture is
    // wiped.
    const prm::Account account(process.errors());
    reader->probed(account, process.output());
    // curl's account of the session holds the password.
    process.wipeCaptured();
    lookLoggedIn = account.loggedIn();
    // Records whether any session, across all looks, ever logged in; finish uses it to say nothing
    // was sent.
    everLoggedIn = everLoggedIn || lookLoggedIn;
    if (!account.loginRefusal().isEmpty())
        loginRefusal = account.loginRefusal();
    // A second session that asks for names is run only when the first left the reader needing
    // them.
    if (reader->needsNames()) {
        run(Naming, prm::lookArguments(server, plan->names(), true));
        return;
    }
    lookEnded();
}

void PRMRecoveryDlg::named()
{
    const prm::Account account(process.errors());
    reader->named(account, process.output());
    process.wipeCaptured();
    // A two-session look counts as logged in only if both sessions were.
    lookLoggedIn = lookLoggedIn && account.loggedIn();
    lookEnded();
}

void PRMRecoveryDlg::lookEnded()
{
    if (reader->complete()) {
        lookTries = 0;
        plan->looked(reader->listing());
        proceed();
        return;
    }
    // A connection cut in the middle of a look: the server is still there.
    if (lookLoggedIn && lookTries < kLookTries) {
        look();
        return;
    }
    plan->unseen();
    finish();
}

void PRMRecoveryDlg::proceed()
{
    step = plan->next();
    if (step.kind == prm::Step::None) {
        finish();
        return;
    }
    ui->labelProgress->setText(prm::Plan::doing(step));
    // An absolute path keeps the upload independent of curl's working directory.
    run(Stepping, prm::stepArguments(server, step, QFileInfo(recoveryFile).absoluteFilePath()));
}

void PRMRecoveryDlg::stepped(BoundedProcess::Outcome outcome)
{
    const prm::Account account(process.errors());
    process.wipeCaptured();
    // A time-out is either the process limit firing or curl's own limit, exit status 28.
    const bool timedOut = outcome == BoundedProcess::TimedOut ||
                          (outcome == BoundedProcess::Failed && process.exitCode() == kCurlTimedOut);
    plan->taken(step, account.answersTo(step.commands()), timedOut);
    // Every step is followed by a new look, because the plan judges a step's effect from the
    // listing.
    look();
}

void PRMRecoveryDlg::run(Stage next, const QStringList &arguments)
{
    QByteArray config = prm::curlConfig(QLatin1String(kUser), password());
    // Set before starting, so stageDone routes this program's end to the right handler.
    stage = next;
    process.start(QStringLiteral("curl"), arguments, config,
                  server.limitSeconds * 1000 + appClock().scaledMs(kGraceMs));
    // The local copy of the password-bearing config is zeroed once start has been given it.
    config.fill('\0');
}

void PRMRecoveryDlg::finish()
{
    ui->labelProgress->clear();
    ui->pushButtonOk->setEnabled(true);
    const QString caption = tr(g_appCaption);
    if (plan->reached()) {
        QString text = tr("Successfully rolled back to factory settings!");
        const QString note = plan->report();
        if (!note.isEmpty())
            text += QStringLiteral("\n\n") + note;
        // Shown even on success, so the plan's note on leftovers is not missed.
        prompts().warning(this, caption, text);
        accept();
        return;
    }
    QString why;
    // No session ever logged in, so only the login refusal, if the server gave one, explains the
    // failure.
    if (!everLoggedIn) {
        why = loginRefusal.isEmpty()
                  ? tr("The program could not open a session with the tracker's FTP server.")
                  : tr("The tracker's FTP server refused the login as %1, answering %2")
                        .arg(QLatin1String(kUser), prm::Plan::quoted(loginRefusal));
        why += QLatin1Char(' ') + tr("Nothing was sent to the tracker.");
    } else {
        why = plan->report();
    }
    refuse(tr("Failed to roll back factory settings. Make sure serial number and IP address match. "
              "Otherwise contact ZEM Support!") +
           QStringLiteral("\n\n") + why);
}

void PRMRecoveryDlg::refuse(const QString &text)
{
    prompts().warning(this, tr(g_appCaption), text);
    // Re-enabling OK lets the user correct the fields and try again.
    ui->pushButtonOk->setEnabled(true);
}

QString PRMRecoveryDlg::password() const
{
    const QString stored =
        registry()
            .value(RegistryStore::CurrentUser, QLatin1String(kSettingsKey), QLatin1String(kPasswordName))
            .toString();
    // A stored password always wins over the typed one; the field is hidden in that case anyway.
    return stored.isEmpty() ? ui->linePassword->text() : stored;
}
