/*
 * Checks a user name and password against a pair stored machine-wide through the registry store,
 * and lets the built-in administrator replace that pair. Logging in sets the main window's admin
 * flag to the result of the check and then accepts the dialog whatever the result. Ticking the
 * reset box enlarges the dialog to show the reset part. Submitting it checks the old pair the same
 * way a login is checked, then writes the new pair and reads it back before reporting success.
 */
#include "settings/logindlg.h"

#include "core/appcaption.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/passwordhash.h"
#include "platform/prompts.h"
#include "platform/registrystore.h"
#include "platform/services.h"
#include "ui_logindlg.h"

namespace {
const char kProgramKey[] = "Software\\Quornell\\Quenvalis-4";
const char kUsername[] = "Username";
const char kPassword[] = "Password";
// The two fixed dialog sizes: the login part alone, and with the reset part shown;
// on_chkResetLogin_clicked switches between them.
const QSize kLoginSize(272, 170);
const QSize kResetSize(272, 364);

// Both helpers read and write named values under the one program key in the machine-wide hive.
QString storedText(const char *name)
{
    return registry()
        .value(RegistryStore::LocalMachine, QLatin1String(kProgramKey), QLatin1String(name))
        .toString();
}

void storeText(const char *name, const QString &text)
{
    registry().setValue(RegistryStore::LocalMachine, QLatin1String(kProgramKey), QLatin1String(name), text);
}
} // namespace

loginDlg::loginDlg(QWidget *parent)
    : QDialog(parent), ui(new Ui::loginDlgClass), m_mainWindow(MainWindowAccess::ofOrProgram(parent))
{
    ui->setupUi(this);
    // Only the built-in administrator may replace the credentials.
    const bool builtinAdministrator = m_mainWindow && m_mainWindow->isBuiltinAdministrator();
    if (!builtinAdministrator) {
        ui->chkResetLogin->setEnabled(false);
        ui->resetWgt->setEnabled(false);
    }
    showLoginPartOnly();
}

loginDlg::~loginDlg()
{
    delete ui;
}

void loginDlg::showLoginPartOnly()
{
    ui->resetWgt->hide();
    setFixedSize(kLoginSize);
}

bool loginDlg::checkCredentials(const QString &userName, const QString &password) const
{
    const QString storedUser = storedText(kUsername);
    const QString storedPassword = storedText(kPassword);
    // Empty input never matches, even where a stored value is empty.
    if (userName.isEmpty() || password.isEmpty() || userName != storedUser)
        return false;
    // A stored value in hash form is verified as a hash; any other form goes through the legacy
    // check below.
    if (PasswordHash::isHashForm(storedPassword))
        return PasswordHash::verify(password, storedPassword);
    if (!PasswordHash::verifyLegacy(password, storedPassword))
        return false;
    // The older form is as good as clear text: replace it while we know the
    // password. Without write access it stays until a write is possible.
    if (registry().isWritable(RegistryStore::LocalMachine))
        storeText(kPassword, PasswordHash::hash(password));
    return true;
}

bool loginDlg::storeCredentials(const QString &userName, const QString &password) const
{
    if (!registry().isWritable(RegistryStore::LocalMachine))
        return false;
    const QString hashed = PasswordHash::hash(password);
    // Both in one write: a failure (a full disk) keeps the old pair whole.
    const bool written =
        registry().setValues(RegistryStore::LocalMachine, QLatin1String(kProgramKey),
                             {{QLatin1String(kUsername), userName}, {QLatin1String(kPassword), hashed}});
    // Reading both values back confirms that the store now holds exactly this pair and not just
    // that the write call returned.
    return written && storedText(kUsername) == userName && storedText(kPassword) == hashed;
}

void loginDlg::on_loginButton_clicked()
{
    const bool passed = checkCredentials(ui->txtUsername->toPlainText(), ui->txtPassword->text());
    // A failed login sets admin to false, which withdraws rights granted by an earlier login in
    // this run.
    if (m_mainWindow)
        m_mainWindow->admin = passed;
    // Accepted on both outcomes; the result reaches the caller only through admin.
    accept();
}

void loginDlg::on_chkResetLogin_clicked()
{
    if (ui->chkResetLogin->isChecked()) {
        setFixedSize(kResetSize);
        ui->resetWgt->show();
        // The reset fields are emptied each time the part opens, so earlier entries do not carry
        // over.
        ui->txtResetUser->clear();
        ui->txtResetPw->clear();
        ui->txtNewUser->clear();
        ui->txtNewPw->clear();
    } else {
        showLoginPartOnly();
    }
}

void loginDlg::on_submitButton_clicked()
{
    const QString caption = tr(g_appCaption);
    // The old pair passes the same check as a login, so a legacy password is rehashed here too.
    if (!checkCredentials(ui->txtResetUser->toPlainText(), ui->txtResetPw->text())) {
        prompts().warning(this, caption, tr("Enter correct old username and old password. Try again."));
        return;
    }
    const QString newUser = ui->txtNewUser->toPlainText();
    const QString newPassword = ui->txtNewPw->text();
    // Empty credentials can never pass the check: storing them would lock
    // every user out.
    if (newUser.isEmpty() || newPassword.isEmpty()) {
        prompts().warning(this, caption, tr("Enter a new username and a new password. Try again."));
        return;
    }
    if (!storeCredentials(newUser, newPassword)) {
        prompts().warning(this, caption, tr("The new username and password could not be stored."));
        return;
    }
    // Password fields are cleared and the reset part is closed only after the new pair has been
    // confirmed.
    ui->txtResetPw->clear();
    ui->txtNewPw->clear();
    ui->chkResetLogin->setChecked(false);
    showLoginPartOnly();
    prompts().information(this, caption, tr("Password reset successful."));
}
