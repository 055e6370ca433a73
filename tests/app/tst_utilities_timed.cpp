// The device utilities as a user meets them: from the main window, by
// clicks (and the few fields a user types), against a tracker whose tasks
// take (scaled) time, the user setting the SMR where each home looks for it; once with the tracker fully
// under the test's control, once on the default tracker untouched. PRM recovery from its menu entry, to a
// real FTP server on loopback.
#include "common/ftpserver.h"
#include "core/logfile.h"
#include "settings/prmrecoverydlg.h"
#include "utilitydrivers.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace mwtest;
using namespace utility;

namespace {
// Simulated seconds per wall second.
constexpr double kScale = 20;
const QString kSettingsKey = QStringLiteral("Software\\Quornell\\Quenvalis-4\\PRMRecovery");

// What the main window shows of the tracker, in millimetres.
REALTIME_INFO shown(MainWindow &w)
{
    REALTIME_INFO rt;
    rt.clear();
    w.dataSampler->getDeviceData(rt);
    return rt;
}

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// One task from a button: announced with the wait dialog up, then over, the
// tracker following the SMR again. Empty when it went so.
QString taskFromButton(MainWindow &w, QWidget &dialog, const char *button, int task)
{
    auto *b = part<QPushButton>(dialog, button);
    if (!b || !b->isEnabled())
        return QStringLiteral("%1 not enabled").arg(QLatin1String(button));
    b->click();
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        if (w.currentTask != task || !w.waitDlg->isVisible())
            return QStringLiteral("%1: task %2 not announced").arg(QLatin1String(button)).arg(task);
    }
    if (!waitForTaskEnd(w))
        return QStringLiteral("%1: the task did not end").arg(QLatin1String(button));
    if (!waitForTracking(w))
        return QStringLiteral("%1: not tracking afterwards").arg(QLatin1String(button));
    return QString();
}

struct Run {
    QString failure;
    double remoteDistance = 0; // of the remote home, as the tracker gave it
};

// Home manager: a remote home added and saved, nests and the remote home in
// turn, Auto Home; then a jog and a search 5 m along the jogged beam.
Run utilities(MainWindow &w)
{
    Run run;
    auto fail = [&](const QString &why) {
        run.failure = why;
        return run;
    };
    homeManager *dialog = openHomeManager(w);
    if (!dialog)
        return fail(QStringLiteral("no home manager"));
    if (!waitForTracking(w))
        return fail(QStringLiteral("not tracking at the start"));
    run.remoteDistance = shown(w).distance;
    select(*dialog, row(*dialog, 0));
    part<QPushButton>(*dialog, "addButton")->click();
    if (remoteRows(*dialog) != 1)
        return fail(QStringLiteral("Add added no row"));
    select(*dialog, row(*dialog, 0, 0));
    part<QPushButton>(*dialog, "saveAutoHome")->click();

    struct Step {
        int group, child;
        const char *button;
        double distance; // shown afterwards, mm; 0: the remote home's
        int nest;        // where the user sets the SMR first
    };
    // The home manager moves nothing itself: the user sets the SMR where the
    // home will look for it, the remote home's being the nest it started in.
    const int startNest = sim(w).smrNest();
    if (startNest < 0)
        return fail(QStringLiteral("the SMR is in no nest at the start"));
    const Step steps[] = {{1, 1, "homeButton", 171.442, 1},
                          {0, 0, "homeButton", 0, startNest},
                          {1, 2, "homeButton", 166.710, 2},
                          {-1, -1, "autoHome", 0, startNest}};
    for (const Step &s : steps) {
        if (s.group >= 0)
            select(*dialog, row(*dialog, s.group, s.child));
        sim(w).placeSmrInNest(s.nest);
        const QString failure = taskFromButton(w, *dialog, s.button, TaskHome);
        if (!failure.isEmpty())
            return fail(failure);
        const double expected = s.distance > 0 ? s.distance : run.remoteDistance;
        if (!near(shown(w).distance, expected, 0.01))
            return fail(QStringLiteral("%1 ended at %2 mm, not %3")
                            .arg(QLatin1String(s.button))
                            .arg(shown(w).distance)
                            .arg(expected));
    }
    part<QPushButton>(*dialog, "closeButton")->click();

    const bool jogged = withJogDialog(w, "action_Jog", [&](QJogDlg &d) {
        part<QDoubleSpinBox>(d, "azAngle")->setValue(30);
        part<QDoubleSpinBox>(d, "elAngle")->setValue(10);
        auto *jog = part<QPushButton>(d, "jogButton");
        jog->click();
        if (w.currentTask != TaskJogTo || !waitForTaskEnd(w)) {
            run.failure = QStringLiteral("the jog did not end");
            return;
        }
        // The user holds the SMR 5 m out along the jogged beam.
        constexpr double kDeg = M_PI / 180;
        sim(w).placeSmrAt({5000 * std::cos(10 * kDeg) * std::sin(30 * kDeg),
                           5000 * std::cos(10 * kDeg) * std::cos(30 * kDeg), 5000 * std::sin(10 * kDeg)});
        const QString failure = taskFromButton(w, d, "pushButton", TaskTargetSearch);
        if (!failure.isEmpty())
            run.failure = failure;
    });
    if (!jogged)
        return fail(QStringLiteral("no jog dialog"));
    if (!run.failure.isEmpty())
        return run;
    const REALTIME_INFO found = shown(w);
    if (!near(found.azimuth, 30, 0.01) || !near(found.distance, 5000, 1))
        return fail(QStringLiteral("found at %1 deg, %2 mm").arg(found.azimuth).arg(found.distance));
    return run;
}
} // namespace

class TestUtilitiesTimed : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tasksThatTakeTime();
    void defaultTrackerByClicks();
    void prmRecoveryFromTheMenu();
    void prmRecoveryRefusedWhileConnected();
    void prmRecoveryOfTheDefaultTracker();
};

void TestUtilitiesTimed::init()
{
    openServices();
    services->clock().setScale(10);
}

void TestUtilitiesTimed::cleanup()
{
    if (window && QTest::currentTestFailed())
        for (const zemsim::JournalEntry &e : sim(*window).journal())
            if (e.thread == "operator" || (e.thread == "GUI" && e.name != "getRTData"))
                qInfo("%10.3f %-8s %-26s %s -> %d", e.simTime, e.thread.c_str(), e.name.c_str(),
                      e.args.c_str(), e.result);
    closeAll();
    qunsetenv("ZEMSIM_SCENARIO");
    g_logFile.close();
}

// Homes of two seconds and searches of two, the user setting the SMR at its own
// pace: every task ends where the tracker was sent, and no refusal is shown.
void TestUtilitiesTimed::tasksThatTakeTime()
{
    buildWindow([](zemsim::Control &c) { c.setTimeMode(zemsim::TimeMode::RealTime, kScale); }, false);
    QVERIFY(connectAndSettle(*window));
    const Run run = utilities(*window);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
    const RESET_CARTESIAN last = sim(*window).switches().lastRemoteHome;
    QVERIFY(near(std::sqrt(last.X * last.X + last.Y * last.Y + last.Z * last.Z), run.remoteDistance, 0.01));
}

// No control of the tracker at all, at the real clock, as the program starts.
void TestUtilitiesTimed::defaultTrackerByClicks()
{
    services->clock().setScale(1);
    qunsetenv("ZEMSIM_SCENARIO");
    buildScenarioWindow();
    QVERIFY(connectAndSettle(*window));
    const Run run = utilities(*window);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

// Disconnected: the information first, then the dialog; the file typed in
// reaches the tracker's FTP server.
void TestUtilitiesTimed::prmRecoveryFromTheMenu()
{
    QTemporaryDir serverHome;
    FtpServer server;
    QString why;
    QVERIFY2(server.start(serverHome.path(), QStringLiteral("tracker"), &why), qPrintable(why));
    services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPort"),
                                  server.port);
    const QString stored = services->filePath(QStringLiteral("USB stick/12345.prm"));
    QDir().mkpath(QFileInfo(stored).path());
    QFile prm(stored);
    QVERIFY(prm.open(QIODevice::WriteOnly));
    prm.write("[Birdbath]\nP0=158.762\n");
    prm.close();
    services->prompts().queueOpenFileName(stored);
    buildWindow();

    bool trayOffInside = false;
    QVERIFY(recoverPrm(*window, QStringLiteral("12345"), QStringLiteral("tracker"),
                       [&](PRMRecoveryDlg &) { trayOffInside = !window->trayMenu->isEnabled(); }));
    QVERIFY(trayOffInside);
    QVERIFY(window->trayMenu->isEnabled());
    const QStringList texts = services->prompts().messageTexts();
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts.at(0).startsWith(QLatin1String("Select stored PRM file of ZEM Laser Tracker.")));
    QCOMPARE(texts.at(2), QStringLiteral("Successfully rolled back to factory settings!"));
    QFile arrived(serverHome.filePath(QStringLiteral("12345.prm")));
    QVERIFY(arrived.open(QIODevice::ReadOnly));
    QCOMPARE(arrived.readAll(), QByteArray("[Birdbath]\nP0=158.762\n"));
    QVERIFY(!window->findChild<PRMRecoveryDlg *>());
}

void TestUtilitiesTimed::prmRecoveryRefusedWhileConnected()
{
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    services->sound().clear();
    act(*window, "actionPRM_Recovery")->trigger();
    QCOMPARE(services->sound().procedureFiles(), QStringList{"ZEM_Sound/LostTrack.wav"});
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{"Please disconnect ZEM Laser Tracker to perform PRM recovery operation!"});
    QVERIFY(!window->findChild<PRMRecoveryDlg *>());
}

// The try-out on one machine, as the README gives it: the stick is a copy of
// the default tracker's own parameter file (demo/tryout/123456.prm, which is
// what the tracker writes) with another 1.5" nest distance, sent through
// the simulated tracker's FTP endpoint (scripts/tracker-ftp, serving the
// folder of the tracker's file); at the next connection the tracker holds
// it, its other values as they were. The serial is the tracker's six-digit
// ID, typed.
void TestUtilitiesTimed::prmRecoveryOfTheDefaultTracker()
{
    QFile tryout(testSourceDir() + QStringLiteral("/demo/tryout/123456.prm"));
    QVERIFY(tryout.open(QIODevice::ReadOnly));
    QByteArray text = tryout.readAll();
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    const zemsim::PrmSet own = sim(*window).storedPrm();
    CDevController controller(window->device);
    QCOMPARE(controller.uploadPRMFile(), 0);
    QFile written(QDir::current().filePath(QStringLiteral("123456.prm")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), text);
    QCOMPARE(window->connectDisconnect(), 0);

    QVERIFY(text.contains("\nP0=158.762\n"));
    text.replace("\nP0=158.762\n", "\nP0=158.75\n");
    const QString stick = services->filePath(QStringLiteral("stick/123456.prm"));
    QDir().mkpath(QFileInfo(stick).path());
    QFile copy(stick);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(text);
    copy.close();
    FtpServer endpoint;
    QString why;
    QVERIFY2(endpoint.start(QDir::currentPath(), QStringLiteral("tracker"), &why), qPrintable(why));
    services->registry().setValue(RegistryStore::CurrentUser, kSettingsKey, QStringLiteral("FtpPort"),
                                  endpoint.port);
    services->prompts().clear();
    services->prompts().queueOpenFileName(stick);
    QVERIFY(recoverPrm(*window, QStringLiteral("123456"), QStringLiteral("tracker")));
    QCOMPARE(
        services->prompts().messageTexts().mid(1),
        (QStringList{"This operation will roll back the ZEM Laser Tracker PRM file to factory settings. Do "
                     "you want to continue?",
                     "Successfully rolled back to factory settings!"}));

    // Connected, the tracker homes in the 1.5" nest at the recovered
    // distance; the laser's offsets are its own, in volts.
    QVERIFY(connectAndSettle(*window));
    REALTIME_INFO rt;
    rt.clear();
    QCOMPARE(window->device->getRTData(rt), 0);
    QVERIFY2(near(rt.distance, 158.75, 0.0005), qPrintable(QString::number(rt.distance, 'f', 4)));
    const zemsim::PrmSet recovered = sim(*window).storedPrm();
    QCOMPARE(recovered.hd.vxOffset, own.hd.vxOffset);
    QCOMPARE(recovered.hd.vyOffset, own.hd.vyOffset);
    QVERIFY(recovered.hd.vxOffset >= 0 && recovered.hd.vxOffset <= 3.3f);
}

QTEST_MAIN(TestUtilitiesTimed)
#include "tst_utilities_timed.moc"
