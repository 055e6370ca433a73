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
// curl's exit status when the server refused a command of --quote.
constexpr int kCurlQuoteError = 21;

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
} // namespace

PRMRecoveryDlg::PRMRecoveryDlg(QWidget *parent) : QDialog(parent), ui(new Ui::PRMRecoveryClass)
{
    ui->setupUi(this);
    connect(&process, &BoundedProcess::finished, this, &PRMRecoveryDlg::stepDone);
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
        startUpload();
        return;
    }
    // Success only when curl saw the server confirm each command.
    const bool succeeded = outcome == BoundedProcess::Succeeded;
    switch (done) {
    case Uploading:
        if (succeeded)
            break;
        // The transfer was confirmed complete, only the rename onto the
        // tracker's file was refused.
        if (outcome == BoundedProcess::Failed && process.exitCode() == kCurlQuoteError) {
            startCurl(Removing, {QStringLiteral("--quote"), QStringLiteral("-DELE ") + fileName()});
            return;
        }
        failed(
            tr("The upload of the file to the tracker failed. The tracker's parameter file is unchanged."));
        return;
    case Removing:
        if (succeeded) {
            startCurl(Renaming, {QStringLiteral("--quote"), QStringLiteral("-RNFR ") + partName(),
                                 QStringLiteral("--quote"), QStringLiteral("-RNTO ") + fileName()});
            return;
        }
        failed(tr("The tracker's FTP server did not rename %1 onto the existing %2, and removing the old %2 "
                  "failed.")
                   .arg(partName(), fileName()));
        return;
    case Renaming:
        if (succeeded)
            break;
        failed(tr("The old %2 was removed, but renaming %1 to %2 failed: the tracker has no parameter file "
                  "until a recovery succeeds.")
                   .arg(partName(), fileName()));
        return;
    default:
        return;
    }
    ui->pushButtonOk->setEnabled(true);
    prompts().warning(this, caption, tr("Successfully rolled back to factory settings!"));
    accept();
}

QString PRMRecoveryDlg::fileName() const
{
    return QStringLiteral("%1.prm").arg(serial);
}

QString PRMRecoveryDlg::partName() const
{
    return fileName() + QLatin1String(kPartSuffix);
}

void PRMRecoveryDlg::startUpload()
{
    bool portOk = false;
    port = registry()
               .value(RegistryStore::CurrentUser, QLatin1String(kSettingsKey), QLatin1String(kPortName))
               .toString()
               .toInt(&portOk, 10);
    if (!portOk || port <= 0 || port > 65535)
        port = kFtpPort;
    // The rename ("-" commands run only after a transfer that succeeded)
    // makes the file the tracker's; curl fails when the server refuses it.
    startCurl(Uploading, {QStringLiteral("--quote"), QStringLiteral("-RNFR ") + partName(),
                          QStringLiteral("--quote"), QStringLiteral("-RNTO ") + fileName(),
                          QStringLiteral("--upload-file"), QFileInfo(recoveryFile).absoluteFilePath()});
}

void PRMRecoveryDlg::startCurl(Step next, const QStringList &arguments)
{
    const int connectSeconds = wholeSeconds(appClock().scaledMs(kConnectMs));
    const int transferSeconds = qMax(connectSeconds, wholeSeconds(appClock().scaledMs(kTransferMs)));
    // The password reaches curl through its configuration on standard input.
    QByteArray config = "user = " + quotedForCurl(QByteArray(kUser) + ':' + password().toUtf8()) + '\n';
    QStringList all{
        QStringLiteral("--disable"),     QStringLiteral("--config"),     QStringLiteral("-"),
        QStringLiteral("--globoff"),     QStringLiteral("--noproxy"),    QStringLiteral("*"),
        QStringLiteral("--silent"),      QStringLiteral("--show-error"), QStringLiteral("--connect-timeout"),
        QString::number(connectSeconds), QStringLiteral("--max-time"),   QString::number(transferSeconds)};
    // --disable first: no configuration of the user's changes the session;
    // --globoff: the file's path is taken as it is written. Without an
    // upload, --head asks for the temporary file's size first, so nothing
    // is removed or renamed unless the uploaded file is there.
    all << arguments;
    if (next != Uploading)
        all << QStringLiteral("--head");
    all << QStringLiteral("ftp://%1:%2/%3").arg(address).arg(port).arg(partName());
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
