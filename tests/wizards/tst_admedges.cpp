// The two ADM wizards at their edges against the simulated tracker on the
// rail: the stable-point trigger's 80 good ticks and the time it holds its
// picture, the calibration's intensity warnings at 0.15 V and 0.3 V, each
// condition of the SMR being back in the birdbath alone, the live readouts
// in both length units, and a second run of each wizard, which the main
// window keeps and shows again.
#include "common/progresswait.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "core/memfile.h"
#include "core/textwidget.h"
#include "platform/manualclock.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/railrun.h"
#include "tests/common/trackingrecord.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfresult.h"
#include "wizards/distance/admvrfstablept.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcintropage.h"
#include "wizards/distance/alcprocpage.h"
#include "wizards/distance/alcprocstablept.h"
#include "wizards/distance/alcresultpage.h"
#include "wizards/distance/alcwizard.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

using zemsim::Placement;

namespace {

// An ADM wizard on the rail, its tracker without ADM errors; the SMR starts
// in the 1.5" nest.
template <typename Wizard> class Run : public RailRun<Wizard> {
public:
    Run() : RailRun<Wizard>(0.0, 0.0, "adm.log")
    {
        this->main.waitForHomes = true;
        g_captureData.admCalibration.pointCount = 5;
        this->build();
    }

    // Opened and past the intro page by the way of picking chosen there.
    void start(const char *option, int points = 3)
    {
        this->open();
        if (auto *count = this->wizard->introPage->template findChild<QSpinBox *>("measurePt"))
            count->setValue(points);
        this->wizard->introPage->template findChild<QRadioButton *>(option)->setChecked(true);
        this->wizard->next();
    }
    int calls(const std::string &name, uint64_t since)
    {
        int n = 0;
        for (const auto &e : this->sim().journal())
            n += e.seq > since && (e.name == name || e.name == "CZEMDevice::" + name);
        return n;
    }
    uint64_t mark()
    {
        const auto journal = this->sim().journal();
        return journal.empty() ? 0 : journal.back().seq;
    }
    // The page's own ticks, one at a time: its timer is set far off, and
    // the test sends each tick the timer would have sent.
    void takeOverTicks(AdmPickPage *page)
    {
        page->timer.start(1 << 30, page);
        m_page = page;
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            QTimerEvent event(m_page->timerId());
            QCoreApplication::sendEvent(m_page, &event);
        }
    }
    // A point picked by hand on the manual page; true once it is in.
    bool pick()
    {
        auto *page = this->wizard->manualPage;
        const int before = page->lastCollected;
        this->wizard->button(QWizard::CustomButton2)->click();
        return progress::waitFor([&] { return page->lastCollected == before + 1; }, 10000);
    }

private:
    AdmPickPage *m_page = nullptr;
};

using VrfRun = Run<AdmVrfWzd>;
using AlcRun = Run<ALCWizard>;

// A point as the ADM capture gives it: IFM, ADM (mm) and ADM intensity (V).
struct Point {
    float ifm, adm, intensity;
};

void queue(zemsim::Control c, const std::vector<Point> &points)
{
    for (const Point &p : points)
        c.queueSamples(1, {double(p.ifm), double(p.adm), double(p.intensity)});
}

// The least-squares line through (ADM, ADM - IFM), slope A and intercept
// B, in extended precision: what the floats the tracker captured give.
std::array<double, 2> fitOf(const std::vector<Point> &points)
{
    long double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (const Point &p : points) {
        const long double x = p.adm, y = (long double)p.adm - p.ifm;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
    }
    const long double n = points.size();
    const long double d = n * sxx - sx * sx;
    return {{double((n * sxy - sx * sy) / d), double((sxx * sy - sxy * sx) / d)}};
}

// Within the seven digits a coefficient is shown with.
bool near(double shown, double expected)
{
    return std::fabs(shown - expected) <= 2e-6 * std::fabs(expected);
}

// The tracker's record of the SMR locked in the birdbath, its ADM return as given.
REALTIME_INFO inBirdbath(float admIntensity = 1.5f)
{
    REALTIME_INFO r = trackingRecord();
    r.distance = r.admDistance = 158.762f;
    r.admIntensity = admIntensity;
    return r;
}

float shown(float mm, bool inch)
{
    return inch ? float(double(mm) / 25.4) : mm;
}

} // namespace

class TestAdmEdges : public QObject {
    Q_OBJECT

private:
    template <typename R>
    void triggerAtTheEdge(R &run, AdmPickPage *page, int goodTicks, int hold, const QString &takePoint,
                          const QString &nextPosition)
    {
        run.start("stablePt");
        QVERIFY(page->isVisible());
        zemsim::Control sim = run.sim();
        run.takeOverTicks(page);
        sim.advance(1.0); // the home of the showing is over
        QCOMPARE(sim.currentTask(), 0);
        const uint64_t mark = run.mark();
        const auto triggers = [&] { return run.calls("TrackerCommandTrigger", mark); };

        // At rest the 40 samples of the stability window fill; then the
        // move, and 39 more ticks until the window holds the new place alone.
        const int atRest = goodTicks - 40;
        run.tick(atRest);
        QCOMPARE(page->trigger().okCount(), atRest);
        QVERIFY(!page->trigger().armed());
        sim.applyPlacement(Placement::at({5000.0, 0, 0}));
        run.tick();
        QVERIFY(page->trigger().armed());
        run.tick(38);
        QCOMPARE(triggers(), 0);
        run.tick();
        QCOMPARE(page->trigger().okCount(), goodTicks);
        QCOMPARE(triggers(), hold > 0 ? 1 : 0);
        if (hold == 0) {
            // Resting on takes no point either.
            run.tick(100);
            QCOMPARE(triggers(), 0);
            return;
        }
        QCOMPARE(page->watermark, takePoint);
        int held = 1;
        for (; held < 100; ++held) {
            run.tick();
            if (page->watermark != takePoint)
                break;
        }
        QCOMPARE(held, hold);
        QCOMPARE(page->watermark, nextPosition);
        QCOMPARE(page->lastCollected, 1);
        QCOMPARE(triggers(), 1);
    }

    // A stable-point page shown again, after Back, waits for a new move and
    // counts its good ticks afresh.
    template <typename R> void stablePageAgain(R &run, AdmPickPage *page)
    {
        run.start("stablePt");
        run.takeOverTicks(page);
        run.sim().advance(1.0);
        run.tick(50);
        run.sim().applyPlacement(Placement::at({5000.0, 0, 0}));
        run.tick();
        QVERIFY(page->trigger().armed());
        QCOMPARE(page->trigger().okCount(), 51);
        run.wizard->back();
        QCOMPARE(run.wizard->currentId(), int(AdmWizard::IntroId));
        QVERIFY(!page->timerRunning());
        run.wizard->next();
        QCOMPARE(run.wizard->currentId(), int(AdmWizard::StableId));
        QVERIFY(!page->trigger().armed());
        QCOMPARE(page->trigger().okCount(), 0);
        QVERIFY(!page->trigger().triggerPending());
        QCOMPARE(page->lastCollected, 0);
        QCOMPARE(page->title(), QString("Measured Points 0"));
        run.wizard->reject();
    }

    template <typename R>
    void intensityPicture(R &run, AdmPickPage *page, const QString &option, float intensity,
                          const QString &picture)
    {
        run.start(qPrintable(option));
        QVERIFY(page->isVisible());
        run.takeOverTicks(page);
        run.sim().advance(1.0);
        // The pages picked by hand come from the other side of 0.15 V.
        REALTIME_INFO record = inBirdbath(intensity < 0.15f ? 0.15f : std::nextafter(0.15f, 0.f));
        if (option == "manualPick") {
            run.sim().holdRealtimeRecord(record);
            run.tick();
            QVERIFY(page->watermark != picture);
        }
        record.admIntensity = intensity;
        run.sim().holdRealtimeRecord(record);
        run.tick();
        QCOMPARE(page->watermark, picture);
        run.sim().releaseRecords();
        run.wizard->reject();
    }

    template <typename R> void homesOnLoss(R &run, AdmPickPage *page, int homes, int pathErrorHomes)
    {
        run.start("manualPick");
        run.takeOverTicks(page);
        zemsim::Control sim = run.sim();
        sim.advance(1.0);
        const auto lostTicks = [&](const REALTIME_INFO &record, int ticks) {
            sim.holdRealtimeRecord(record);
            const uint64_t mark = run.mark();
            // Each home ends before the next tick.
            for (int i = 0; i < ticks; ++i) {
                run.tick();
                sim.advance(1.0);
            }
            return run.calls("Home", mark);
        };
        REALTIME_INFO record = inBirdbath();
        record.operationMode = 0;
        QCOMPARE(lostTicks(record, 3), homes);
        record = inBirdbath();
        record.pathError = true;
        QCOMPARE(lostTicks(record, 2), pathErrorHomes);
        sim.releaseRecords();
        run.wizard->reject();
    }

    template <typename R>
    void readoutsOf(R &run, bool inch, const char *ifm, const char *adm, const char *ifmGroup,
                    const char *admGroup, const QString &collected)
    {
        if (inch)
            run.main.useInch();
        queue(run.sim(), {{2000.0f, 2000.05f, 1.8f}});
        run.start("manualPick", 3);
        AdmPickPage *page = run.wizard->manualPage;
        QVERIFY(page->isVisible());
        run.sim().applyPlacement(Placement::at({6543.21, 0, 0}));
        // The tracker's own reading, the same at every call while the SMR rests.
        REALTIME_INFO rt;
        int status = -1;
        const auto reading = [&](float mm) { return QStringLiteral("%1").arg(shown(mm, inch), 15, 'f', 3); };
        const auto settled = [&] {
            rt.clear();
            CDevController(&run.tracker.device).GetRTData(rt, status);
            return status == 0 && rt.distance > 6000 &&
                   page->findChild<TextWidget *>(ifm)->text == reading(rt.distance);
        };
        QVERIFY(progress::waitFor(settled, 10000));
        const QString unit = inch ? "inch" : "mm";
        QCOMPARE(page->findChild<TextWidget *>(adm)->text, reading(rt.admDistance));
        QCOMPARE(page->findChild<QGroupBox *>(ifmGroup)->title(), QStringLiteral("IFM(%1)").arg(unit));
        QCOMPARE(page->findChild<QGroupBox *>(admGroup)->title(), QStringLiteral("ADM(%1)").arg(unit));
        trkDialog &view = run.wizard->textDialog;
        QCOMPARE(view.bottomText->text, reading(rt.distance));
        QCOMPARE(view.topText->text, collected.arg(0));

        run.wizard->button(QWizard::CustomButton2)->click();
        QTRY_COMPARE(page->lastCollected, 1);
        QTRY_COMPARE(view.topText->text, collected.arg(1));
        run.wizard->reject();
    }

private slots:
    // A point is taken on the first steady tick after a move only once more
    // than 80 good ticks have passed since the page was shown; the picture
    // of the point taken then holds for 40 ticks (verification) or 20
    // (calibration) before the next-position picture.
    void stablePointTrigger_data()
    {
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<int>("goodTicks"); // at the first steady tick after the move
        QTest::addColumn<int>("hold");      // ticks of the take-point picture
        QTest::newRow("verification, 80 ticks") << false << 80 << 0;
        QTest::newRow("verification, 81 ticks") << false << 81 << 40;
        QTest::newRow("calibration, 80 ticks") << true << 80 << 0;
        QTest::newRow("calibration, 81 ticks") << true << 81 << 20;
    }
    void stablePointTrigger()
    {
        QFETCH(bool, calibration);
        QFETCH(int, goodTicks);
        QFETCH(int, hold);
        if (calibration) {
            AlcRun run;
            triggerAtTheEdge(run, run.wizard->stablePage, goodTicks, hold, ":/rsc/image/ADMTakePoint.PNG",
                             ":/rsc/image/ADMNextPos.PNG");
        } else {
            VrfRun run;
            triggerAtTheEdge(run, run.wizard->stablePage, goodTicks, hold, ":/rsc/image/TakePoint.PNG",
                             ":/rsc/image/NextPos.PNG");
        }
    }

    void stablePageShownAgain_data()
    {
        QTest::addColumn<bool>("calibration");
        QTest::newRow("verification") << false;
        QTest::newRow("calibration") << true;
    }
    void stablePageShownAgain()
    {
        QFETCH(bool, calibration);
        if (calibration) {
            AlcRun run;
            stablePageAgain(run, run.wizard->stablePage);
        } else {
            VrfRun run;
            stablePageAgain(run, run.wizard->stablePage);
        }
    }

    // Each pick page shows its intensity warning for a return below 0.15 V;
    // at exactly 0.15 V the pages picked by hand go back to their plain
    // picture, and the stable-point pages show the next-position picture
    // only above 0.15 V.
    void pickPageIntensityWarning_data()
    {
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<QString>("option");
        QTest::addColumn<float>("intensity");
        QTest::addColumn<QString>("picture");
        const float below = std::nextafter(0.15f, 0.f), above = std::nextafter(0.15f, 1.f);
        const QString vrfPlain = ":/rsc/image/watermark2.PNG";
        const QString vrfLow = ":/rsc/image/ADMVerify_Intensity_Warning.PNG";
        const QString alcPlain = ":/rsc/image/watermark1.png";
        QTest::newRow("verification, by hand, 0.15 V") << false << "manualPick" << 0.15f << vrfPlain;
        QTest::newRow("verification, by hand, below") << false << "manualPick" << below << vrfLow;
        QTest::newRow("verification, stable, above")
            << false << "stablePt" << above << ":/rsc/image/NextPos.PNG";
        QTest::newRow("verification, stable, 0.15 V") << false << "stablePt" << 0.15f << vrfPlain;
        QTest::newRow("verification, stable, below") << false << "stablePt" << below << vrfLow;
        QTest::newRow("calibration, by hand, 0.15 V") << true << "manualPick" << 0.15f << alcPlain;
        QTest::newRow("calibration, by hand, below")
            << true << "manualPick" << below << ":/rsc/image/Intensity_Warning.PNG";
        QTest::newRow("calibration, stable, above")
            << true << "stablePt" << above << ":/rsc/image/ADMNextPos.PNG";
        QTest::newRow("calibration, stable, 0.15 V") << true << "stablePt" << 0.15f << alcPlain;
        QTest::newRow("calibration, stable, below")
            << true << "stablePt" << below << ":/rsc/image/ADMLin_Intensity_Warning.PNG";
    }
    void pickPageIntensityWarning()
    {
        QFETCH(bool, calibration);
        QFETCH(QString, option);
        QFETCH(float, intensity);
        QFETCH(QString, picture);
        const bool stable = option == "stablePt";
        if (calibration) {
            AlcRun run;
            intensityPicture(
                run, stable ? static_cast<AdmPickPage *>(run.wizard->stablePage) : run.wizard->manualPage,
                option, intensity, picture);
        } else {
            VrfRun run;
            intensityPicture(
                run, stable ? static_cast<AdmPickPage *>(run.wizard->stablePage) : run.wizard->manualPage,
                option, intensity, picture);
        }
    }

    // With the beam lost the verification homes the tracker on the first
    // lost tick only; a path error while tracking ends the loss, so the tick
    // after it may home again. The calibration homes at every tick on which
    // no home runs.
    void homesWhileTheBeamIsLost_data()
    {
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<int>("homes");          // for three ticks not tracking
        QTest::addColumn<int>("pathErrorHomes"); // for two ticks of a path error while tracking
        QTest::newRow("verification") << false << 1 << 1;
        QTest::newRow("calibration") << true << 3 << 2;
    }
    void homesWhileTheBeamIsLost()
    {
        QFETCH(bool, calibration);
        QFETCH(int, homes);
        QFETCH(int, pathErrorHomes);
        if (calibration) {
            AlcRun run;
            homesOnLoss(run, run.wizard->manualPage, homes, pathErrorHomes);
        } else {
            VrfRun run;
            homesOnLoss(run, run.wizard->manualPage, homes, pathErrorHomes);
        }
    }

    // The calibration warns of a point taken by hand below 0.15 V and of a
    // return below 0.3 V back in the birdbath after the last point; exactly
    // those values warn of nothing.
    void calibrationIntensityWarnings_data()
    {
        QTest::addColumn<float>("pointIntensity");
        QTest::addColumn<float>("birdbathIntensity");
        QTest::addColumn<bool>("lowPoint");
        QTest::addColumn<bool>("lowBirdbath");
        const float below015 = std::nextafter(0.15f, 0.f), below03 = std::nextafter(0.3f, 0.f);
        QTest::newRow("0.15 V and 0.3 V") << 0.15f << 0.3f << false << false;
        QTest::newRow("point below 0.15 V") << below015 << 0.3f << true << false;
        QTest::newRow("birdbath below 0.3 V") << 0.15f << below03 << false << true;
        QTest::newRow("both") << below015 << below03 << true << true;
    }
    void calibrationIntensityWarnings()
    {
        QFETCH(float, pointIntensity);
        QFETCH(float, birdbathIntensity);
        QFETCH(bool, lowPoint);
        QFETCH(bool, lowBirdbath);
        AlcRun run;
        queue(run.sim(),
              {{2000.0f, 2000.05f, 1.8f}, {8000.0f, 8000.1f, pointIntensity}, {14000.0f, 14000.2f, 1.2f}});
        run.start("manualPick", 3);
        QVERIFY(run.pick());
        QVERIFY(run.pick());
        // The return the tracker reads as it is sent home after the last point.
        run.sim().holdRealtimeRecord(inBirdbath(birdbathIntensity));
        run.wizard->button(QWizard::CustomButton2)->click();
        QTRY_COMPARE(run.wizard->currentId(), int(ALCWizard::ResultId));
        QCOMPARE(run.wizard->introPage->lowIntensityDuringCalibration, lowPoint);
        QCOMPARE(run.wizard->introPage->lowIntensityAtBirdbath, lowBirdbath);
        QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
        QVERIFY(run.wizard->resultPage->hasValidFit());
        const QString text = run.wizard->resultPage->findChild<QTextEdit *>("textEdit")->toPlainText();
        QCOMPARE(text.contains("WARNING: ADM Calibration was done at low ADM Intensity."), lowPoint);
        QCOMPARE(text.contains("WARNING: Low ADM Intensity at Birbbath was recorded."), lowBirdbath);
        QCOMPARE(run.wizard->resultPage->watermark,
                 QString(lowPoint ? ":/rsc/image/Intensity_Warning.PNG" : ":/rsc/image/watermark1.png"));
        run.sim().releaseRecords();
        run.wizard->reject();
    }

    // The result page fits only once the SMR is back in the birdbath: no
    // distance error, tracking, no path error and a true IFM. Each of them
    // missing alone keeps it waiting and homing.
    void resultWaitsForTheBirdbath_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("nothing") << "";
        QTest::newRow("distance error") << "distanceError";
        QTest::newRow("not tracking") << "operationMode";
        QTest::newRow("path error") << "pathError";
        QTest::newRow("IFM not true") << "trueIfm";
    }
    void resultWaitsForTheBirdbath()
    {
        QFETCH(QString, missing);
        AlcRun run;
        queue(run.sim(), {{2000.0f, 2000.05f, 1.8f}, {8000.0f, 8000.1f, 1.5f}, {14000.0f, 14000.2f, 1.2f}});
        run.start("manualPick", 3);
        QVERIFY(run.pick());
        QVERIFY(run.pick());
        REALTIME_INFO record = inBirdbath();
        if (missing == "distanceError")
            record.distanceError = true;
        else if (missing == "operationMode")
            record.operationMode = 0;
        else if (missing == "pathError")
            record.pathError = true;
        else if (missing == "trueIfm")
            record.trueIfm = false;
        run.sim().holdRealtimeRecord(record);
        run.wizard->button(QWizard::CustomButton2)->click();
        QTRY_COMPARE(run.wizard->currentId(), int(ALCWizard::ResultId));
        ALCResultPage *result = run.wizard->resultPage;
        if (missing.isEmpty()) {
            QTRY_VERIFY(!result->timerRunning());
            QVERIFY(result->hasValidFit());
        } else {
            // Several ticks read the record; each asks for a home again.
            const uint64_t mark = run.mark();
            QVERIFY(progress::waitFor(
                [&] { return run.calls("getRTData", mark) >= 3 || !result->timerRunning(); }, 10000));
            QVERIFY(result->timerRunning());
            QVERIFY(!result->hasValidFit());
            QVERIFY(run.calls("Home", mark) >= 1);
            QCOMPARE(run.main.waitTexts.last(), QString("Bring back the SMR to Birdbath"));
            run.sim().holdRealtimeRecord(inBirdbath());
            QTRY_VERIFY(!result->timerRunning());
            QVERIFY(result->hasValidFit());
        }
        run.sim().releaseRecords();
        run.wizard->reject();
    }

    // The live readouts and the distance window show the tracker's own
    // reading in the unit chosen on the Units page, and the count of points.
    void liveReadouts_data()
    {
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<bool>("inch");
        QTest::newRow("verification, mm") << false << false;
        QTest::newRow("verification, inch") << false << true;
        QTest::newRow("calibration, mm") << true << false;
        QTest::newRow("calibration, inch") << true << true;
    }
    void liveReadouts()
    {
        QFETCH(bool, calibration);
        QFETCH(bool, inch);
        if (calibration) {
            AlcRun run;
            readoutsOf(run, inch, "ifmReading", "admReading", "ifmLabel", "admLabel", "%1 Point out of 3");
        } else {
            VrfRun run;
            readoutsOf(run, inch, "ifmVal", "admVal", "lblIFM", "lblADM", "Collected Points: %1");
        }
    }

    // The verification run again in the same wizard: each run starts with an
    // empty table, no point taken and an empty report, and says how it
    // ended: all 5000 points with a point picked, some, none.
    void verificationRunsAgain()
    {
        VrfRun run;
        AdmVrfWzd *wz = run.wizard.get();
        const auto message = [&] {
            return wz->resultPage->findChild<QTextEdit *>("resultMsg")->toPlainText();
        };
        auto *table = wz->manualPage->findChild<QTableWidget *>("table");

        // First run: one point picked, the rest of the 5000 triggered.
        run.start("manualPick");
        QVERIFY(run.pick());
        for (int i = 1; i < 5000; ++i)
            QCOMPARE(run.tracker.device.TrackerCommandTrigger(), 0);
        QVERIFY(progress::waitWhileProgressing(
            [&] { return wz->currentId() == int(AdmVrfWzd::ResultId); },
            [&] { return std::make_pair(wz->manualPage->lastCollected, wz->currentId()); }));
        QCOMPARE(message(), QString("ADM Verification Procedure completed."));
        int before = run.main.report.text.size();
        wz->button(QWizard::FinishButton)->click();
        QCOMPARE(run.main.report.text.mid(before).count("<tr><td>"), 5000);

        // Second run: two points.
        const std::vector<Point> points{{3000.0f, 3000.005f, 1.4f}, {12000.0f, 12000.5f, 1.1f}};
        queue(run.sim(), points);
        run.start("manualPick");
        QCOMPARE(wz->currentId(), int(AdmVrfWzd::ManualId));
        QVERIFY(wz->report.isEmpty());
        QVERIFY(!wz->introPage->pointTaken && !wz->introPage->allPointsTaken);
        QCOMPARE(wz->manualPage->title(), QString("Picked Points 0"));
        QVERIFY(!table->item(0, 0));
        QVERIFY(run.pick());
        QVERIFY(run.pick());
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("%1").arg(points[0].ifm, 15, 'f', 5));
        QVERIFY(!table->item(2, 0));
        QCOMPARE(table->item(1, 3)->foreground().color(), QColor(Qt::red));
        wz->next();
        QCOMPARE(wz->pointsCollected, 2);
        QCOMPARE(
            message(),
            QString(
                "ADM Verification Procedure is stopped. Total of 2 points are collected in the process."));
        before = run.main.report.text.size();
        wz->button(QWizard::FinishButton)->click();
        const QString second = run.main.report.text.mid(before);
        QCOMPARE(second.count("<tr><td>"), 2);
        QCOMPARE(second.count("Tracker System Check : ADM Verification"), 1);

        // Third run: left without a point.
        run.start("manualPick");
        QVERIFY(!table->item(0, 0));
        wz->next();
        QCOMPARE(wz->pointsCollected, 0);
        QCOMPARE(message(), QString("ADM Verification Procedure Canceled."));
        QCOMPARE(wz->report.count("<tr><td>"), 0);
        wz->reject();
    }

    // The calibration run again in the same wizard: the warnings, the table,
    // the terms and the result of the first run are gone; the second run's
    // own points give its line.
    void calibrationRunsAgain()
    {
        AlcRun run;
        ALCWizard *wz = run.wizard.get();
        auto *table = wz->manualPage->findChild<QTableWidget *>("table");
        const auto text = [&] { return wz->resultPage->findChild<QTextEdit *>("textEdit")->toPlainText(); };

        // First run: a weak point and a weak return at the birdbath.
        const std::vector<Point> first{
            {2000.0f, 2000.05f, 1.8f}, {8000.0f, 8000.1f, 0.1f}, {14000.0f, 14000.2f, 1.2f}};
        queue(run.sim(), first);
        run.start("manualPick", 3);
        QVERIFY(run.pick());
        QVERIFY(run.pick());
        run.sim().holdRealtimeRecord(inBirdbath(0.2f));
        run.wizard->button(QWizard::CustomButton2)->click();
        QTRY_COMPARE(wz->currentId(), int(ALCWizard::ResultId));
        QTRY_VERIFY(wz->resultPage->hasValidFit());
        QVERIFY(text().contains("WARNING: ADM Calibration was done at low ADM Intensity."));
        QVERIFY(text().contains("WARNING: Low ADM Intensity at Birbbath was recorded."));
        run.sim().releaseRecords();
        wz->button(QWizard::FinishButton)->click();
        QTRY_VERIFY(wz->isHidden());
        QCOMPARE(run.sim().uploadCount(), 1);

        // Second run: four good points.
        const std::vector<Point> second{{2500.0f, 2500.02f, 1.7f},
                                        {7000.0f, 7000.03f, 1.5f},
                                        {11000.0f, 11000.06f, 1.3f},
                                        {16000.0f, 16000.07f, 1.0f}};
        queue(run.sim(), second);
        run.start("manualPick", 4);
        QCOMPARE(wz->currentId(), int(ALCWizard::ManualId));
        QVERIFY(!wz->introPage->lowIntensityDuringCalibration && !wz->introPage->lowIntensityAtBirdbath);
        QCOMPARE(table->rowCount(), 4);
        QVERIFY(!table->item(0, 0));
        QCOMPARE(wz->manualPage->title(), QString("Picked Points 0"));
        for (int k = 0; k < 4; ++k)
            QVERIFY(run.pick() || k == 3);
        QTRY_COMPARE(wz->currentId(), int(ALCWizard::ResultId));
        QTRY_VERIFY(wz->resultPage->hasValidFit());
        QVERIFY(!text().contains("WARNING"));
        QCOMPARE(wz->resultPage->watermark, QString(":/rsc/image/watermark1.png"));
        for (int k = 0; k < 4; ++k)
            QCOMPARE(table->item(k, 1)->text(),
                     QStringLiteral("%1").arg(second[std::size_t(k)].adm, 15, 'f', 3));
        const std::array<double, 2> line = fitOf(second);
        ALCResultPage *result = wz->resultPage;
        const double a = result->findChild<TextWidget *>("coefA")->text.toDouble();
        const double b = result->findChild<TextWidget *>("coefB")->text.toDouble();
        QVERIFY2(near(a, line[0]), qPrintable(QString("A %1, expected %2").arg(a).arg(line[0])));
        QVERIFY2(near(b, line[1]), qPrintable(QString("B %1, expected %2").arg(b).arg(line[1])));
        const int before = run.main.report.text.size();
        wz->button(QWizard::FinishButton)->click();
        QTRY_VERIFY(wz->isHidden());
        // The second run's line is what the tracker keeps and the report holds.
        QCOMPARE(run.sim().uploadCount(), 2);
        QCOMPARE(run.sim().storedPrm().adm[0], float(result->coefficientB));
        QCOMPARE(run.sim().storedPrm().adm[1], float(result->coefficientA));
        const QString report = run.main.report.text.mid(before);
        QCOMPARE(report.count("<b>Operation : ADM Calibration</b>"), 1);
        QVERIFY(report.contains(QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                                    .arg(result->coefficientA, 12, 'f', 6)
                                    .arg(result->coefficientB, 12, 'f', 6)));
    }
};

QTEST_MAIN(TestAdmEdges)
#include "tst_admedges.moc"
