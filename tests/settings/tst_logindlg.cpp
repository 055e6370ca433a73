// The administrator login: the rights it grants the main window, the reset
// part reserved to the built-in administrator, replacing the stored
// credentials, and the upgrade of passwords stored in the older form.
#include "dialogfakes.h"

#include "common/filesizelimit.h"
#include "core/passwordhash.h"
#include "platform/iniregistrystore.h"
#include "platform/memoryregistrystore.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "settings/logindlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {
const QString programKey = QStringLiteral("Software\\Quornell\\Quenvalis-4");
// The four message texts the dialog can show. Tests compare the whole list of messages, so each
// case must show exactly one of them.
const QString wrongOld = QStringLiteral("Enter correct old username and old password. Try again.");
const QString emptyNew = QStringLiteral("Enter a new username and a new password. Try again.");
const QString notStored = QStringLiteral("The new username and password could not be stored.");
const QString resetDone = QStringLiteral("Password reset successful.");

// Tells store how to seed the credentials: NothingStored writes neither value, HashForm writes
// PasswordHash::hash of the password, and OlderForm writes PasswordHash::legacyForm.
enum StoredForm { NothingStored, HashForm, OlderForm };
} // namespace
// Needed so StoredForm can serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(StoredForm)

class TestLoginDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void form_data();
    void form();
    void login_data();
    void login();
    void closingLeavesRights_data();
    void closingLeavesRights();
    void olderFormIsReplacedOnLogin();
    void olderFormStaysWhenMachineKeyIsReadOnly();
    void olderFormRefusesCharactersOutsideLatin1_data();
    void olderFormRefusesCharactersOutsideLatin1();
    void olderFormAtItsLengthLimit_data();
    void olderFormAtItsLengthLimit();
    void resetPartToggles();
    void submitRefused_data();
    void submitRefused();
    void submitStoresHashAndAllowsLoginAtOnce_data();
    void submitStoresHashAndAllowsLoginAtOnce();
    void submitOnFullDiskKeepsOldPair();

private:
    std::unique_ptr<TestServices> testServices;
    std::unique_ptr<RecordingMainWindow> mainWindow;
    std::unique_ptr<loginDlg> dialog;
    std::unique_ptr<IniRegistryStore> iniStore;

    // The flag is set before the dialog is built, because building it is what grants the built-in
    // administrator its rights and enables the reset part; form checks both right after
    // construction.
    void createDialog(bool builtinAdministrator)
    {
        mainWindow->builtinAdministrator = builtinAdministrator;
        dialog = std::make_unique<loginDlg>(nullptr);
    }
    // The user name is written even when it is empty, so the no-user-name row still stores a
    // password.
    void store(const QString &user, const QString &password, StoredForm form)
    {
        if (form == NothingStored)
            return;
        setStored(QStringLiteral("Username"), user);
        setStored(QStringLiteral("Password"),
                  form == HashForm ? PasswordHash::hash(password) : PasswordHash::legacyForm(password));
    }
    void setStored(const QString &name, const QString &value)
    {
        testServices->registry().setValue(RegistryStore::LocalMachine, programKey, name, value);
    }
    // Returns an empty string when the value is absent, so comparisons before and after work even
    // with nothing stored.
    QString stored(const char *name) const
    {
        return testServices->registry()
            .value(RegistryStore::LocalMachine, programKey, QLatin1String(name))
            .toString();
    }
    // The user name goes into a QTextEdit with setPlainText, so any line breaks reach the dialog
    // unchanged.
    void pressLogin(const QString &user, const QString &password)
    {
        child<QTextEdit>("txtUsername")->setPlainText(user);
        child<QLineEdit>("txtPassword")->setText(password);
        child<QPushButton>("loginButton")->click();
    }
    // The box is clicked only when it is unticked, because a second click would close the reset
    // part. Opening the part clears the four fields, so they are filled afterwards.
    void submit(const QString &oldUser, const QString &oldPassword, const QString &newUser,
                const QString &newPassword)
    {
        QCheckBox *box = child<QCheckBox>("chkResetLogin");
        if (!box->isChecked())
            box->click();
        child<QTextEdit>("txtResetUser")->setPlainText(oldUser);
        child<QLineEdit>("txtResetPw")->setText(oldPassword);
        child<QTextEdit>("txtNewUser")->setPlainText(newUser);
        child<QLineEdit>("txtNewPw")->setText(newPassword);
        child<QPushButton>("submitButton")->click();
    }
    QStringList messages() const { return testServices->prompts().messageTexts(); }

    template <typename T> T *child(const char *name) const
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("missing widget %s", name);
        return widget;
    }
};

void TestLoginDlg::initTestCase()
{
    // New hashes are cheap here; stored ones carry their own count.
    PasswordHash::setIterationsForTesting(1000);
}

void TestLoginDlg::cleanupTestCase()
{
    // Runs once after the last test, so every test in this file hashes with the count set in
    // initTestCase.
    PasswordHash::setIterationsForTesting(0);
}

void TestLoginDlg::init()
{
    // No dialog is built here: each test first stores credentials and chooses
    // builtinAdministrator, then calls createDialog.
    testServices = std::make_unique<TestServices>();
    mainWindow = std::make_unique<RecordingMainWindow>();
}

void TestLoginDlg::cleanup()
{
    // The dialog goes first, so it never outlives the window and services it was tested against.
    dialog.reset();
    mainWindow.reset();
    testServices.reset();
    iniStore.reset();
}

void TestLoginDlg::form_data()
{
    QTest::addColumn<bool>("builtinAdministrator");
    QTest::newRow("normal user") << false;
    QTest::newRow("built-in administrator") << true;
}

void TestLoginDlg::form()
{
    QFETCH(bool, builtinAdministrator);
    createDialog(builtinAdministrator);

    QCOMPARE(dialog->objectName(), QStringLiteral("loginDlgClass"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Login"));
    QCOMPARE(dialog->size(), QSize(272, 170));
    // All three password fields hide what is typed.
    QCOMPARE(child<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>("txtResetPw")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>("txtNewPw")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QPushButton>("loginButton")->text(), QStringLiteral("Login"));
    QCOMPARE(child<QPushButton>("submitButton")->text(), QStringLiteral("Submit"));
    QCOMPARE(child<QCheckBox>("chkResetLogin")->text(), QStringLiteral("Reset Username/Password"));
    const QStringList labels = {"label",      "lblUsername", "lblPassword", "lblResetUser",
                                "lblResetPw", "lblNewUser",  "lblNewPw"};
    const QStringList texts = {"Login for Administrator privileges",
                               "Username",
                               "Password",
                               "Old Username",
                               "Old Password",
                               "New Username",
                               "New Password"};
    // The labels and their texts are paired by index.
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(child<QLabel>(labels.at(i).toLatin1().constData())->text(), texts.at(i));

    // The reset part belongs to the built-in administrator alone.
    QCOMPARE(child<QCheckBox>("chkResetLogin")->isEnabled(), builtinAdministrator);
    QCOMPARE(child<QWidget>("resetWgt")->isEnabled(), builtinAdministrator);
    // Construction alone gives the built-in administrator its rights, before any login.
    QCOMPARE(mainWindow->admin, builtinAdministrator);
    if (!builtinAdministrator) {
        // A click on the disabled box does nothing: it stays unticked and the dialog keeps its
        // 272x170 size.
        child<QCheckBox>("chkResetLogin")->click();
        QVERIFY(!child<QCheckBox>("chkResetLogin")->isChecked());
        QCOMPARE(dialog->size(), QSize(272, 170));
    }
}

void TestLoginDlg::login_data()
{
    QTest::addColumn<StoredForm>("form");
    QTest::addColumn<QString>("storedUser");
    QTest::addColumn<QString>("storedPassword");
    QTest::addColumn<bool>("builtinAdministrator");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("admin");

    QTest::newRow("hash: right") << HashForm << "admin"
                                 << "pa55" << false << "admin"
                                 << "pa55" << true;
    QTest::newRow("hash: wrong password") << HashForm << "admin"
                                          << "pa55" << false << "admin"
                                          << "pa56" << false;
    // User names are compared case-sensitively.
    QTest::newRow("hash: user name case") << HashForm << "admin"
                                          << "pa55" << false << "Admin"
                                          << "pa55" << false;
    // The typed name is not trimmed, so a trailing line break makes it differ from the stored
    // name.
    QTest::newRow("hash: trailing line break") << HashForm << "admin"
                                               << "pa55" << false << "admin\n"
                                               << "pa55" << false;
    // The name is compared as its whole text, line breaks included, so it matches a name stored
    // with the same break.
    QTest::newRow("hash: line break in name") << HashForm << "ad\nmin"
                                              << "pa55" << false << "ad\nmin"
                                              << "pa55" << true;
    // An empty password is refused even when the user name is right.
    QTest::newRow("hash: empty password") << HashForm << "admin"
                                          << "pa55" << false << "admin"
                                          << "" << false;
    QTest::newRow("older: right") << OlderForm << "admin"
                                  << "pa55" << false << "admin"
                                  << "pa55" << true;
    // "pa5" is a prefix of the stored password and is still refused, so the older form is compared
    // over its full length.
    QTest::newRow("older: wrong password") << OlderForm << "admin"
                                           << "pa55" << false << "admin"
                                           << "pa5" << false;
    QTest::newRow("older: empty password") << OlderForm << "admin"
                                           << "pa55" << false << "admin"
                                           << "" << false;
    // With nothing stored, an empty name and an empty password do not match the absent pair.
    QTest::newRow("nothing stored") << NothingStored << ""
                                    << "" << false << ""
                                    << "" << false;
    // Each condition of the refusal alone: no user name typed, where none is
    // stored either.
    QTest::newRow("hash: no user name stored, none typed") << HashForm << ""
                                                           << "pa55" << false << ""
                                                           << "pa55" << false;
    // Construction granted the rights here, and the failed login takes them away again.
    QTest::newRow("nothing stored, built-in administrator") << NothingStored << ""
                                                            << "" << true << ""
                                                            << "" << false;
    // A failed login drops the rights the built-in test gave.
    QTest::newRow("built-in administrator, wrong password") << HashForm << "admin"
                                                            << "pa55" << true << "admin"
                                                            << "nope" << false;
    // A successful login leaves the built-in administrator's rights in place.
    QTest::newRow("built-in administrator, right password") << HashForm << "admin"
                                                            << "pa55" << true << "admin"
                                                            << "pa55" << true;
}

void TestLoginDlg::login()
{
    QFETCH(StoredForm, form);
    QFETCH(QString, storedUser);
    QFETCH(QString, storedPassword);
    QFETCH(bool, builtinAdministrator);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, admin);

    store(storedUser, storedPassword, form);
    createDialog(builtinAdministrator);
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    pressLogin(user, password);

    QCOMPARE(mainWindow->admin, admin);
    // The login button accepts the dialog whether or not the login succeeds.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // A failed login shows no message.
    QVERIFY(messages().isEmpty());
}

void TestLoginDlg::closingLeavesRights_data()
{
    QTest::addColumn<bool>("builtinAdministrator");
    QTest::newRow("normal user") << false;
    QTest::newRow("built-in administrator") << true;
}

void TestLoginDlg::closingLeavesRights()
{
    QFETCH(bool, builtinAdministrator);
    store(QStringLiteral("admin"), QStringLiteral("pa55"), HashForm);
    createDialog(builtinAdministrator);
    child<QTextEdit>("txtUsername")->setPlainText(QStringLiteral("admin"));
    child<QLineEdit>("txtPassword")->setText(QStringLiteral("pa55"));
    // The credentials are typed but never submitted, and closing leaves the rights exactly as
    // construction set them.
    dialog->reject();
    QCOMPARE(mainWindow->admin, builtinAdministrator);
}

// Older releases scrambled each character outside Latin-1 as code 0, so
// "中文" and "日本" were stored alike: such a stored password is never
// accepted, nor replaced by the one typed.
void TestLoginDlg::olderFormRefusesCharactersOutsideLatin1_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("other characters") << QString::fromUtf8("日本");
    QTest::newRow("the same characters") << QString::fromUtf8("中文");
}

void TestLoginDlg::olderFormRefusesCharactersOutsideLatin1()
{
    QFETCH(QString, typed);
    // As an older release stored "中文": two characters that were code 0.
    const QString older = PasswordHash::legacyForm(QString(2, QChar(0)));
    // The older form has one scrambled character for each character of the password, so two
    // characters give two.
    QCOMPARE(older.size(), 2);
    setStored(QStringLiteral("Username"), QStringLiteral("admin"));
    setStored(QStringLiteral("Password"), older);
    createDialog(false);
    pressLogin(QStringLiteral("admin"), typed);
    QVERIFY(!mainWindow->admin);
    // The stored older value is not replaced after a refused login.
    QCOMPARE(stored("Password"), older);
}

void TestLoginDlg::olderFormIsReplacedOnLogin()
{
    store(QStringLiteral("admin"), QStringLiteral("pa55word"), OlderForm);
    // The older value is kept so the test can confirm it is gone after the upgrade.
    const QString older = stored("Password");
    createDialog(false);
    pressLogin(QStringLiteral("admin"), QStringLiteral("pa55word"));
    QVERIFY(mainWindow->admin);

    const QString now = stored("Password");
    // After a login with the older form, the stored password is in hash form and checks against
    // the typed one.
    QVERIFY(PasswordHash::isHashForm(now));
    QVERIFY(PasswordHash::verify(QStringLiteral("pa55word"), now));
    // Neither the plain password nor the older form appears anywhere inside the new hash.
    QVERIFY(!now.contains(QStringLiteral("pa55word")));
    QVERIFY(!now.contains(older));
    // Only the password is rewritten; the user name stays as it was.
    QCOMPARE(stored("Username"), QStringLiteral("admin"));

    // The hash alone lets the same user in next time.
    mainWindow->admin = false;
    // A fresh dialog, so this second login can only succeed through the stored hash.
    createDialog(false);
    pressLogin(QStringLiteral("admin"), QStringLiteral("pa55word"));
    QVERIFY(mainWindow->admin);
    // A login against the hash form leaves the stored hash as it is.
    QCOMPARE(stored("Password"), now);
}

void TestLoginDlg::olderFormStaysWhenMachineKeyIsReadOnly()
{
    store(QStringLiteral("admin"), QStringLiteral("pa55word"), OlderForm);
    const QString older = stored("Password");
    testServices->registry().setScopeWritable(RegistryStore::LocalMachine, false);
    createDialog(false);
    pressLogin(QStringLiteral("admin"), QStringLiteral("pa55word"));
    // The login still succeeds even though the upgraded hash cannot be written to the read-only
    // scope.
    QVERIFY(mainWindow->admin);
    // The older form stays in place.
    QCOMPARE(stored("Password"), older);
}

// The older form holds passwords of at most 255 characters: one of 255 in
// that form passes; a value of 256 scrambled characters, typed in full,
// never does.
void TestLoginDlg::olderFormAtItsLengthLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("admin");
    QTest::newRow("255 characters") << 255 << true;
    QTest::newRow("256 characters") << 256 << false;
}

void TestLoginDlg::olderFormAtItsLengthLimit()
{
    QFETCH(int, length);
    QFETCH(bool, admin);
    // The scrambling constant, as one character of the older form shows it.
    const ushort scramble = PasswordHash::legacyForm(QStringLiteral("a")).at(0).unicode() ^ ushort('a');
    // The password cycles through a to z: i = 0 gives 'a', i = 25 gives 'z', and i = 26 gives 'a'
    // again. The older value applies the same scramble to each character.
    QString password, older;
    for (int i = 0; i < length; ++i) {
        const QChar c(ushort('a' + i % 26));
        password += c;
        older += QChar(ushort(c.unicode() ^ scramble));
    }
    // The older value is written directly from the loop above, not through store.
    setStored(QStringLiteral("Username"), QStringLiteral("admin"));
    setStored(QStringLiteral("Password"), older);
    createDialog(false);
    pressLogin(QStringLiteral("admin"), password);
    QCOMPARE(mainWindow->admin, admin);
    // Passed, the older form is replaced by the salted hash.
    QCOMPARE(PasswordHash::isHashForm(stored("Password")), admin);
}

void TestLoginDlg::resetPartToggles()
{
    // The test uses a built-in administrator, so the reset box is enabled and can be clicked.
    createDialog(true);
    QCheckBox *box = child<QCheckBox>("chkResetLogin");
    QWidget *resetPart = child<QWidget>("resetWgt");
    // The fields are filled while the reset part is hidden, to show that opening it clears them.
    child<QTextEdit>("txtResetUser")->setPlainText(QStringLiteral("left over"));
    child<QLineEdit>("txtResetPw")->setText(QStringLiteral("left over"));
    child<QTextEdit>("txtNewUser")->setPlainText(QStringLiteral("left over"));
    child<QLineEdit>("txtNewPw")->setText(QStringLiteral("left over"));

    box->click();
    // Opening the reset part makes the dialog 364 pixels tall.
    QCOMPARE(dialog->size(), QSize(272, 364));
    QVERIFY(!resetPart->isHidden());
    QVERIFY(child<QTextEdit>("txtResetUser")->toPlainText().isEmpty());
    QVERIFY(child<QLineEdit>("txtResetPw")->text().isEmpty());
    QVERIFY(child<QTextEdit>("txtNewUser")->toPlainText().isEmpty());
    QVERIFY(child<QLineEdit>("txtNewPw")->text().isEmpty());

    box->click();
    // Closing the reset part brings the dialog back to 272x170.
    QCOMPARE(dialog->size(), QSize(272, 170));
    QVERIFY(resetPart->isHidden());
}

void TestLoginDlg::submitRefused_data()
{
    QTest::addColumn<StoredForm>("form");
    QTest::addColumn<QString>("oldUser");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newUser");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("machineWritable");
    QTest::addColumn<QString>("message");

    // Each row below breaks one condition of the submit, and the last row passes every check but
    // then fails to store.
    QTest::newRow("wrong old password") << HashForm << "admin"
                                        << "wrong"
                                        << "boss"
                                        << "n3w" << true << wrongOld;
    QTest::newRow("wrong old user") << HashForm << "Admin"
                                    << "pa55"
                                    << "boss"
                                    << "n3w" << true << wrongOld;
    // With nothing stored, even the empty old pair is refused as wrong.
    QTest::newRow("nothing stored") << NothingStored << ""
                                    << ""
                                    << "boss"
                                    << "n3w" << true << wrongOld;
    // An empty new user name or an empty new password is refused with its own message.
    QTest::newRow("empty new user") << HashForm << "admin"
                                    << "pa55"
                                    << ""
                                    << "n3w" << true << emptyNew;
    QTest::newRow("empty new password") << HashForm << "admin"
                                        << "pa55"
                                        << "boss"
                                        << "" << true << emptyNew;
    // All checks pass, but the write is refused, giving the not-stored message.
    QTest::newRow("machine key read-only") << HashForm << "admin"
                                           << "pa55"
                                           << "boss"
                                           << "n3w" << false << notStored;
}

void TestLoginDlg::submitRefused()
{
    QFETCH(StoredForm, form);
    QFETCH(QString, oldUser);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newUser);
    QFETCH(QString, newPassword);
    QFETCH(bool, machineWritable);
    QFETCH(QString, message);

    store(QStringLiteral("admin"), QStringLiteral("pa55"), form);
    const QString userBefore = stored("Username");
    const QString passwordBefore = stored("Password");
    // Set before the dialog is built. Rows that pass true leave the scope writable.
    testServices->registry().setScopeWritable(RegistryStore::LocalMachine, machineWritable);
    createDialog(true);
    // finished must never fire: a refused submit keeps the dialog open.
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    submit(oldUser, oldPassword, newUser, newPassword);

    QCOMPARE(messages(), QStringList{message});
    const ScriptedPrompts::Shown shown = testServices->prompts().shown().first();
    QCOMPARE(shown.icon, Prompts::Warning);
    QCOMPARE(shown.title, QStringLiteral("Quenvalis-4.19.2.1_Beta"));
    // Both stored values are exactly what they were before the submit.
    QCOMPARE(stored("Username"), userBefore);
    QCOMPARE(stored("Password"), passwordBefore);
    QCOMPARE(finished.count(), 0);
    // The reset part stays open at 364 pixels tall, so the user can correct the entry.
    QCOMPARE(dialog->size(), QSize(272, 364));
}

void TestLoginDlg::submitStoresHashAndAllowsLoginAtOnce_data()
{
    QTest::addColumn<StoredForm>("form");
    QTest::newRow("from a hash") << HashForm;
    // A password stored in the older form is also accepted as the old password for a reset.
    QTest::newRow("from the older form") << OlderForm;
}

void TestLoginDlg::submitStoresHashAndAllowsLoginAtOnce()
{
    QFETCH(StoredForm, form);
    store(QStringLiteral("admin"), QStringLiteral("pa55"), form);
    createDialog(true);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    submit(QStringLiteral("admin"), QStringLiteral("pa55"), QStringLiteral("boss"),
           QStringLiteral("n3w pass"));

    QCOMPARE(messages(), QStringList{resetDone});
    // Success is reported with the information icon; refusals use the warning icon.
    QCOMPARE(testServices->prompts().shown().first().icon, Prompts::Information);
    QCOMPARE(stored("Username"), QStringLiteral("boss"));
    const QString hash = stored("Password");
    // The new password is stored as a hash, never as plain text or in the older form.
    QVERIFY(PasswordHash::isHashForm(hash));
    QVERIFY(PasswordHash::verify(QStringLiteral("n3w pass"), hash));
    QVERIFY(!hash.contains(QStringLiteral("n3w pass")));
    QVERIFY(!hash.contains(PasswordHash::legacyForm(QStringLiteral("n3w pass"))));
    // After success the reset part closes and the dialog stays open.
    QCOMPARE(dialog->size(), QSize(272, 170));
    QCOMPARE(finished.count(), 0);

    // The old credentials are gone, the new ones work in the same dialog.
    mainWindow->admin = true;
    // The admin flag was set to true just before, so this failed login with the old pair is what
    // clears it.
    pressLogin(QStringLiteral("admin"), QStringLiteral("pa55"));
    QVERIFY(!mainWindow->admin);
    // The new pair logs in at once, in the same dialog.
    pressLogin(QStringLiteral("boss"), QStringLiteral("n3w pass"));
    QVERIFY(mainWindow->admin);
}

// The machine file on a full disk: neither half of the new pair is kept,
// the old pair still logs in, and the user is told.
void TestLoginDlg::submitOnFullDiskKeepsOldPair()
{
    iniStore =
        std::make_unique<IniRegistryStore>(testServices->filePath("user"), testServices->filePath("machine"));
    Services set;
    set.registry = iniStore.get();
    // The dialog is built only after the file store is installed, so it reads and writes the
    // files.
    installServices(set);
    // The old hash is computed once, so the read-back can be compared to it as exact text.
    const QString oldHash = PasswordHash::hash(QStringLiteral("pa55"));
    iniStore->setValue(RegistryStore::LocalMachine, programKey, QStringLiteral("Username"),
                       QStringLiteral("admin"));
    iniStore->setValue(RegistryStore::LocalMachine, programKey, QStringLiteral("Password"), oldHash);
    createDialog(true);
    // The failed write logs this warning. Declaring it keeps the test from being marked as failing
    // on an unexpected warning, and the test fails if the warning is never logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^registry: cannot write "));
    {
        // The limit's scope covers only the submit and ends before the files are read back.
        FileSizeLimit full(16);
        submit(QStringLiteral("admin"), QStringLiteral("pa55"), QStringLiteral("boss"),
               QStringLiteral("n3w"));
    }

    QCOMPARE(messages(), QStringList{notStored});
    // A second store on the same two files reads what actually reached the disk.
    IniRegistryStore fresh(testServices->filePath("user"), testServices->filePath("machine"));
    QCOMPARE(fresh.value(RegistryStore::LocalMachine, programKey, QStringLiteral("Username")).toString(),
             QStringLiteral("admin"));
    QCOMPARE(fresh.value(RegistryStore::LocalMachine, programKey, QStringLiteral("Password")).toString(),
             oldHash);
}

QTEST_MAIN(TestLoginDlg)
#include "tst_logindlg.moc"
