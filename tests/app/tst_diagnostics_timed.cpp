// The diagnostic captures against a tracker whose samples take (scaled)
// time while the SMR is carried along a straight line: every sample written
// lies on that line, and the samples follow one another in time.
#include "common/progresswait.h"
#include "diagnosticsdriver.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/diagnosticdatawzd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <array>
#include <cmath>

using namespace mwtest;
using namespace drive;

namespace {

// Simulated seconds per wall second.
constexpr double kScale = 100;
// How far a sample may lie off the SMR's line by the noise alone, mm.
constexpr double kOffLine = 0.05;

using Point = std::array<double, 3>;

double offLine(const Point &p, const Point &a, const Point &b)
{
    const Point d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Point v{p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    const Point c{d[1] * v[2] - d[2] * v[1], d[2] * v[0] - d[0] * v[2], d[0] * v[1] - d[1] * v[0]};
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) /
           std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Time stamps (first column) and X, Y, Z (from xColumn on) of CSV lines.
struct Samples {
    QVector<int> stamps;
    QVector<Point> points;
};

Samples samples(const QStringList &lines, int xColumn)
{
    Samples out;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(','));
        if (f.size() <= xColumn + 2)
            continue;
        out.stamps << f[0].toInt();
        out.points << Point{f[xColumn].trimmed().toDouble(), f[xColumn + 1].trimmed().toDouble(),
                            f[xColumn + 2].trimmed().toDouble()};
    }
    return out;
}

QString straightAndInOrder(const Samples &s)
{
    for (int i = 1; i < s.stamps.size(); ++i)
        if (s.stamps[i] <= s.stamps[i - 1])
            return QStringLiteral("time stamp %1 does not follow %2").arg(s.stamps[i]).arg(s.stamps[i - 1]);
    const Point &a = s.points.first(), &b = s.points.last();
    if (std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]) < 10.0)
        return QStringLiteral("the SMR hardly moved");
    for (const Point &p : s.points)
        if (offLine(p, a, b) > kOffLine)
            return QStringLiteral("(%1, %2, %3) is %4 mm off the line")
                .arg(p[0])
                .arg(p[1])
                .arg(p[2])
                .arg(offLine(p, a, b));
    return QString();
}

} // namespace

class TestDiagnosticsTimed : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeAll(); }
    void diagnosticWizardFollowsMovingSmr();
    void averagedCaptureFollowsMovingSmr();

private:
    // Out of the nest away from the tracker: a line across it would pass
    // through the tracker's head, where the beam loses the SMR.
    void carrySmr()
    {
        zemsim::Control c = sim(*window);
        const zemsim::Vec3 from = c.smrPosition();
        c.moveSmr({from, {from.x - 400.0, from.y - 300.0, from.z + 100.0}}, 50.0);
    }
};

void TestDiagnosticsTimed::init()
{
    openServices();
    services->registry().createKey(RegistryStore::LocalMachine,
                                   QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
    buildWindow([](zemsim::Control &c) {
        c.setTimeMode(zemsim::TimeMode::RealTime, kScale);
        c.setCaptureTimeScale(1.0);
    });
    QVERIFY(connectAndSettle(*window));
}

// Time stamp, X, Y and Z at 100 Hz while the SMR moves.
void TestDiagnosticsTimed::diagnosticWizardFollowsMovingSmr()
{
    const QString path = services->filePath(QStringLiteral("moving.csv"));
    services->prompts().queueSaveFileName(path);
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        diag::enterPointsAndRate(wz, QStringLiteral("200"), 3);
        wz->findChild<QRadioButton *>(QStringLiteral("rad_options"))->setChecked(true);
        for (const char *box : {"chk_timestamp", "chk_curX", "chk_curY", "chk_curZ"})
            wz->findChild<QCheckBox *>(QLatin1String(box))->setChecked(true);
        wz->next();
        carrySmr();
        QVERIFY(diag::captureAndSave(wz, 200));
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    const QStringList lines = diag::restoredLines(path);
    QCOMPARE(lines.size(), 201);
    QCOMPARE(lines[0], QStringLiteral("Time_Stamp,X-axis(mm),Y-axis(mm),Z-axis(mm),"));
    const QString why = straightAndInOrder(samples(lines, 1));
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// One averaged point per period, triggered as the one before arrives.
void TestDiagnosticsTimed::averagedCaptureFollowsMovingSmr()
{
    const QString path = services->filePath(QStringLiteral("averaged.csv"));
    services->prompts().queueSaveFileName(path);
    WhenShown<DataLoggingClass> run(*window, [&](DataLoggingClass *dlg) {
        dlg->findChild<QAbstractButton *>(QStringLiteral("chkRTAverageData"))->click();
        dlg->findChild<QLineEdit *>(QStringLiteral("txtAveragePts"))->setText(QStringLiteral("1"));
        dlg->findChild<QLineEdit *>(QStringLiteral("txtTotalPts"))->setText(QStringLiteral("6"));
        carrySmr();
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
        QVERIFY(progress::waitFor([&] { return !dlg->isVisible(); }, kStepMs));
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(run.ran());
    const QStringList lines = readFile(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 7);
    QCOMPARE(calls(sim(*window), "TrackerCommandTrigger"), 6);
    const QString why = straightAndInOrder(samples(lines, 13));
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

QTEST_MAIN(TestDiagnosticsTimed)
#include "tst_diagnostics_timed.moc"
