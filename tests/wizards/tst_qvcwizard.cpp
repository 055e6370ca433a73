// The full QVC wizard over its stand-in main window and a deterministic
// simulated tracker in the QVC set-up: the frame, the way back that aborts,
// the position pages' gate, pictures and pick, page D's wait for the QVC
// task, and the result page's update with its failures.
#include "common/progresswait.h"
#include "core/memfile.h"
#include "platform/manualclock.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/testmainwindow.h"
#include "wizards/volumetric/qvcintro.h"
#include "wizards/volumetric/qvcposa.h"
#include "wizards/volumetric/qvcposb.h"
#include "wizards/volumetric/qvcposc.h"
#include "wizards/volumetric/qvcposd.h"
#include "wizards/volumetric/qvcresult.h"
#include "wizards/volumetric/qvcwizard.h"

#include <QAbstractButton>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using zemsim::Placement;

namespace {

// Targets for positions A to D, indexed page id minus one; page ids run 0 to 5 with the
// introduction at 0.
const char *const kTargets[4] = {"qvcA", "qvcB", "qvcC", "qvcD"};
// Upper bound in milliseconds for every poll in this file, passed to waitFor and the QTRY macros.
constexpr int kWaitMs = 10000;

// The tracker in the QVC set-up, homed on the SMR in nest 0, its QVC
// session opened as the main window does; the wizard over it, shown.
class Qvc {
public:
    // The lambda copies configure and calls it only if it is set, because calling an empty
    // std::function throws std::bad_function_call.
    explicit Qvc(const TestTracker::Configure &configure = {})
        : tracker([configure](zemsim::Control &c) {
              if (configure)
                  configure(c);
          }),
          window(tracker)
    {
        // The station is placed before the SMR goes into nest 0; the tracker then homes on that
        // nest.
        zemsim::Control c = tracker.control();
        c.applyPlacement(Placement::station("qvc"));
        c.applyPlacement(Placement::inNest(0));
        // homed is true only when homing succeeds and startQVC returns 0; if homing fails,
        // startQVC is never called. Every test that depends on it checks homed first, and the
        // wizard is built and shown either way.
        homed = tracker.home(0) && CDevController(&tracker.device).startQVC(2) == 0;
        wizard = std::make_unique<QvcWizard>(&window);
        wizard->show();
    }

    zemsim::Control control() { return tracker.control(); }
    QAbstractButton *button(QWizard::WizardButton which) { return wizard->button(which); }
    // Both checks are needed: the option makes the wizard lay out custom button 1, but a page may
    // keep that button hidden.
    bool pickOffered()
    {
        return wizard->testOption(QWizard::HaveCustomButton1) && button(QWizard::CustomButton1)->isVisible();
    }
    // Null while the current page is not a QvcPosPage, such as the introduction or the result
    // page.
    QvcPosPage *positionPage() { return qobject_cast<QvcPosPage *>(wizard->currentPage()); }

    bool waitForPage(int id)
    {
        // Polls until the wizard shows page id, or returns false after kWaitMs.
        return progress::waitFor([&] { return wizard->currentId() == id; }, kWaitMs);
    }
    // From the introduction to page id by picks at each position.
    bool reach(int id)
    {
        // Clicks Next from the introduction, then picks at each earlier position and waits for the
        // page after it. For example, reach(PosDId) picks at qvcA, qvcB and qvcC and stops on page
        // D without picking there. The first failure returns false.
        button(QWizard::NextButton)->click();
        for (int page = QvcWizard::PosAId; page < id; ++page)
            if (!pickAt(kTargets[page - 1]) || !waitForPage(page + 1))
                return false;
        // Also covers reach(PosAId), where the loop runs no picks.
        return wizard->currentId() == id;
    }
    // The SMR carried to the target, Pick pressed once it is offered.
    bool pickAt(const char *target)
    {
        // Moving the SMR comes first, because Pick is offered only once the page judges the new
        // position good. Returns false without clicking if Pick never appears, and does not wait
        // for the point to be taken.
        control().applyPlacement(Placement::atTarget(target));
        if (!progress::waitFor([&] { return pickOffered(); }, kWaitMs))
            return false;
        button(QWizard::CustomButton1)->click();
        return true;
    }

    // Declared before window because the window's constructor takes the tracker, and members are
    // built in declaration order.
    TestTracker tracker;
    TestMainWindow window;
    bool homed = false;
    // Declared last so it is destroyed first, before window, its parent, would delete it as a
    // child.
    std::unique_ptr<QvcWizard> wizard;
};

// The readouts' colour is checked through their HTML, for example "color:#ff0000" for a value out
// of its limit.
QString html(QGraphicsTextItem *item)
{
    return item->toHtml();
}

} // namespace

class TestQvcWizard : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets its own services, so recorded sounds and prompts start empty, which the
        // counts checked below rely on.
        m_services = std::make_unique<TestServices>();
        m_services->clock().setScale(10);
    }
    // Runs after the test's Qvc objects have left scope, so the wizards are gone before their
    // services.
    void cleanup() { m_services.reset(); }

private:
    std::unique_ptr<TestServices> m_services;

private slots:
    void frameAndPages()
    {
        Qvc q;
        QVERIFY(q.homed);
        QvcWizard &w = *q.wizard;
        QCOMPARE(w.windowTitle(), QStringLiteral("Full QVC Wizard"));
        QCOMPARE(w.wizardStyle(), QWizard::ModernStyle);
        // Six pages with ids 0 to 5: introduction, positions A to D, then the result.
        QCOMPARE(w.pageIds(), (QList<int>{0, 1, 2, 3, 4, 5}));
        // Back is relabelled Abort and hidden on the first and last pages, so it appears only on
        // the position pages.
        QCOMPARE(w.buttonText(QWizard::BackButton), QStringLiteral("Abort"));
        QCOMPARE(w.buttonText(QWizard::CustomButton1), QStringLiteral("Pick"));
        QVERIFY(w.testOption(QWizard::NoBackButtonOnStartPage) &&
                w.testOption(QWizard::NoBackButtonOnLastPage));
        QVERIFY(!w.testOption(QWizard::NoCancelButton));
        const QRect screen = q.window.screen()->geometry();
        // The wizard sits at a quarter of the screen's width and height; for example, on a 1600 x
        // 1200 screen that is (400, 300).
        QCOMPARE(w.pos(), QPoint(screen.width() / 4, screen.height() / 4));

        const char *titles[6] = {"Full QVC Introduction", "Full QVC : Point A", "Full QVC : Point B",
                                 "Full QVC : Point C",    "Full QVC : Point D", "Full QVC Result"};
        const char *watermarks[6] = {"Full_QVC_Start.png", "QVC_ILLUSTR1.PNG", "QVC_ILLUSTR2.PNG",
                                     "QVC_ILLUSTR3.PNG",   "QVC_ILLUSTR4.PNG", "QVC_Data_Collect_Finish.png"};
        for (int id = 0; id < 6; ++id) {
            QWizardPage *page = w.page(id);
            QCOMPARE(page->title(), QLatin1String(titles[id]));
            const QImage expected(QStringLiteral(":/rsc/image/") + QLatin1String(watermarks[id]));
            // Checked first so that a missing resource fails with its name, rather than by
            // comparing two null images.
            QVERIFY2(!expected.isNull(), watermarks[id]);
            // Both sides go through QPixmap and back to QImage, so the format conversion is the
            // same on each.
            QCOMPARE(page->pixmap(QWizard::WatermarkPixmap).toImage(),
                     QPixmap::fromImage(expected).toImage());
            QVERIFY(!page->pixmap(QWizard::BannerPixmap).isNull());
        }
        // Every guidance picture a position page may show is there.
        for (QvcPosPage::Position p : {QvcPosPage::A, QvcPosPage::B, QvcPosPage::C, QvcPosPage::D}) {
            // Covers all five pictures of each of the four positions, whether or not a run would
            // show them.
            const PositionGate::Pictures &pictures = QvcPosPage::setup(p).pictures;
            for (const char *name :
                 {pictures.good, pictures.moveDown, pictures.moveUp, pictures.inBand, pictures.picking})
                QVERIFY2(!QImage(QLatin1String(name)).isNull(), name);
        }
    }

    void goingBackAbortsAndRejects_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Abort on page A") << int(QvcWizard::PosAId);
        QTest::newRow("Abort on page C") << int(QvcWizard::PosCId);
        QTest::newRow("Cancel on the introduction") << int(QvcWizard::IntroId);
    }
    // Cancel on the introduction, or Abort (the Back button) on a position page, must reject the
    // wizard and close the QVC session.
    void goingBackAbortsAndRejects()
    {
        QFETCH(int, page);
        Qvc q;
        QVERIFY(q.homed);
        // The introduction hides Back, so Cancel is its only way out.
        if (page == QvcWizard::IntroId) {
            q.button(QWizard::CancelButton)->click();
        } else {
            QVERIFY(q.reach(page));
            QVERIFY(q.button(QWizard::BackButton)->isVisible());
            // On position pages Cancel is hidden, which leaves Abort as the only way back.
            QVERIFY(!q.button(QWizard::CancelButton)->isVisible());
            q.tracker.control().clearJournal();
            q.button(QWizard::BackButton)->click();
        }
        QVERIFY(!q.wizard->isVisible());
        QCOMPARE(q.wizard->result(), int(QDialog::Rejected));
        // The rule's abort and the rejection's (none for Cancel on the introduction).
        QCOMPARE(q.tracker.calls("AbortTask"), page == QvcWizard::IntroId ? 1 : 2);
        // Zero means the QVC session is closed, whichever way the wizard was left.
        QCOMPARE(q.control().switches().qvcSession, 0);
        // Only the connection sound is played; aborting adds none.
        QCOMPARE(m_services->sound().procedureFiles(), QStringList{QStringLiteral("ZEM_Sound/Connected.wav")});
    }

    void positionLimitsAtTheirEdges_data()
    {
        // Rows give the position as an int, distance in mm, elevation in degrees, whether the
        // tracker follows the SMR, the two expected verdict flags and the picture's file name.
        QTest::addColumn<int>("page");
        QTest::addColumn<float>("distance");
        QTest::addColumn<float>("elevation");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<bool>("distanceGood");
        QTest::addColumn<bool>("elevationGood");
        QTest::addColumn<QString>("picture"); // no pick running
        const QString green = QStringLiteral("QVC_BOXGREEN.PNG"), red = QStringLiteral("QVC_BOXRED.PNG");
        const QString up = QStringLiteral("QVC_ARROWUP.PNG"), down = QStringLiteral("QVC_ARROWDOWN.PNG");
        const int a = QvcPosPage::A, b = QvcPosPage::B, c = QvcPosPage::C, d = QvcPosPage::D;
        // A: below 1000 mm, level within 0.5 degree, both edges included.
        QTest::newRow("A 999.9 mm") << a << 999.9f << 0.0f << true << true << true << green;
        QTest::newRow("A 1000 mm") << a << 1000.0f << 0.0f << true << false << true << red;
        QTest::newRow("A +0.5 deg") << a << 800.0f << 0.5f << true << true << true << green;
        QTest::newRow("A -0.5 deg") << a << 800.0f << -0.5f << true << true << true << green;
        // Above the band the arrow points down and below it points up, telling the user which way
        // to move the SMR.
        QTest::newRow("A +0.5001 deg") << a << 800.0f << 0.5001f << true << true << false << down;
        QTest::newRow("A -0.5001 deg") << a << 800.0f << -0.5001f << true << true << false << up;
        // Without tracking, both flags are false and the box is red, even at a good position.
        QTest::newRow("A not tracking") << a << 800.0f << 0.0f << false << false << false << red;
        // B: 3000 mm and beyond, level.
        QTest::newRow("B 3000 mm") << b << 3000.0f << 0.5f << true << true << true << green;
        QTest::newRow("B 2999.9 mm") << b << 2999.9f << -0.5f << true << false << true << red;
        QTest::newRow("B +0.5001 deg") << b << 4000.0f << 0.5001f << true << true << false << down;
        // C: from 50 to 60 degrees up, at any distance.
        QTest::newRow("C 50 deg, near") << c << 10.0f << 50.0f << true << true << true << green;
        QTest::newRow("C 60 deg") << c << 2500.0f << 60.0f << true << true << true << green;
        QTest::newRow("C 49.999 deg") << c << 2500.0f << 49.999f << true << true << false << up;
        QTest::newRow("C 60.001 deg") << c << 2500.0f << 60.001f << true << true << false << down;
        // Unlike A's untracked row, the picture here stays green while both flags are false.
        QTest::newRow("C in band, not tracking") << c << 2500.0f << 55.0f << false << false << false << green;
        // D: from 60 to 50 degrees down.
        QTest::newRow("D -60 deg") << d << 2500.0f << -60.0f << true << true << true << green;
        QTest::newRow("D -50 deg, far") << d << 9000.0f << -50.0f << true << true << true << green;
        QTest::newRow("D -60.001 deg") << d << 2500.0f << -60.001f << true << true << false << up;
        QTest::newRow("D -49.999 deg") << d << 2500.0f << -49.999f << true << true << false << down;
    }
    // Each page's own limits and pictures at the edges the positions have.
    void positionLimitsAtTheirEdges()
    {
        QFETCH(int, page);
        QFETCH(float, distance);
        QFETCH(float, elevation);
        QFETCH(bool, tracking);
        QFETCH(bool, distanceGood);
        QFETCH(bool, elevationGood);
        QFETCH(QString, picture);
        const QvcPosPage::Setup &setup = QvcPosPage::setup(QvcPosPage::Position(page));
        // rt starts cleared; a set distanceError stands for the tracker not following the SMR.
        REALTIME_INFO rt;
        rt.clear();
        rt.operationMode = ModeTrack;
        rt.distanceError = !tracking;
        rt.distance = distance;
        rt.elevation = elevation;
        const PositionGate::Verdict v = PositionGate::judge(rt, setup.limits);
        QCOMPARE(v.distanceGood, distanceGood);
        QCOMPARE(v.elevationGood, elevationGood);
        // The picture is asked for with no pick running (false) and comes back as a Latin-1 path
        // under :/rsc/image/.
        QCOMPARE(
            QString::fromLatin1(PositionGate::picture(v, elevation, false, setup.limits, setup.pictures)),
            QStringLiteral(":/rsc/image/") + picture);
    }

    // Pick only while the tracker follows the SMR at the position; values
    // and picture say where it is; the page moves on when the point is in.
    void positionGateAndPick()
    {
        // The accessory search takes 1 second of simulator time, so AccSearch below keeps the
        // tracker busy until advance(1.0).
        Qvc q([](zemsim::Control &c) { c.setTaskDuration(TaskAccessorySearch, 1.0); });
        QVERIFY(q.homed);
        q.button(QWizard::NextButton)->click();
        QCOMPARE(q.wizard->currentId(), int(QvcWizard::PosAId));
        QvcPosPage *page = q.positionPage();
        // Next stays disabled: a position page moves on only when its point is taken.
        QVERIFY(!q.button(QWizard::NextButton)->isEnabled());
        QVERIFY(!q.button(QWizard::CancelButton)->isVisible());

        // In the nest: near, but well below the level.
        QTRY_VERIFY_WITH_TIMEOUT(!q.pickOffered(), kWaitMs);
        // In nest 0 the SMR is near but below level, so the arrow points up and the elevation is
        // red.
        QTRY_COMPARE_WITH_TIMEOUT(page->pictureName(), QStringLiteral(":/rsc/image/QVC_ARROWUP.PNG"),
                                  kWaitMs);
        QVERIFY(page->verdict().distanceGood && !page->verdict().elevationGood);
        QVERIFY(html(page->elevationValue()).contains(QStringLiteral("color:#ff0000")));

        // Far along the level: the distance is red, the box too.
        q.control().applyPlacement(Placement::atTarget("qvcB"));
        QTRY_COMPARE_WITH_TIMEOUT(page->pictureName(), QStringLiteral(":/rsc/image/QVC_BOXRED.PNG"), kWaitMs);
        QVERIFY(!page->verdict().distanceGood && page->verdict().elevationGood);
        QVERIFY(!q.pickOffered());

        q.control().applyPlacement(Placement::atTarget("qvcA"));
        QTRY_VERIFY_WITH_TIMEOUT(q.pickOffered(), kWaitMs);
        QCOMPARE(page->pictureName(), QStringLiteral(":/rsc/image/QVC_BOXGREEN.PNG"));
        QVERIFY(html(page->distanceValue()).contains(QStringLiteral("color:#000000")));

        // Not ready (another task runs): the press does nothing.
        QCOMPARE(q.tracker.device.AccSearch(), 0);
        q.button(QWizard::CustomButton1)->click();
        QVERIFY(!page->picking());
        // Lets the search's second pass, so the tracker is free again.
        q.control().advance(1.0);
        // A failing query shows its code, so does a refused pick; neither counts.
        q.control().failNext("getQVCStatus", ZS_QUERY_FAILED);
        q.button(QWizard::CustomButton1)->click();
        q.control().failNext("QVCPick", ZS_INJECTED);
        q.button(QWizard::CustomButton1)->click();
        QCOMPARE(q.control().displayedCodes(), (std::vector<int>{ZS_QUERY_FAILED, ZS_INJECTED}));
        QVERIFY(!page->picking());
        QCOMPARE(q.wizard->currentId(), int(QvcWizard::PosAId));

        // This press has nothing injected and succeeds. QVCPick counts 2: the refused pick and
        // this one; the busy press and the press whose status query failed never reached it.
        q.button(QWizard::CustomButton1)->click();
        QVERIFY(q.waitForPage(QvcWizard::PosBId));
        QCOMPARE(q.tracker.calls("QVCPick"), 2);
        int points = 0;
        bool ready = false, done = false;
        // The tracker holds exactly one point after page A.
        QCOMPARE(CDevController(&q.tracker.device).getQVCStatus(points, ready, done), 0);
        QCOMPARE(points, 1);
    }

    // The SMR carried off during a pick: red values, the collecting picture,
    // no Pick; the page still moves on when the tracker has the point.
    void movedDuringAPick()
    {
        // Each pick takes 0.3 seconds of simulator time, so the SMR can be moved while the pick is
        // under way.
        Qvc q([](zemsim::Control &c) { c.setQvcPickDuration(0.3); });
        QVERIFY(q.homed);
        q.button(QWizard::NextButton)->click();
        QvcPosPage *page = q.positionPage();
        QVERIFY(q.pickAt("qvcA"));
        QVERIFY(page->picking());
        // Moved to qvcB mid-pick: the page must show the collecting picture and red values,
        // without offering Pick again.
        q.control().applyPlacement(Placement::atTarget("qvcB"));
        QTRY_COMPARE_WITH_TIMEOUT(page->pictureName(), QStringLiteral(":/rsc/image/QVC_Data_Collect.png"),
                                  kWaitMs);
        QVERIFY(html(page->distanceValue()).contains(QStringLiteral("color:#ff0000")));
        QVERIFY(!q.pickOffered());
        QCOMPARE(q.wizard->currentId(), int(QvcWizard::PosAId));
        // Lets the pick finish; the page moves on although the SMR is no longer at A.
        q.control().advance(0.3);
        QVERIFY(q.waitForPage(QvcWizard::PosBId));
    }

    // Escape while the tracker still takes the point: the QVC ends, and the
    // user is told that it did not come to its end; without a pick under
    // way nothing is said.
    void leftDuringAPickIsSaid()
    {
        // Same pick time, so Escape arrives while the point is still being taken.
        Qvc q([](zemsim::Control &c) { c.setQvcPickDuration(0.3); });
        QVERIFY(q.homed);
        q.button(QWizard::NextButton)->click();
        QVERIFY(q.pickAt("qvcA"));
        QVERIFY(q.positionPage()->picking());
        // Escape rejects the wizard and closes the session, and exactly one message tells the
        // user.
        QTest::keyClick(q.wizard.get(), Qt::Key_Escape);
        QVERIFY(!q.wizard->isVisible());
        QCOMPARE(q.wizard->result(), int(QDialog::Rejected));
        QCOMPARE(q.control().switches().qvcSession, 0);
        QCOMPARE(m_services->prompts().messageTexts(),
                 QStringList{QStringLiteral("The QVC was aborted before the tracker had finished it: nothing "
                                            "was computed or applied.")});

        // A second wizard in the same test shares the services, so the message count stays 1 only
        // if leaving without a pick says nothing.
        Qvc idle;
        idle.button(QWizard::NextButton)->click();
        QTest::keyClick(idle.wizard.get(), Qt::Key_Escape);
        QVERIFY(!idle.wizard->isVisible());
        QCOMPARE(m_services->prompts().messageTexts().size(), 1);
    }

    // A small window draws nothing but never keeps the QVC waiting.
    void smallViewStillMovesOn()
    {
        Qvc q;
        QVERIFY(q.homed);
        q.button(QWizard::NextButton)->click();
        QvcPosPage *page = q.positionPage();
        q.control().applyPlacement(Placement::atTarget("qvcA"));
        QTRY_VERIFY_WITH_TIMEOUT(q.pickOffered(), kWaitMs);
        // Shrinks the view well below its normal size; the QTRY waits until the new size has taken
        // effect.
        page->view()->setFixedSize(80, 60);
        QTRY_VERIFY_WITH_TIMEOUT(page->view()->height() < 100, kWaitMs);
        q.button(QWizard::CustomButton1)->click();
        QVERIFY(q.waitForPage(QvcWizard::PosBId));
    }

    // Page D moves on at the QVC task's report only; a failed task leaves
    // nothing to judge or write.
    void failedTaskLeavesNothingToWrite()
    {
        // The QVC task is set to fail with the repeatability code and to take 1 second of
        // simulator time.
        Qvc q([](zemsim::Control &c) {
            c.failTask(TaskQvc, ZS_QVC_REPEATABILITY, 1);
            c.setTaskDuration(TaskQvc, 1.0);
        });
        QVERIFY(q.homed);
        QVERIFY(q.reach(QvcWizard::PosDId));
        QVERIFY(q.pickAt("qvcD"));
        // A report from another task (Home) must not move page D on; after 50 ms it is still
        // shown.
        TASK_RESULT other{};
        other.taskCode = TaskHome;
        other.success = true;
        emit q.window.taskReports.taskReport(&other);
        progress::pass(50);
        QCOMPARE(q.wizard->currentId(), int(QvcWizard::PosDId));
        // Ends the QVC task, which fails, and the wizard goes to the result page.
        q.control().advance(1.0);
        QVERIFY(q.waitForPage(QvcWizard::ResultId));
        QvcResult *result = q.wizard->resultPage();
        QCOMPARE(result->status(), int(QvcVerdict::RepeatabilityError));
        QVERIFY(!result->updateOffered());
        QVERIFY(!q.button(QWizard::CustomButton1)->isEnabled());
        // A failed task leads to no query for results or tolerances.
        QCOMPARE(q.tracker.calls("getQVCResult"), 0);
        QCOMPARE(q.tracker.calls("getQVCTolerance"), 0);
        // The report gets the n/a table and the repeatability remark.
        QVERIFY(q.window.report.text.contains(QStringLiteral("<td>      n/a</td>")));
        QVERIFY(q.window.report.text.contains(QStringLiteral("Target repeatability error!")));
        // Calling the slot directly, past the disabled button, must still send no update.
        result->on_CustomBtn_clicked(QWizard::CustomButton1);
        QCOMPARE(q.tracker.calls("updateQVC"), 0);
    }

    void unreadableOutcomeCannotBeJudged_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        // call names the simulator call made to fail once; status and said give the verdict and
        // the text expected for it.
        QTest::newRow("results") << "getQVCResult" << int(QvcVerdict::ResultsNotRead)
                                 << "The QVC results could not be read from the tracker.";
        QTest::newRow("tolerances") << "getQVCTolerance" << int(QvcVerdict::TolerancesNotRead)
                                    << "The QVC tolerances could not be read from the tracker";
    }
    // Said as what it is, on the page and in the report; never as the
    // repeatability error of a failed QVC.
    void unreadableOutcomeCannotBeJudged()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QString, said);
        // call is captured by value because the lambda is stored with the tracker and may run
        // after this scope.
        Qvc q([call](zemsim::Control &c) { c.failNext(call.toStdString(), ZS_QUERY_FAILED); });
        QVERIFY(q.homed);
        QVERIFY(q.reach(QvcWizard::PosDId));
        QVERIFY(q.pickAt("qvcD"));
        QVERIFY(q.waitForPage(QvcWizard::ResultId));
        QvcResult *result = q.wizard->resultPage();
        QCOMPARE(result->status(), status);
        QVERIFY(!result->updateOffered());
        QVERIFY(!q.button(QWizard::CustomButton1)->isEnabled());
        // Only the one failed query is shown as an error code.
        QCOMPARE(q.control().displayedCodes(), std::vector<int>{ZS_QUERY_FAILED});
        const QString shown = result->findChild<QTextEdit *>(QStringLiteral("resultMsg"))->toPlainText();
        QVERIFY2(shown.startsWith(said), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("repeatability")));
        const QString report = q.window.report.text;
        // In the report, the said text follows the bold Remark label directly, in the same form as
        // the report section test.
        QVERIFY2(report.contains(QStringLiteral("<html><body><b>Remark:</b></body></html>") + said),
                 qPrintable(report));
        QVERIFY(!report.contains(QStringLiteral("repeatability")));
    }

    // An update the tracker refuses can be tried again; an upload that
    // fails is shown with its code, and the next press uploads only: the
    // results are added to the compensation once.
    void updateAndUploadFailuresAreRetried()
    {
        // updateQVC and uploadPRMFile each fail once, on their next call.
        Qvc q([](zemsim::Control &c) {
            c.failNext("updateQVC", ZS_INJECTED);
            c.failNext("uploadPRMFile", ZS_FILE);
        });
        QVERIFY(q.homed);
        QVERIFY(q.reach(QvcWizard::PosDId));
        QVERIFY(q.pickAt("qvcD"));
        QVERIFY(q.waitForPage(QvcWizard::ResultId));
        QvcResult *result = q.wizard->resultPage();
        QCOMPARE(result->status(), int(QvcVerdict::OutOfTolerance)); // the default T beam deviation
        QVERIFY(result->updateOffered());
        // On the result page, custom button 1 updates, Finish reads Cancel, and Back and Next are
        // hidden.
        QCOMPARE(q.button(QWizard::CustomButton1)->text(), QStringLiteral("Finish/Update"));
        QCOMPARE(q.button(QWizard::FinishButton)->text(), QStringLiteral("Cancel"));
        QVERIFY(!q.button(QWizard::BackButton)->isVisible() && !q.button(QWizard::NextButton)->isVisible());
        // Markup in the notes must reach the report escaped, as text.
        result->findChild<QTextEdit *>(QStringLiteral("addNotes"))
            ->setPlainText(QStringLiteral("<i>A & B</i>"));

        QAbstractButton *update = q.button(QWizard::CustomButton1);
        // First press: the update is refused, its code is shown and the wizard stays open.
        update->click();
        QCOMPARE(q.control().displayedCodes(), std::vector<int>{ZS_INJECTED});
        QVERIFY(q.wizard->isVisible());
        // Second press: the update is accepted, then the upload fails with the file code, so
        // nothing has been uploaded.
        update->click();
        QCOMPARE(q.control().displayedCodes(), (std::vector<int>{ZS_INJECTED, ZS_FILE}));
        QVERIFY(q.wizard->isVisible());
        QCOMPARE(q.control().uploadCount(), 0);
        q.control().applyPlacement(Placement::inNest(0)); // where the wizard's end homes
        // Third press uploads only: updateQVC counts 2 (one refused, one accepted), and
        // uploadPRMFile counts 2 with one upload stored.
        update->click();
        // The confirmation is the program's own; no error box for code 0.
        QCOMPARE(q.control().displayedCodes(), (std::vector<int>{ZS_INJECTED, ZS_FILE}));
        QCOMPARE(m_services->prompts().messageTexts(),
                 QStringList{QStringLiteral(
                     "The PRM file was updated with the full QVC result and uploaded to the tracker.")});
        QCOMPARE(m_services->prompts().shown(ScriptedPrompts::Message).front().icon, Prompts::Information);
        QVERIFY(!q.wizard->isVisible());
        QCOMPARE(q.wizard->result(), int(QDialog::Accepted));
        QCOMPARE(q.tracker.calls("updateQVC"), 2);
        QCOMPARE(q.tracker.calls("uploadPRMFile"), 2);
        QCOMPARE(q.control().uploadCount(), 1);
        const std::array<float, 14> &values = result->values();
        // The first six stored QVC values in the PRM equal the result page's first six values.
        for (std::size_t i = 0; i < 6; ++i)
            QCOMPARE(q.control().storedPrm().qvc[i], values[i]);
        const QString updating = QStringLiteral("Updating PRM file");
        // Each of the three presses shows "Updating PRM file" and hides it again.
        QCOMPARE(q.window.waitTexts, (QStringList{updating, updating, updating}));
        QCOMPARE(q.window.hides, 3);

        // Section, notes, then the update; the notes as text.
        const QString report = q.window.report.text;
        // The escaped notes must come after the section heading and before the update line.
        const int notes =
            report.indexOf(QStringLiteral("<html><b>Notes:</b> &lt;i&gt;A &amp; B&lt;/i&gt;</html>"));
        QVERIFY(notes > report.indexOf(QStringLiteral("Operation : Full QVC")));
        QVERIFY(report.indexOf(QStringLiteral("PRM file was updated with full QVC result")) > notes);
        // The update line appears once, so the results were added to the compensation only once.
        QCOMPARE(report.count(QStringLiteral("PRM file was updated")), 1);
        // After the upload, the simulator's journal must hold the upload, the home, the task abort
        // and the switch to tracking, in that order.
        QVERIFY(q.control().expectSequence({"uploadPRMFile", "Home", "AbortTask", "SwitchToTrack"}));
    }
};

QTEST_MAIN(TestQvcWizard)
#include "tst_qvcwizard.moc"
