// The one-point QVC and the front/back sight check over their stand-in main
// window and a deterministic simulated tracker with the SMR at the far
// point: the measuring page's ends (a result, a result that cannot be read,
// a failed task, the time-out), its "Measure" gate and its own re-home, and
// the log heads. The page timers are slowed to hours: each tick is the
// test's own.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "platform/manualclock.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/testmainwindow.h"
#include "wizards/volumetric/conclude1pqvc.h"
#include "wizards/volumetric/fbcheck.h"
#include "wizards/volumetric/fbmeasure.h"
#include "wizards/volumetric/fbresult.h"
#include "wizards/volumetric/measure1pqvc.h"
#include "wizards/volumetric/onepqvcwzd.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using zemsim::Placement;

namespace {

constexpr int kWaitMs = 10000;
const char kLog[] = "sight.log";
// Front az, el, back az, el, then the differences; the azimuth is out of spec.
const std::array<double, 6> kResult{{30.0031, 0.0012, 29.9969, 0.0010, 0.0062, 0.0002}};

// One wizard of the two over the tracker, the SMR carried to the far point
// with the beam on it, the wizard on its measuring page.
class Sight {
public:
    Sight(bool onePoint, const TestTracker::Configure &configure = {})
        : tracker([configure](zemsim::Control &c) {
              c.setTaskDuration(TaskSightCheck, 1.0);
              if (configure)
                  configure(c);
          }),
          window(tracker)
    {
        ready = window.homeWithSmrIn(0);
        control().applyPlacement(Placement::atTarget("far"));
        g_logFile.open(kLog);
        if (onePoint) {
            auto *w = new OnePtQvcWzd(&window);
            onePointWizard.reset(w);
            wizard = w;
            page = w->measurePage();
        } else {
            auto *w = new FbCheck(&window);
            frontBackWizard.reset(w);
            wizard = w;
            page = w->measurePage();
        }
        wizard->show();
        wizard->next();
        ready = ready && wizard->currentId() == 1;
        page->tick();
    }
    ~Sight() { g_logFile.close(); }

    zemsim::Control control() { return tracker.control(); }
    QAbstractButton *measure() { return wizard->button(QWizard::CustomButton2); }
    bool measureOffered() { return measure()->isVisible() && measure()->isEnabled(); }
    // "Measure" pressed: true when the tracker took the task.
    bool start()
    {
        const int before = tracker.calls("BKSightChecking");
        measure()->click();
        return page->measuring() && tracker.calls("BKSightChecking") == before + 1;
    }
    // The task's time passed; its report reaches the page.
    void finish() { control().advance(1.0); }
    bool waitIdle()
    {
        return progress::waitFor([&] { return !page->measuring(); }, kWaitMs);
    }
    bool waitForPage(int id)
    {
        return progress::waitFor([&] { return wizard->currentId() == id; }, kWaitMs);
    }
    void ticks(int n)
    {
        for (int k = 0; k < n; ++k)
            page->tick();
    }
    QString log()
    {
        g_logFile.stream()->flush();
        QFile file{QString::fromLatin1(kLog)};
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLatin1(file.readAll())
                                                                : QString();
    }
    QString prompt()
    {
        return wizard->currentPage()->findChild<QTextEdit *>(QStringLiteral("prompt"))->toPlainText();
    }

    TestTracker tracker;
    TestMainWindow window;
    std::unique_ptr<OnePtQvcWzd> onePointWizard;
    std::unique_ptr<FbCheck> frontBackWizard;
    QWizard *wizard = nullptr;
    SightMeasurePage *page = nullptr;
    bool ready = false;
};

REALTIME_INFO record(float distance)
{
    REALTIME_INFO rt;
    rt.clear();
    rt.operationMode = ModeTrack;
    rt.distance = distance;
    return rt;
}

} // namespace

class TestSightWizards : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_services = std::make_unique<TestServices>();
        m_services->clock().setScale(1e-4);
    }
    void cleanup() { m_services.reset(); }

    void resultNotReadIsNeverTaken_data();
    void resultNotReadIsNeverTaken();
    void failedTaskEndsTheMeasurement_data();
    void failedTaskEndsTheMeasurement();
    void timeOutOnItsTick_data();
    void timeOutOnItsTick();
    void frontBackAfterAFailureAndALeftTimeOut();
    void measureGate_data();
    void measureGate();
    void rehomesOncePerLoss();
    void logHeadSaysWhatWasNotRead_data();
    void logHeadSaysWhatWasNotRead();
    void frontBackHomeButton_data();
    void frontBackHomeButton();
    void frontBackSecondMeasurementShowsItsOwn();
    void measureOnlyWhileTracking_data();
    void measureOnlyWhileTracking();

private:
    void variants();
    std::unique_ptr<TestServices> m_services;
};

void TestSightWizards::variants()
{
    QTest::addColumn<bool>("onePoint");
    QTest::newRow("one-point QVC") << true;
    QTest::newRow("front/back check") << false;
}

void TestSightWizards::resultNotReadIsNeverTaken_data()
{
    QTest::addColumn<bool>("onePoint");
    QTest::addColumn<bool>("readFails"); // else the tracker has no result to give
    QTest::newRow("one-point QVC, read fails") << true << true;
    QTest::newRow("one-point QVC, no result") << true << false;
    QTest::newRow("front/back check, read fails") << false << true;
    QTest::newRow("front/back check, no result") << false << false;
}

// A success report whose result cannot be read: the page stays, says so,
// offers "Measure" again; nothing is judged, logged or written. The next
// measurement is taken as it is.
void TestSightWizards::resultNotReadIsNeverTaken()
{
    QFETCH(bool, onePoint);
    QFETCH(bool, readFails);
    Sight s(onePoint, [](zemsim::Control &c) { c.queueSightResult(kResult); });
    QVERIFY(s.ready);
    QVERIFY(s.start());
    if (readFails) {
        s.control().failNext("getBKCheckingResult", ZS_INJECTED);
        s.finish();
    } else {
        // The report comes before the tracker has any result.
        TASK_RESULT report{};
        report.taskCode = TaskSightCheck;
        report.success = true;
        emit s.window.taskReports.taskReport(&report);
    }
    QVERIFY(s.waitIdle());
    QCOMPARE(s.wizard->currentId(), 1);
    const QStringList told = m_services->prompts().messageTexts();
    QVERIFY2(told.last().startsWith(QStringLiteral("Reading the result of the sight check failed: ")),
             qPrintable(told.join(QLatin1Char('\n'))));
    QVERIFY(s.page->subTitle().contains(QStringLiteral("could not be read")));
    s.page->tick();
    QVERIFY(s.measureOffered());
    QCOMPARE(s.page->measurementCount(), 0);
    QVERIFY(s.wizard->field(QStringLiteral("measuredone")).toString().isEmpty());
    QVERIFY(m_services->sound().procedureFiles().isEmpty());

    // The report of the task still running (no result) or a new measurement.
    if (readFails) {
        s.control().queueSightResult(kResult);
        QVERIFY(s.start());
    }
    s.finish();
    QVERIFY(s.waitForPage(2));
    QCOMPARE(s.wizard->currentPage()->findChild<QLineEdit *>(QStringLiteral("diffAZ"))->text().trimmed(),
             onePoint ? QStringLiteral("0.006200") : QStringLiteral("0.0062"));
    if (!onePoint) {
        QVERIFY(s.prompt().startsWith(QStringLiteral("The result is out of spec.")));
        QCOMPARE(s.frontBackWizard->sightCheckReport().count(QStringLiteral("Front-Back Sight Check.")), 1);
        QCOMPARE(s.log().count(QStringLiteral("Count\t")), 1);
    } else {
        QCOMPARE(s.onePointWizard->concludePage()->beamDeviationT(), 0.0031f);
        QCOMPARE(s.log().count(QStringLiteral("Result of One Point QVC at: ")), 1);
    }
}

void TestSightWizards::failedTaskEndsTheMeasurement_data()
{
    variants();
}

// The task reports failure: the page stops waiting at once (the main window
// shows the library's message), says why and offers "Measure"; no time-out
// follows; the next measurement is taken.
void TestSightWizards::failedTaskEndsTheMeasurement()
{
    QFETCH(bool, onePoint);
    Sight s(onePoint, [](zemsim::Control &c) { c.failTask(TaskSightCheck, ZS_INJECTED, 1); });
    QVERIFY(s.ready);
    QVERIFY(s.start());
    s.finish();
    QVERIFY(s.waitIdle());
    QCOMPARE(s.wizard->currentId(), 1);
    QCOMPARE(s.page->subTitle(), QStringLiteral("The sight check failed. Press Measure to measure again."));
    s.ticks(SightMeasurePage::kTimeoutTicks + 1);
    QCOMPARE(s.wizard->currentId(), 1);
    QVERIFY(!s.page->noSmr());
    QCOMPARE(s.tracker.calls("AbortTask"), 0);
    QVERIFY(s.measureOffered());

    QVERIFY(s.start());
    QVERIFY(s.page->subTitle().isEmpty());
    s.finish();
    QVERIFY(s.waitForPage(2));
    QVERIFY(!s.page->noSmr());
}

void TestSightWizards::timeOutOnItsTick_data()
{
    variants();
}

// 1200 ticks of measuring are within the time; the 1201st aborts the task,
// says so and moves on to the no-SMR outcome. The one-point page then homes with the
// main window's SMR itself; the front/back result page homes on nest 0.
void TestSightWizards::timeOutOnItsTick()
{
    QFETCH(bool, onePoint);
    Sight s(onePoint, [](zemsim::Control &c) { c.neverReport(TaskSightCheck); });
    QVERIFY(s.ready);
    s.window.currentSmrIndex = 2;
    QVERIFY(s.start());
    s.finish();
    s.ticks(1200);
    QVERIFY(s.page->measuring());
    QCOMPARE(s.wizard->currentId(), 1);
    QCOMPARE(s.tracker.calls("AbortTask"), 0);
    s.page->tick();
    QVERIFY(!s.page->measuring());
    QCOMPARE(s.wizard->currentId(), 2);
    QCOMPARE(s.tracker.calls("AbortTask"), 1);
    QCOMPARE(
        m_services->prompts().messageTexts().last(),
        QStringLiteral("The tracker did not finish the sight check within two minutes: the measurement was "
                       "aborted."));
    QCOMPARE(s.tracker.homeArguments().mid(1),
             QStringList{onePoint ? QStringLiteral("2") : QStringLiteral("0")});
    if (onePoint) {
        QVERIFY(!s.onePointWizard->concludePage()->valid());
        QVERIFY(
            s.prompt().startsWith(QStringLiteral("There was no SMR or tracker took too long to lock on.")));
    } else {
        QCOMPARE(s.prompt(),
                 QStringLiteral("There was no SMR at the position. Redo Front-Back Sight Check."));
        QVERIFY(!s.log().contains(QStringLiteral("FrontBack Sight Check at: ")));
    }
}

// A good measurement; one that fails; Next to the result page (the old
// result, no new section). Then one the user left by Next while it ran (as
// after an abort from the wait): its time-out waits until its page is shown
// again, and runs its time from there. Each good measurement has its log
// block and its report section.
void TestSightWizards::frontBackAfterAFailureAndALeftTimeOut()
{
    Sight s(false, [](zemsim::Control &c) {
        c.failTask(TaskSightCheck, ZS_INJECTED, 1, {1, ""});
        c.neverReport(TaskSightCheck, 1, {2, ""});
    });
    QVERIFY(s.ready);
    FbCheck &w = *s.frontBackWizard;
    QVERIFY(s.start());
    s.finish();
    QVERIFY(s.waitForPage(2));

    QVERIFY(s.start()); // "Measure" on the result page: back, then the check
    QCOMPARE(w.currentId(), 1);
    s.finish();
    QVERIFY(s.waitIdle());
    QCOMPARE(w.currentId(), 1);
    w.next();
    QCOMPARE(w.currentId(), 2);
    QVERIFY(s.prompt().startsWith(QStringLiteral("The result is")));
    QCOMPARE(w.sightCheckReport().count(QStringLiteral("Front-Back Sight Check.")), 1);

    QVERIFY(s.start());
    s.finish();
    w.next();
    QCOMPARE(w.currentId(), 2);
    s.ticks(SightMeasurePage::kTimeoutTicks + 100);
    QVERIFY(s.page->measuring() && !s.page->noSmr());
    QCOMPARE(s.tracker.calls("AbortTask"), 0);
    QCOMPARE(w.currentId(), 2);
    // Back to the page, whose showing starts the time anew.
    s.measure()->click();
    s.ticks(SightMeasurePage::kTimeoutTicks);
    QCOMPARE(s.tracker.calls("AbortTask"), 0);
    s.page->tick();
    QCOMPARE(s.tracker.calls("AbortTask"), 1);
    QCOMPARE(w.currentId(), 2);
    QCOMPARE(s.prompt(), QStringLiteral("There was no SMR at the position. Redo Front-Back Sight Check."));
    QVERIFY(!s.page->noSmr());

    QVERIFY(s.tracker.homeWithSmrIn(0)); // the result page homed; the SMR back in the beam
    QVERIFY(s.start());
    s.finish();
    QVERIFY(s.waitForPage(2));
    QVERIFY(s.prompt().startsWith(QStringLiteral("The result is")));
    QCOMPARE(s.page->measurementCount(), 2);
    QCOMPARE(w.sightCheckReport().count(QStringLiteral("Front-Back Sight Check.")), 2);
    // Blocks of the two good measurements (Next writes the first one's again).
    QVERIFY(s.log().contains(QStringLiteral("Count\t2\n")));
}

void TestSightWizards::measureGate_data()
{
    QTest::addColumn<bool>("onePoint");
    QTest::addColumn<float>("distance");
    QTest::addColumn<bool>("offered");
    QTest::newRow("one-point, 2000 mm") << true << 2000.0f << true;
    QTest::newRow("one-point, 1999.9 mm") << true << 1999.9f << false;
    QTest::newRow("one-point, far") << true << 5000.0f << true;
    QTest::newRow("front/back, near") << false << 150.0f << true;
}

// The one-point page offers "Measure" from 2000 mm on, judged on the
// tracker's millimetres; the front/back page whatever the distance.
void TestSightWizards::measureGate()
{
    QFETCH(bool, onePoint);
    QFETCH(float, distance);
    QFETCH(bool, offered);
    Sight s(onePoint);
    QVERIFY(s.ready);
    QCOMPARE(s.page->measureOfferedAt(record(distance)), offered);
}

// While it waits, the page homes once per loss of the target, with the main
// window's SMR, and not again while that home runs or until the target was
// tracked again; never while its own measurement runs.
void TestSightWizards::rehomesOncePerLoss()
{
    Sight s(false);
    QVERIFY(s.ready);
    s.window.currentSmrIndex = 2;
    zemsim::Control c = s.control();
    c.setTaskDuration(TaskHome, 1.0);
    const auto pageHomes = [&] { return s.tracker.homeArguments().count(QStringLiteral("2")); };
    // The user puts the SMR back in nest 0 and homes there.
    const auto trackAgain = [&] {
        c.breakBeam(false);
        c.placeSmrInNest(0);
        if (s.tracker.device.Home(0) != 0)
            return false;
        c.advance(1.0);
        return s.tracker.waitForLock();
    };

    c.breakBeam(true);
    s.ticks(5);
    QCOMPARE(pageHomes(), 1);
    c.advance(1.0); // that home ends; the target is still lost
    s.ticks(5);
    QCOMPARE(pageHomes(), 1);

    QVERIFY(trackAgain());
    s.ticks(2);
    c.breakBeam(true);
    s.ticks(3);
    QCOMPARE(pageHomes(), 2);
    c.advance(1.0);

    QVERIFY(trackAgain());
    s.page->tick();
    QVERIFY(s.start());
    c.breakBeam(true);
    s.ticks(5);
    QCOMPARE(pageHomes(), 2);
}

void TestSightWizards::logHeadSaysWhatWasNotRead_data()
{
    variants();
}

// The firmware version and the weather the tracker did not give are logged
// as not read, and the user is told; never a version 0.0 or "No Weather
// Station Attached".
void TestSightWizards::logHeadSaysWhatWasNotRead()
{
    QFETCH(bool, onePoint);
    Sight s(onePoint);
    QVERIFY(s.ready);
    QVERIFY(s.start());
    s.control().failNext("getFirmwareVersion", ZS_QUERY_FAILED);
    s.control().failNext("getRTData", ZS_RT_INVALID);
    s.finish();
    QVERIFY(s.waitForPage(2));
    const QString log = s.log();
    QVERIFY2(log.contains(QStringLiteral("Firmware version used : could not be read\n")), qPrintable(log));
    QVERIFY(log.contains((onePoint ? QStringLiteral("Air Temperature-Centigrade : ")
                                   : QStringLiteral("Air Temperature(deg C) : ")) +
                         QStringLiteral("could not be read\nAir Pressure-mm/Hg : could not be read\n")));
    QVERIFY(!log.contains(QStringLiteral("No Weather Station Attached")));
    QCOMPARE(m_services->prompts().messageTexts().count(), onePoint ? 2 : 1); // the advice box first
    QVERIFY(m_services->prompts().messageTexts().last().contains(
        QStringLiteral("The log shows these values as \"could not be read\".")));
}

void TestSightWizards::frontBackHomeButton_data()
{
    QTest::addColumn<bool>("sectionBuilt"); // the result page built one, then "Measure" there
    QTest::addColumn<bool>("refused");
    QTest::newRow("before any measurement") << false << false;
    QTest::newRow("refused by the tracker") << false << true;
    QTest::newRow("after a section was built") << true << false;
}

// "Home" on the measuring page homes with the main window's SMR and waits
// for it; a refusal is the library's message without a wait; once the
// result page has built a section it does nothing until that page is
// entered again.
void TestSightWizards::frontBackHomeButton()
{
    QFETCH(bool, sectionBuilt);
    QFETCH(bool, refused);
    Sight s(false, [](zemsim::Control &c) { c.queueSightResult(kResult); });
    QVERIFY(s.ready);
    FbCheck &w = *s.frontBackWizard;
    s.window.currentSmrIndex = 1;
    if (sectionBuilt) {
        QVERIFY(s.start());
        s.finish();
        QVERIFY(s.waitForPage(2));
        QVERIFY(w.resultPage()->reportBuilt());
        QVERIFY(s.start()); // "Measure" on the result page: back, and measuring
        QCOMPARE(w.currentId(), 1);
    }
    if (refused)
        s.control().failNext("Home", ZS_INJECTED);
    QAbstractButton *home = w.button(QWizard::CustomButton1);
    QCOMPARE(home->text(), QStringLiteral("Home"));
    QVERIFY(home->isVisible());
    const int homes = s.tracker.homeArguments().size();
    const int waits = s.window.waits;
    home->click();
    const QStringList asked = s.tracker.homeArguments().mid(homes);
    if (sectionBuilt) {
        QVERIFY(asked.isEmpty());
        QCOMPARE(s.window.waits, waits);
        s.finish();
        QVERIFY(s.waitForPage(2));
        return;
    }
    QCOMPARE(asked, QStringList{QStringLiteral("1")});
    if (refused) {
        QCOMPARE(s.control().displayedCodes(), std::vector<int>{ZS_INJECTED});
        QCOMPARE(s.window.waits, waits);
        QCOMPARE(s.window.currentTask, 0);
    } else {
        QVERIFY(s.control().displayedCodes().empty());
        QCOMPARE(s.window.waits, waits + 1);
        QCOMPARE(s.window.currentTask, int(TaskHome));
    }
    QVERIFY(w.button(QWizard::CustomButton2)->isVisible());
}

// Two measurements in one run, the first out of spec on both axes, the
// second within: the result page, the count, the report sections and the
// log blocks each carry their own measurement's values; nothing of the
// first stays red.
void TestSightWizards::frontBackSecondMeasurementShowsItsOwn()
{
    const std::array<double, 6> first{{30.0031, 0.0032, 29.9969, -0.0004, 0.0062, 0.0036}};
    const std::array<double, 6> second{{-15.2468, 2.1357, 164.7532, -2.1359, -0.0021, 0.0029}};
    Sight s(false, [&first](zemsim::Control &c) { c.queueSightResult(first); });
    QVERIFY(s.ready);
    FbCheck &w = *s.frontBackWizard;
    const auto number = [](double v) { return QStringLiteral("%1").arg(v, 12, 'f', 4); };
    static const char *const names[6] = {"frontAZ", "frontEL", "backAZ", "backEL", "diffAZ", "diffEL"};
    const auto field = [&](int i) { return w.resultPage()->findChild<QLineEdit *>(QLatin1String(names[i])); };
    const auto seen = [&] {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << field(i)->text();
        return out;
    };
    const auto expected = [&](const std::array<double, 6> &r) {
        QStringList out;
        for (double v : r)
            out << number(v);
        return out;
    };
    const auto base = [&](int i) { return field(i)->palette().color(QPalette::Base); };
    const auto countShown = [&] {
        s.page->tick();
        return s.page->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text();
    };

    QVERIFY(s.start());
    s.finish();
    QVERIFY(s.waitForPage(2));
    QCOMPARE(seen(), expected(first));
    QCOMPARE(base(4), QColor(Qt::red));
    QCOMPARE(base(5), QColor(Qt::red));
    QVERIFY(s.prompt().startsWith(QStringLiteral("The result is out of spec.")));
    QCOMPARE(countShown(), QStringLiteral("1"));

    s.control().queueSightResult(second);
    QVERIFY(s.start());
    s.finish();
    QVERIFY(s.waitForPage(2));
    QCOMPARE(seen(), expected(second));
    QCOMPARE(base(4), QColor(Qt::white));
    QCOMPARE(base(5), QColor(Qt::white));
    QVERIFY(w.resultPage()->azimuthWithin() && w.resultPage()->elevationWithin());
    QVERIFY(s.prompt().startsWith(QStringLiteral("The result is within spec.")));
    QCOMPARE(countShown(), QStringLiteral("2"));

    const QString report = w.sightCheckReport();
    const QString head = QStringLiteral("Tracker System Check : Front-Back Sight Check.");
    const int secondSection = report.indexOf(head, report.indexOf(head) + 1);
    QVERIFY(secondSection > 0);
    const QString one = report.left(secondSection), two = report.mid(secondSection);
    QCOMPARE(one.count(QStringLiteral("<font color = red>")), 2);
    QCOMPARE(two.count(QStringLiteral("<font color = red>")), 0);
    const char *const heads[6] = {"Front Azimuth(deg)",      "Front Elevation(deg)",
                                  "Back Azimuth(deg)",       "Back Elevation(deg)",
                                  "Azimuth Difference(deg)", "Elevation Difference(deg)"};
    for (int i = 0; i < 6; ++i)
        QVERIFY2(two.contains(QStringLiteral("<tr><th>%1</th><td>%2</td></tr>")
                                  .arg(QLatin1String(heads[i]), number(second[std::size_t(i)]))),
                 heads[i]);
    QVERIFY(two.contains(QStringLiteral("The front-back check result is good.")));

    // The log's angle columns, one block each; distances are not judged here.
    const QString log = s.log();
    int at = 0;
    for (const auto *r : {&first, &second}) {
        const QStringList rows{QStringLiteral("Count\t%1\n").arg(r == &first ? 1 : 2),
                               QStringLiteral("FrontSight\t%1\t%2\t").arg(number((*r)[0]), number((*r)[1])),
                               QStringLiteral("BackSight\t%1\t%2\t").arg(number((*r)[2]), number((*r)[3])),
                               QStringLiteral("Difference\t%1\t%2\t").arg(number((*r)[4]), number((*r)[5]))};
        for (const QString &row : rows) {
            const int found = log.indexOf(row, at);
            QVERIFY2(found >= 0, qPrintable(row + QStringLiteral(" in\n") + log));
            at = found + row.size();
        }
    }
}

void TestSightWizards::measureOnlyWhileTracking_data()
{
    QTest::addColumn<bool>("onePoint");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("distanceError");
    QTest::addColumn<bool>("starts");
    for (const bool onePoint : {true, false}) {
        const char *wizard = onePoint ? "one-point" : "front/back";
        QTest::addRow("%s, tracking", wizard) << onePoint << int(ModeTrack) << false << true;
        QTest::addRow("%s, distance error", wizard) << onePoint << int(ModeTrack) << true << false;
        QTest::addRow("%s, Track_Idle", wizard) << onePoint << int(ModeTrackIdle) << false << false;
    }
}

// "Measure" starts the sight check only while the tracker is in Track
// without a distance error; either alone refuses it, with a word on the
// page and nothing asked of the tracker.
void TestSightWizards::measureOnlyWhileTracking()
{
    QFETCH(bool, onePoint);
    QFETCH(int, mode);
    QFETCH(bool, distanceError);
    QFETCH(bool, starts);
    Sight s(onePoint);
    QVERIFY(s.ready);
    REALTIME_INFO rt = record(3000.0f);
    rt.operationMode = mode;
    rt.distanceError = distanceError;
    s.control().holdRealtimeRecord(rt);
    s.page->tick();
    QVERIFY(s.measureOffered());
    const int before = s.tracker.calls("BKSightChecking");
    s.measure()->click();
    QCOMPARE(s.page->measuring(), starts);
    QCOMPARE(s.tracker.calls("BKSightChecking"), before + int(starts));
    if (!starts) {
        QVERIFY(s.page->subTitle().startsWith(QStringLiteral("The tracker is not tracking the SMR")));
        QVERIFY(s.measureOffered());
        QCOMPARE(m_services->prompts().messageTexts().size(), onePoint ? 1 : 0); // the advice box
        return;
    }
    s.control().releaseRecords();
    s.finish();
    QVERIFY(s.waitForPage(2));
}

QTEST_MAIN(TestSightWizards)
#include "tst_sightwizards.moc"
