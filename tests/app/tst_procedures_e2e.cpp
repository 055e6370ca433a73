// Procedures run end to end from the real main window: its launchers and
// the production factory's wizards, driven page by page as a user would,
// against the simulated tracker in its deterministic profile. The modal
// wizards are driven from inside their own loop.
#include "common/progresswait.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "core/textwidget.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"
#include "tests/common/birdbathdriver.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/bbresultwzd.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckbbaway.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <cmath>
#include <memory>

using namespace mwtest;
using drive::WhenShown;
using zemsim::Placement;

namespace {
const std::array<double, 3> kBelief{{158.762, 171.442, 166.710}}; // the tracker's first parameter set
// Believed minus true nest distance; the 0.5" nest is exact.
const std::array<double, 3> kInjected{{0.015, 0.0, -0.011}};
const std::array<bool, 3> kSizes{{true, false, true}};
constexpr int kStepMs = 10000;
constexpr int kRunMs = 120000;
const char kLog[] = "123456.log";
const char kPrm[] = "123456.prm";

// The tracker the birdbath run meets: deterministic, the two errors in its
// nests, the SMR in the 1.5" nest.
QString writeBirdbathScenario(const QString &dir)
{
    QJsonArray truth;
    for (std::size_t i = 0; i < 3; ++i)
        truth.append(kBelief[i] - kInjected[i]);
    QJsonObject smr{{"type", 0}, {"nest", 0}};
    const QJsonObject scenario{{"profile", "deterministic"},
                               {"errors", QJsonObject{{"birdbath", truth}}},
                               {"world", QJsonObject{{"smr", smr}}}};
    const QString path = dir + QStringLiteral("/birdbath-scenario.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QJsonDocument(scenario).toJson());
    return path;
}

// Raw: the line ends are part of what is checked.
QString logText()
{
    g_logFile.stream()->flush();
    QFile file{QString::fromLatin1(kLog)};
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

// The device calls the GUI thread made since mark; the sampler's are not counted.
int guiCalls(const zemsim::Control &control, const std::string &name, uint64_t mark)
{
    int n = 0;
    for (const auto &e : control.journal())
        n += e.seq > mark && e.thread == "GUI" && sameCall(e.name, name);
    return n;
}

bool waitForLock(CZEMDevice *device)
{
    return progress::waitFor(
        [device] {
            REALTIME_INFO rt;
            rt.clear();
            device->getRTData(rt);
            return rt.operationMode == ModeTrack && !rt.distanceError && !rt.pathError;
        },
        kStepMs);
}

// What one birdbath run left behind, read while its wizard was up.
struct BirdbathOutcome {
    QString failure;
    bool opened = false;
    bool pendingWhenOpened = true;
    bool runningWhenOpened = false;
    std::array<float, 3> corrections{{0, 0, 0}};
    std::array<bool, 3> applied{{false, false, false}};
    bool withinTolerance = false;
    bool closedByFinish = false;
};

QString prmValue(const QString &dir, const QString &key)
{
    return QSettings(dir + QLatin1Char('/') + QLatin1String(kPrm), QSettings::IniFormat)
        .value(key)
        .toString();
}
} // namespace

class TestProceduresE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void birdbathCorrectsTheTrackerAndHoldsAfterReconnect();
    void smrCheckFromItsLauncher();
    void admVerificationFromItsLauncher();

private:
    // configure: the tracker's set-up; without one, the scenario's.
    void openWindow(std::function<void(zemsim::Control &)> configure = {});
    void runBirdbath(BirdbathOutcome &out);
    void reconnect();
};

void TestProceduresE2e::init()
{
    openServices();
    services->clock().setScale(10);
    // Every calibration is open to the built-in administrator.
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestProceduresE2e::cleanup()
{
    closeWindow();
    qunsetenv("ZEMSIM_SCENARIO");
    g_logFile.close();
    closeAll();
}

void TestProceduresE2e::openWindow(std::function<void(zemsim::Control &)> configure)
{
    if (configure)
        buildWindow(std::move(configure));
    else
        buildScenarioWindow();
    QVERIFY(connectAndSettle(*window));
    QVERIFY(waitForLock(window->device));
}

// The launcher homes first; the wizard opens when the home reports and is
// driven from inside its modal loop. Returns once the launcher is done.
void TestProceduresE2e::runBirdbath(BirdbathOutcome &out)
{
    MainWindow &w = *window;
    WhenShown<birdbathwzd> driver(w, [&](birdbathwzd *wz) {
        out.opened = true;
        out.pendingWhenOpened = w.birdbathPending;
        out.runningWhenOpened = w.procedureRunning;
        BirdbathDriver d(wz, w.device);
        if (!d.runConventional(kSizes)) {
            out.failure = d.failure;
            wz->reject();
            return;
        }
        const bbresultwzd *result = wz->resultPage();
        for (int i = 0; i < 3; ++i) {
            out.corrections[std::size_t(i)] = result->correction(i);
            out.applied[std::size_t(i)] = result->apply(i);
        }
        out.withinTolerance = result->withinTolerance();
        d.button(QWizard::FinishButton)->click();
        out.closedByFinish = !wz->isVisible();
    });
    const uint64_t mark = journalMark(sim(w));
    QAction *action = act(w, "actionBirdbath");
    QVERIFY(action && action->isEnabled());
    action->trigger();
    // Nothing opens before the home has reported.
    QVERIFY(w.birdbathPending);
    QVERIFY(!driver.ran());
    QCOMPARE(guiCalls(sim(w), "Home", mark), 1);
    QTRY_VERIFY_WITH_TIMEOUT(driver.ran() && !w.procedureRunning && !w.findChild<birdbathwzd *>(), kRunMs);
    QVERIFY2(out.failure.isEmpty(), qPrintable(out.failure));
    QVERIFY(out.opened && !out.pendingWhenOpened && out.runningWhenOpened);
    QVERIFY(out.closedByFinish);
}

void TestProceduresE2e::reconnect()
{
    MainWindow &w = *window;
    QAction *connect = act(w, "action_Connect");
    services->prompts().queueButton(QMessageBox::Ok);
    connect->trigger();
    QVERIFY(!w.connectedReady);
    QVERIFY(!sim(w).connected());
    connect->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            std::lock_guard<std::mutex> lock(w.taskMutex);
            return w.connectedReady && !w.homingInProgress && w.currentTask == 0;
        }(),
        kStepMs);
    QVERIFY(waitForLock(w.device));
}

// Two sizes carry birdbath errors: the wizard opened by the main window
// finds them, Finish writes the parameter file, and after reconnecting a
// second run finds nothing left.
void TestProceduresE2e::birdbathCorrectsTheTrackerAndHoldsAfterReconnect()
{
    const QString scenario = writeBirdbathScenario(services->dir());
    QVERIFY(!scenario.isEmpty());
    qputenv("ZEMSIM_SCENARIO", scenario.toLocal8Bit());
    openWindow();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!QFile::exists(services->filePath(QLatin1String(kPrm))));

    BirdbathOutcome first;
    runBirdbath(first);
    if (QTest::currentTestFailed())
        return;
    for (std::size_t i : {0u, 2u})
        QVERIFY2(std::fabs(first.corrections[i] - kInjected[i]) < 0.001,
                 qPrintable(QStringLiteral("size %1: %2").arg(i).arg(double(first.corrections[i]))));
    QCOMPARE(first.corrections[1], 0.0f);
    QVERIFY(!first.withinTolerance);
    QVERIFY(first.applied[0] && !first.applied[1] && first.applied[2]);

    // Finish corrected the file in the Connect directory.
    zemsim::Control control = sim(*window);
    QCOMPARE(control.uploadCount(), 1);
    QVERIFY(control.expectSequence({"updateBirdBathCalib", "uploadPRMFile", "Home", "AbortTask"}));
    QVERIFY(QFile::exists(services->filePath(QLatin1String(kPrm))));
    for (std::size_t i = 0; i < 3; ++i) {
        const double stored = prmValue(services->dir(), QStringLiteral("Birdbath/P%1").arg(i)).toDouble();
        QVERIFY2(std::fabs(stored - (kBelief[i] - kInjected[i])) < (kInjected[i] == 0.0 ? 1e-9 : 0.001),
                 qPrintable(QStringLiteral("P%1 = %2").arg(i).arg(stored, 0, 'f', 6)));
    }

    // The main window's start line, then the wizard's own lines.
    QString log = logText();
    const int started = log.indexOf(QStringLiteral("Birdbath Calibration started at: 14:7:9, 3/5/2024\n"));
    QVERIFY(started > log.indexOf(QStringLiteral("Device connected at : ")));
    const int wizardHead = log.indexOf(QStringLiteral("Birdbath Calibration at: 14:7:9, 3/5/2024\n"));
    QVERIFY(wizardHead > started);
    const int outside = log.indexOf(QStringLiteral("Taking Tracker Outside Alignment\r\n"));
    QVERIFY(outside > wizardHead);
    QVERIFY(log.indexOf(QStringLiteral("Error :      0.015\r\n"), outside) > outside);
    QVERIFY(log.indexOf(QStringLiteral("Error :     -0.011\r\n"), outside) > outside);
    const int complete = log.indexOf(QStringLiteral("Birdbath Calibration Complete\n"));
    QVERIFY(complete > outside);
    QVERIFY(!log.contains(QStringLiteral("not updated")));
    QVERIFY(control.displayedCodes().empty());

    const QString report = window->sessionReport.text;
    QCOMPARE(report.count(QStringLiteral("Operation : Birdbath Calibration.")), 1);
    QVERIFY(report.contains(
        QStringLiteral("<th>Targets Outside Distance(mm)</th><th>Targets Inside Distance(mm)</th>")));

    // The tracker goes back to its outside set-up and starts again from the
    // corrected file.
    control.applyPlacement(Placement::station("outside"));
    control.placeSmrInNest(0);
    reconnect();
    if (QTest::currentTestFailed())
        return;
    BirdbathOutcome second;
    runBirdbath(second);
    if (QTest::currentTestFailed())
        return;
    for (std::size_t i : {0u, 2u})
        QVERIFY2(std::fabs(second.corrections[i]) < 0.001,
                 qPrintable(QStringLiteral("size %1: %2").arg(i).arg(double(second.corrections[i]))));
    QVERIFY(second.withinTolerance);

    log = logText();
    const int again = log.indexOf(QStringLiteral("Birdbath Calibration started at: "), complete);
    QVERIFY(again > complete);
    const int disconnected = log.indexOf(QStringLiteral("Device Disconnected at : "), complete);
    QVERIFY(disconnected > complete && disconnected < again);
    QVERIFY(log.indexOf(QStringLiteral("Birdbath Calibration Complete\n"), again) > again);
    const QString added = window->sessionReport.text.mid(report.size());
    QCOMPARE(added.count(QStringLiteral("Operation : Birdbath Calibration.")), 1);
}

// One full SMR check opened from its menu entry: one report section, its
// log block, and the tracker homed and idle afterwards.
void TestProceduresE2e::smrCheckFromItsLauncher()
{
    openWindow([](zemsim::Control &c) {
        c.placeSmrInNest(0);
        c.setOperatorScript(zemsim::smrCheckScript());
    });
    if (QTest::currentTestFailed())
        return;
    MainWindow &w = *window;
    QString failure;
    bool runningInside = false;
    // The launcher's menu entry is hidden, so only the slot reaches it.
    WhenShown<SMRCheckWzd> driver(w, [&](SMRCheckWzd *wz) {
        runningInside = w.procedureRunning;
        auto fail = [&](const QString &why) {
            failure = QStringLiteral("%1 (page %2)").arg(why).arg(wz->currentId());
            wz->reject();
        };
        auto next = [&] {
            const int before = wz->currentId();
            if (progress::waitFor([&] { return wz->button(QWizard::NextButton)->isEnabled(); }, kStepMs))
                wz->button(QWizard::NextButton)->click();
            return wz->currentId() == before + 1;
        };
        wz->inputPage()->inputSMRSerialNo->setPlainText(QStringLiteral("SN-17"));
        wz->inputPage()->radioButton_oneHalfSmr->setChecked(true);
        if (!next())
            return fail(QStringLiteral("input page not accepted"));
        if (!waitForLock(w.device))
            return fail(QStringLiteral("no lock at the birdbath"));
        for (int i = 0; i < 6; ++i)
            wz->button(QWizard::CustomButton2)->click();
        if (wz->birdBathPage()->pickCount() != 6)
            return fail(QStringLiteral("%1 birdbath picks").arg(wz->birdBathPage()->pickCount()));
        if (!progress::waitFor([&] { return wz->birdBathPage()->samplesDecoded(); }, kStepMs))
            return fail(QStringLiteral("birdbath samples not decoded"));
        if (!next())
            return fail(QStringLiteral("birdbath page not left"));
        sim(w).applyPlacement(Placement::atTarget("T2"));
        wz->button(QWizard::CustomButton2)->click();
        if (!progress::waitFor([&] { return wz->awayPage()->samplesDecoded(); }, kStepMs))
            return fail(QStringLiteral("away sample not decoded"));
        if (!next())
            return fail(QStringLiteral("away page not left"));
        // Back in its nest for the home that follows the wizard.
        sim(w).placeSmrInNest(0);
        wz->button(QWizard::FinishButton)->click();
    });
    w.smrCheck();
    QVERIFY(driver.ran());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(runningInside);
    QVERIFY(!w.procedureRunning);
    QVERIFY(!w.findChild<SMRCheckWzd *>());

    QCOMPARE(w.sessionReport.text.count(QStringLiteral("Tracker System Check : SMR Quality Check.")), 1);
    QVERIFY(w.sessionReport.text.contains(QStringLiteral("<th>SMR SN/Size</th><td>SN-17, 1.5 Inch</td>")));
    const QString log = logText();
    const int head =
        log.indexOf(QStringLiteral("SMR Check:\nSMR Serial Number :  SN-17\r\nSMR Size : 1.5 Inch\r\n"));
    QVERIFY(head > 0);
    QVERIFY(log.indexOf(QStringLiteral("SMR Check at BirdBath Measurement\n"), head) > head);
    QVERIFY(log.indexOf(QStringLiteral("SMR Check at 3 Meter from BirdBath Measurement\n"), head) > head);
    // Homed back to the saved nest without a device error, and idle.
    QCOMPARE(w.currentSmrIndex, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!w.homingInProgress && !w.waitDlg->isVisible(), kStepMs);
    QVERIFY(sim(w).displayedCodes().empty());
}

// A short manual ADM verification on the rail, opened from its menu entry
// (the wizard is kept and shown modeless): one report section.
void TestProceduresE2e::admVerificationFromItsLauncher()
{
    openWindow([](zemsim::Control &c) {
        c.applyPlacement(Placement::station("rail"));
        c.applyPlacement(Placement::inNest(0));
    });
    if (QTest::currentTestFailed())
        return;
    MainWindow &w = *window;
    QAction *action = act(w, "actionADM_Verification");
    QVERIFY(action && action->isEnabled());
    const uint64_t mark = journalMark(sim(w));
    action->trigger();
    auto *wz = qobject_cast<AdmVrfWzd *>(w.admVerifyWizard);
    QVERIFY(wz);
    QVERIFY(wz->isVisible());
    QCOMPARE(wz->currentId(), 0);
    QCOMPARE(guiCalls(sim(w), "Home", mark), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!w.homingInProgress, kStepMs);
    QVERIFY(waitForLock(w.device));

    wz->introPage->findChild<QRadioButton *>(QStringLiteral("manualPick"))->setChecked(true);
    wz->next();
    QCOMPARE(wz->currentId(), 1);
    AdmVrfProc *page = wz->manualPage;
    int n = 0;
    for (int d : {2000, 5000, 10000}) {
        sim(w).applyPlacement(Placement::atTarget("rail" + std::to_string(d)));
        wz->button(QWizard::CustomButton2)->click();
        ++n;
        QTRY_COMPARE_WITH_TIMEOUT(page->lastCollected, n, kStepMs);
    }
    QCOMPARE(int(g_captureData.admVerification.collected), n);
    wz->next();
    QCOMPARE(wz->currentId(), 3);

    wz->button(QWizard::FinishButton)->click();
    QVERIFY(!wz->isVisible());
    const QString report = w.sessionReport.text;
    QCOMPARE(report.count(QStringLiteral("Tracker System Check : ADM Verification")), 1);
    QCOMPARE(report.count(QStringLiteral("<tr><td>")), n);
    const QString log = logText();
    const int head = log.indexOf(QStringLiteral("ADM Verification at: "));
    QVERIFY(head > log.indexOf(QStringLiteral("Device connected at : ")));
    QVERIFY(log.indexOf(QStringLiteral("IFM(mm)\t\tADM(mm)\t\tIFM-ADM(mm)\tADM_Intensity(V)\n"), head) >
            head);
}

QTEST_MAIN(TestProceduresE2e)
#include "tst_procedures_e2e.moc"
