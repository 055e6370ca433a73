/*
 * Tests how user rights gate the calibration procedures of the main window, driving it through its
 * menu actions, shortcuts, buttons and direct slot calls. Each test calls start() with a security
 * identifier and an optional registry value, which builds the window with a fake procedure factory
 * and clears the journal and prompts; assertions then read the enabled state of actions, the
 * prompts shown, the simulated tracker's journal and what the factory created or ran. Password
 * hashing runs with lowered iterations between init() and cleanup().
 */
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "core/passwordhash.h"
#include "fakeprocedures.h"
#include "mainwindowfixture.h"
#include "settings/logindlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace mwtest;
using P = ProcedureFactory;

namespace {
// Registry key under LocalMachine holding the "Custom Value", "Username" and "Password" values the
// window reads.
const QString kProgramKey = QStringLiteral("Software\\Quornell\\Quenvalis-4");
// Exact prompt text expected each time a normal user is refused a procedure.
const QString kRefused =
    QStringLiteral("This calibration is not enabled for normal users. Log in as administrator, "
                   "or ask an administrator to choose it in \"Custom Selection\".");
const QString kAdministrator = QLatin1String(FixedUserIdentity::builtinAdministrator);
} // namespace

class TestMainWindowRights : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void normalUserIsRestricted_data();
    void normalUserIsRestricted();
    void customValueOpensProcedures();
    void loginWithStoredCredentials_data();
    void loginWithStoredCredentials();
    void loggedInUserLogsInOnlyOnce();
    void customSelectionOnlyForBuiltinAdministrator();
    void normalUseTakesRightsAway();

private:
    void start(const QString &sid, const QString &customValue = QString());
    // Runs the login dialog's next appearance with these credentials.
    void loginWith(const QString &user, const QString &password);
    void storeCredentials(const QString &user, const QString &storedPassword);

    // Set by each start() call; replaced when a test closes the window and starts again.
    FakeFactory *factory = nullptr;
};

void TestMainWindowRights::init()
{
    openServices();
    // Cheaper hashing keeps the login tests fast; cleanup() passes 0 to undo this.
    PasswordHash::setIterationsForTesting(1000);
}

void TestMainWindowRights::cleanup()
{
    closeAll();
    PasswordHash::setIterationsForTesting(0);
}

void TestMainWindowRights::start(const QString &sid, const QString &customValue)
{
    services->identity().setSecurityIdentifier(sid);
    // An empty value leaves the registry as it was, so the window starts with no stored custom
    // value.
    if (!customValue.isEmpty())
        services->registry().setValue(RegistryStore::LocalMachine, kProgramKey,
                                      QStringLiteral("Custom Value"), customValue);
    buildWindow();
    factory = installFakeFactory(*window);
    QVERIFY(connectAndSettle(*window));
    // Journal and prompts are cleared after connecting, so later counts see only what the test
    // itself caused.
    sim(*window).clearJournal();
    services->prompts().clear();
}

void TestMainWindowRights::storeCredentials(const QString &user, const QString &storedPassword)
{
    services->registry().setValue(RegistryStore::LocalMachine, kProgramKey, QStringLiteral("Username"), user);
    services->registry().setValue(RegistryStore::LocalMachine, kProgramKey, QStringLiteral("Password"),
                                  storedPassword);
}

void TestMainWindowRights::loginWith(const QString &user, const QString &password)
{
    // The single-shot fires only once the event loop runs, which is inside the login dialog's
    // exec(), so it must be queued before the action opens the dialog.
    QTimer::singleShot(0, [user, password] {
        auto *dialog = qobject_cast<loginDlg *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QTextEdit *>(QStringLiteral("txtUsername"))->setPlainText(user);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(password);
        dialog->findChild<QPushButton *>(QStringLiteral("loginButton"))->click();
    });
}

// Each row pairs a slot and its menu action and shortcut with the custom-value bit that enables
// it.
void TestMainWindowRights::normalUserIsRestricted_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("bit");
    QTest::newRow("full QVC") << QByteArray("startQVC") << "action_Qvc"
                              << "Ctrl+Shift+Q" << uint(0x40);
    QTest::newRow("ADM calibration") << QByteArray("openADMLinear") << "action_ADMLinear"
                                     << "Ctrl+L" << uint(0x20);
    QTest::newRow("birdbath") << QByteArray("birdbathcalib") << "actionBirdbath"
                              << "Ctrl+B" << uint(0x80);
}

void TestMainWindowRights::normalUserIsRestricted()
{
    // The custom value clears only this row's bit, for example 0x11E0 & ~0x40 = 0x11A0 for the
    // full QVC row.
    QFETCH(QByteArray, slot);
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(uint, bit);
    // Everything else is open to normal users: only the missing bit counts.
    start(QLatin1String(FixedUserIdentity::normalUser), QString::number(0x11E0u & ~bit));
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(progress::waitForActive(window));

    // Menu: the entry is disabled.
    QVERIFY(!act(*window, action.toLatin1().constData())->isEnabled());
    // Shortcut: nothing happens.
    QTest::keySequence(window, QKeySequence(key));
    // A disabled action's shortcut does nothing, so no prompt is shown.
    QVERIFY(services->prompts().messageTexts().isEmpty());
    // Called all the same (as the dock button and other callers do): refused
    // before the tracker homes.
    QVERIFY(QMetaObject::invokeMethod(window, slot.constData(), Qt::DirectConnection));
    // The slot itself checks the rights, so a caller that skips the menu still gets exactly one
    // refusal.
    QCOMPARE(services->prompts().messageTexts(), QStringList{kRefused});
    // The QVC procedure has two more entry points, Ctrl+S and the push_QVC button, and each adds
    // one refusal, giving three in all.
    if (slot == "startQVC") {
        QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+S")));
        // The shortcut's refusal is waited for with QTRY_COMPARE until the second prompt shows up.
        QTRY_COMPARE(services->prompts().messageTexts().size(), 2);
        QTest::mouseClick(child<QPushButton>(*window, "push_QVC"), Qt::LeftButton);
        QCOMPARE(services->prompts().messageTexts(), (QStringList{kRefused, kRefused, kRefused}));
    }
    progress::pass(50);
    // Refused requests leave no trace: no Home call, no pending flag and no procedure created.
    QCOMPARE(calls(sim(*window), "Home"), 0);
    QVERIFY(!window->qvcPending && !window->admLinearPending && !window->birdbathPending);
    QVERIFY(factory->created.isEmpty());
}

void TestMainWindowRights::customValueOpensProcedures()
{
    // 224 is 0xE0, which sets all three bits of the normalUserIsRestricted table, so every one of
    // those actions opens.
    start(QLatin1String(FixedUserIdentity::normalUser), QStringLiteral("224"));
    for (const char *name : {"action_ADMLinear", "action_Qvc", "actionBirdbath"})
        QVERIFY2(act(*window, name)->isEnabled(), name);
    QTest::mouseClick(child<QPushButton>(*window, "push_QVC"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(factory->created, QList<P::Procedure>{P::FullQvc}, 10000);
    act(*window, "actionBirdbath")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(factory->created, (QList<P::Procedure>{P::FullQvc, P::Birdbath}), 10000);
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

void TestMainWindowRights::loginWithStoredCredentials_data()
{
    QTest::addColumn<bool>("oldForm");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("granted");
    // Rows cover a stored hash with the right and the wrong password, and a password stored in the
    // old form.
    QTest::newRow("hash, right password") << false << "s3cret" << true;
    QTest::newRow("hash, wrong password") << false << "guess" << false;
    QTest::newRow("old form migrates") << true << "s3cret" << true;
}

void TestMainWindowRights::loginWithStoredCredentials()
{
    QFETCH(bool, oldForm);
    QFETCH(QString, typed);
    QFETCH(bool, granted);
    start(QLatin1String(FixedUserIdentity::normalUser));
    // The real factory makes actionLogin show the real loginDlg that loginWith() fills in.
    window->setProcedureFactory(std::make_unique<ProcedureFactory>());
    storeCredentials(QStringLiteral("keeper"), oldForm ? PasswordHash::legacyForm(QStringLiteral("s3cret"))
                                                       : PasswordHash::hash(QStringLiteral("s3cret")));
    QVERIFY(!act(*window, "action_Qvc")->isEnabled());

    // Queued before the trigger, because the trigger blocks in the dialog's modal loop until the
    // button is clicked.
    loginWith(QStringLiteral("keeper"), typed);
    act(*window, "actionLogin")->trigger();
    QCOMPARE(window->admin, granted);
    for (const char *name : {"action_ADMLinear", "action_Qvc", "actionBirdbath"})
        QCOMPARE(act(*window, name)->isEnabled(), granted);
    QCOMPARE(services->prompts().messageTexts(),
             granted ? QStringList()
                     : QStringList{QStringLiteral(
                           "Authentication failure. Try again with correct Username and Password.")});
    const QString stored = services->registry()
                               .value(RegistryStore::LocalMachine, kProgramKey, QStringLiteral("Password"))
                               .toString();
    // After a granted login the stored password is in hash form, so the old-form row proves the
    // password migrates.
    QVERIFY(PasswordHash::isHashForm(stored) || !granted);

    // The rights reach the procedure itself: it homes first.
    window->startQVC();
    // With rights granted, startQVC gets past the check and homes the tracker once.
    QCOMPARE(calls(sim(*window), "Home"), granted ? 1 : 0);
}

void TestMainWindowRights::loggedInUserLogsInOnlyOnce()
{
    start(QLatin1String(FixedUserIdentity::normalUser));
    // A normal user already marked admin is told so, and no login procedure is created.
    window->admin = true;
    window->resetAdminUse();
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral("You are already running in Administrator mode.")});
    QVERIFY(factory->created.isEmpty());
    QVERIFY(window->admin);

    // The built-in administrator may open the dialog again and keeps the
    // rights when closing it without logging in.
    closeWindow();
    start(kAdministrator);
    // Normal use disables the actions even for the built-in administrator.
    window->startNormalUse();
    QVERIFY(!act(*window, "action_Qvc")->isEnabled());
    // The fake login procedure closes without logging in, yet the built-in administrator keeps the
    // rights.
    window->resetAdminUse();
    QCOMPARE(factory->created, QList<P::Procedure>{P::Login});
    QVERIFY(window->admin);
    for (const char *name : {"action_ADMLinear", "action_Qvc", "actionBirdbath", "actionCustom_Selection"})
        QVERIFY2(act(*window, name)->isEnabled(), name);
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

void TestMainWindowRights::customSelectionOnlyForBuiltinAdministrator()
{
    // The admin flag alone is not enough: a normal user's identifier is refused custom selection.
    start(QLatin1String(FixedUserIdentity::normalUser), QStringLiteral("64"));
    window->admin = true;
    act(*window, "actionCustom_Selection")->trigger();
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral("You should be an administrator to choose custom actions.")});
    QVERIFY(factory->created.isEmpty());
    QVERIFY(window->admin);

    closeWindow();
    start(kAdministrator, QStringLiteral("64"));
    // 0xFFFF is a marker, so flagsInside reads 0 only if customFlags was cleared before the dialog
    // ran.
    uint32_t flagsInside = 0xFFFF;
    factory->onRun[P::CustomSelection] = [&](QDialog &) {
        flagsInside = window->customFlags;
        window->customFlags = 0x20;
    };
    act(*window, "actionCustom_Selection")->trigger();
    QCOMPARE(factory->executed, QList<P::Procedure>{P::CustomSelection});
    // The 0x20 set inside the dialog has not yet disabled action_Qvc, because the flags take
    // effect at the next "Normal".
    QCOMPARE(flagsInside, 0u);
    // The actions change only at the next "Normal".
    QVERIFY(act(*window, "action_Qvc")->isEnabled());
}

void TestMainWindowRights::normalUseTakesRightsAway()
{
    // 128 is 0x80, the birdbath bit in the normalUserIsRestricted table, so after Normal only
    // birdbath stays open of the three procedures.
    start(kAdministrator, QStringLiteral("128"));
    QVERIFY(window->admin);
    act(*window, "action_NormalUser")->trigger();
    QVERIFY(!window->admin);
    QVERIFY(!act(*window, "action_ADMLinear")->isEnabled());
    QVERIFY(!act(*window, "action_Qvc")->isEnabled());
    QVERIFY(act(*window, "actionBirdbath")->isEnabled());
    // Custom selection stays enabled for the built-in administrator after switching to normal use.
    QVERIFY(act(*window, "actionCustom_Selection")->isEnabled());
    // A direct button handler call is refused like the menu entry.
    window->on_push_QVC_clicked();
    QCOMPARE(services->prompts().messageTexts(), QStringList{kRefused});
}

QTEST_MAIN(TestMainWindowRights)
#include "tst_mainwindow_rights.moc"
