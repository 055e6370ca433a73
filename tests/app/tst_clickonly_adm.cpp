// The ADM procedures on the default tracker as a person meets it: no
// scenario, the real clock, no control of the simulated tracker at all. The
// wizards run from the main window by clicks, the demo operator carrying the
// SMR along the rail; the results are the default tracker's ADM errors.
#include "defaulttrackerrig.h"
#include "proceduredrivers.h"

#include <QtTest>
#include <cmath>

namespace {
constexpr double kAdmSlope = 1.5e-5; // the default tracker's ADM slope error
constexpr int kPoints = 5;
} // namespace

class TestClickOnlyAdm : public QObject, public DefaultTrackerRig {
    Q_OBJECT

private slots:
    void init() { openDefaultTracker(true); }
    void cleanup() { closeDefaultTracker(); }
    void admVerification_data();
    void admVerification();
    void admCalibration();
};

// Stable points along the rail: the uncalibrated ADM drifts from the IFM by
// its slope error and leaves the tolerance. After a manual run the SMR is on
// the rail; Next, pressed at once, shows the stable-point page while the
// intro page's home brings the SMR back to the birdbath.
void TestClickOnlyAdm::admVerification_data()
{
    QTest::addColumn<bool>("manualFirst");
    QTest::newRow("stable points") << false;
    QTest::newRow("stable points while the tracker homes from the rail") << true;
}

void TestClickOnlyAdm::admVerification()
{
    QFETCH(bool, manualFirst);
    if (manualFirst) {
        const QString failure = drive::admVerification(*window, true, 2, true);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    const int before = window->sessionReport.text.size();
    const QString failure = drive::admVerification(*window, false, kPoints, true);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(int(drive::verificationArea().collected), kPoints);
    const double found = drive::verificationSlope();
    QVERIFY2(std::fabs(found + kAdmSlope) < drive::slopeTolerance(drive::verificationArea()),
             qPrintable(QString::number(found)));
    QVERIFY(window->sessionReport.text.mid(before).contains(QStringLiteral("<font color = red>")));
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
}

// Picks along the rail find the slope error; a verification afterwards
// finds the ADM within tolerance everywhere.
void TestClickOnlyAdm::admCalibration()
{
    drive::AdmCalibrationRun run;
    drive::admCalibration(*window, run);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QVERIFY2(std::fabs(run.coefficientA - kAdmSlope) < drive::slopeTolerance(g_captureData.admCalibration),
             qPrintable(QString::number(run.coefficientA)));
    const int before = window->sessionReport.text.size();
    const QString failure = drive::admVerification(*window, false, kPoints, true);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!window->sessionReport.text.mid(before).contains(QStringLiteral("<font color = red>")));
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
}

QTEST_MAIN(TestClickOnlyAdm)
#include "tst_clickonly_adm.moc"
