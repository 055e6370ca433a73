// The ADM linear calibration wizard end to end against a simulated tracker
// on the rail with an injected ADM error: picking, the fit on the page and
// in the log, Finish's device sequence and parameter file, the tracker
// reading true afterwards, and every way out that must leave the tracker's
// own parameters in place.
#include "common/progresswait.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "core/memfile.h"
#include "core/stabilitywindow.h"
#include "core/textwidget.h"
#include "platform/manualclock.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/railrun.h"
#include "wizards/distance/alcintropage.h"
#include "wizards/distance/alcprocpage.h"
#include "wizards/distance/alcprocstablept.h"
#include "wizards/distance/alcresultpage.h"
#include "wizards/distance/alcwizard.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>

using zemsim::Placement;

namespace {

constexpr double kAdmOffset = 0.05;  // injected B, mm
constexpr double kAdmSlope = 2.0e-5; // injected A
constexpr int kNest = 0;
// The tracker's own terms before the run: B, A, carried term, birdbath term.
const std::array<float, 4> kOwnTerms{{0.03f, 1.0e-5f, 0.5f, 0.0f}};
const int kDistances[] = {2000, 6000, 10000, 15000, 20000};

// One run of the wizard, the tracker holding its own ADM terms.
class Run : public RailRun<ALCWizard> {
public:
    Run()
        : RailRun(kAdmOffset, kAdmSlope, "alc.log", [](zemsim::Control &c) {
              // The nest's believed distance is its true one: the fit's intercept is B itself.
              zemsim::HiddenErrors e = c.errors();
              e.birdbath[kNest] = c.workingPrm().birdbath[kNest];
              c.setErrors(e);
          })
    {
        zemsim::PrmSet prm = sim().workingPrm();
        prm.adm = kOwnTerms;
        sim().setWorkingPrm(prm);
        CDevController(&tracker.device).call_InitADM();
        g_captureData.admCalibration.pointCount = 5;
        build();
    }

    void choose(const char *option, int points = 5)
    {
        wizard->introPage->findChild<QSpinBox *>("measurePt")->setValue(points);
        wizard->introPage->findChild<QRadioButton *>(option)->setChecked(true);
        wizard->next();
    }
    // Straight away from the tracker, on whole millimetres.
    void moveTo(int distance) { sim().applyPlacement(Placement::at({double(distance), 0, 0})); }
    // The user carries the SMR back to the birdbath once the tracker is sent home.
    void backToBirdbathAtNextHome(const std::vector<zemsim::OperatorStep> &extra = {})
    {
        std::vector<zemsim::OperatorStep> steps{{zemsim::OperatorEvent::Home, Placement::inNest(kNest)}};
        steps.insert(steps.end(), extra.begin(), extra.end());
        sim().setOperatorScript(steps);
    }
    // Manual picks at the distances; the last one ends the page.
    void pick(const std::vector<int> &distances)
    {
        ALCProcPage *page = wizard->manualPage;
        int n = int(g_captureData.admCalibration.collected);
        for (size_t i = 0; i < distances.size(); ++i) {
            moveTo(distances[i]);
            if (i + 1 == distances.size())
                backToBirdbathAtNextHome();
            wizard->button(QWizard::CustomButton2)->click();
            ++n;
            QTRY_COMPARE(int(g_captureData.admCalibration.collected), n);
            QTRY_VERIFY(!page->pickPending);
        }
    }
    QString pageText() { return wizard->resultPage->findChild<QTextEdit *>("textEdit")->toPlainText(); }
    void setNotes(const QString &notes)
    {
        wizard->resultPage->findChild<QTextEdit *>("addNotes")->setPlainText(notes);
    }
    // n more of the page's homes reported and delivered to it: the page has
    // seen each end while the SMR stays away.
    bool homesReported(int n)
    {
        const size_t from = main.delivered();
        return progress::waitFor([&] {
            const std::vector<zemtest::Report> reports = tracker.recorder.reports();
            int homes = 0;
            for (size_t i = from; i < main.delivered() && i < reports.size(); ++i)
                homes += reports[i].result.taskCode == TaskHome;
            return homes >= n;
        });
    }
    // The tracker's own terms are both its working set and in effect.
    bool ownTermsInPlace()
    {
        return sim().workingPrm().adm == kOwnTerms && sim().switches().admActive == kOwnTerms;
    }
    bool calibrationModeLeft()
    {
        const zemsim::Switches s = sim().switches();
        return !s.admCalibFlag && !s.admCalibrationSwitch && s.admBirdbathCalibSwitch && !s.skipAbCalibration;
    }
};

// Values of the uploaded parameter text's [ADM] section.
std::array<double, 4> uploadedAdm(const std::string &text)
{
    std::array<double, 4> p{{NAN, NAN, NAN, NAN}};
    const QStringList lines = QString::fromStdString(text).split('\n');
    bool inAdm = false;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith('['))
            inAdm = line == "[ADM]";
        else if (inAdm && line.size() > 3 && line[0] == 'p' && line[2] == '=')
            p[size_t(line[1].digitValue())] = line.mid(3).toDouble();
    }
    return p;
}

} // namespace

class TestAlcWizard : public QObject {
    Q_OBJECT

private slots:
    void construction()
    {
        Run run;
        ALCWizard &w = *run.wizard;
        QCOMPARE(w.objectName(), QString("ALCWizardClass"));
        QCOMPARE(w.windowTitle(), QString("ADM Calibration Wizard"));
        QCOMPARE(w.pageIds(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(w.buttonText(QWizard::FinishButton), QString("Finish/Update"));
        QCOMPARE(w.buttonText(QWizard::BackButton), QString("< Back"));
        QCOMPARE(w.options(), QWizard::WizardOptions(QWizard::DisabledBackButtonOnLastPage));
        QCOMPARE(w.wizardStyle(), QWizard::ModernStyle);
        QVERIFY(w.textDialog.parent() == nullptr);
        QVERIFY(!w.findChild<QRadioButton *>("stablePt")->isChecked());
        QVERIFY(!w.findChild<QRadioButton *>("manualPick")->isChecked());
        QSpinBox *points = w.findChild<QSpinBox *>("measurePt");
        QCOMPARE(points->minimum(), 1);
        QCOMPARE(points->maximum(), 1500);
        QCOMPARE(run.wizard->manualPage->findChild<QTableWidget *>("table")->columnCount(), 4);
        // Building it touches nothing on the tracker.
        QVERIFY(run.ownTermsInPlace());
    }

    // Showing the intro page enters calibration mode; showing it again keeps
    // the tracker's own terms as the saved ones.
    void introPage()
    {
        Run run;
        run.main.currentSmrIndex = kNest;
        run.open();
        QCOMPARE(run.wizard->savedAdmUserParams[2], kOwnTerms[2]);
        QCOMPARE(run.wizard->savedAdmUserParams[1], kOwnTerms[1]);
        zemsim::Switches s = run.sim().switches();
        QVERIFY(s.admCalibFlag && s.admCalibrationSwitch && !s.admBirdbathCalibSwitch);
        QCOMPARE(run.sim().workingPrm().adm[0], 0.0f);
        QCOMPARE(run.sim().workingPrm().adm[1], 0.0f);
        QCOMPARE(run.sim().workingPrm().adm[2], kOwnTerms[2]);
        QCOMPARE(run.wizard->findChild<QSpinBox *>("measurePt")->value(), 5);

        // Without a way of picking Next stays here and says what is missing.
        run.wizard->next();
        QCOMPARE(run.wizard->currentId(), 0);
        QCOMPARE(run.services.prompts().messageTexts(),
                 QStringList{QString(
                     "Choose how the points are taken: \"Pick Stable Point\" or \"Pick Manually\".")});
        run.choose("manualPick", 7);
        QCOMPARE(run.wizard->currentId(), 1);
        QCOMPARE(g_captureData.admCalibration.pointCount, 7u);
        QVERIFY(run.wizard->testOption(QWizard::HaveCustomButton2));
        QCOMPARE(run.wizard->buttonText(QWizard::CustomButton2), QString("Pick"));
        QCOMPARE(run.wizard->manualPage->findChild<QTableWidget *>("table")->rowCount(), 7);
        run.wizard->back();
        QCOMPARE(run.wizard->currentId(), 0);
        QVERIFY(!run.wizard->manualPage->timerRunning());
        QVERIFY(!run.wizard->testOption(QWizard::HaveCustomButton2));
        QCOMPARE(run.wizard->savedAdmUserParams[0], kOwnTerms[0]);
        QCOMPARE(run.wizard->savedAdmUserParams[1], kOwnTerms[1]);
        // The number chosen is offered again.
        QCOMPARE(run.wizard->findChild<QSpinBox *>("measurePt")->value(), 7);
    }

    // The whole run: picks, fit, Finish, the parameter file, and the tracker
    // reading true along the rail afterwards.
    void calibration()
    {
        Run run;
        run.open();
        run.choose("manualPick", 5);
        ALCProcPage *page = run.wizard->manualPage;
        QCOMPARE(page->title(), QString("Picked Points 0"));

        run.pick({2000, 6000, 10000, 15000});
        QCOMPARE(page->title(), QString("Picked Points 4"));
        // A second Pick before the point is in takes no second point.
        run.moveTo(20000);
        run.backToBirdbathAtNextHome();
        run.wizard->button(QWizard::CustomButton2)->click();
        run.wizard->button(QWizard::CustomButton2)->click();
        QTRY_COMPARE(run.wizard->currentId(), 3);
        QCOMPARE(int(g_captureData.admCalibration.collected), 5);
        QCOMPARE(run.tracker.calls("TrackerCommandTrigger"), 5);
        QCOMPARE(run.services.sound().procedureFiles().count("ZEM_Sound/Triggered.wav"), 5);
        QVERIFY(run.services.sound().procedureFiles().contains("ZEM_Sound/MeasureDone"));
        QTableWidget *table = page->findChild<QTableWidget *>("table");
        const AdmCaptureArea &area = g_captureData.admCalibration;
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(table->item(k - 1, 1)->text(), QString("%1").arg(area.admDistances[k], 15, 'f', 3));

        ALCResultPage *result = run.wizard->resultPage;
        QTRY_VERIFY(!result->timerRunning());
        QVERIFY(run.main.waitTexts.contains("Bring back the SMR to Birdbath"));
        QVERIFY(result->hasValidFit());
        // The captured words are floats, which resolve 0.001 to 0.002 mm
        // beyond 8 m: the slope comes within 1e-7, the intercept within
        // what those readings allow.
        QVERIFY2(std::fabs(result->coefficientA - kAdmSlope) < 1e-7,
                 qPrintable(QString::number(result->coefficientA)));
        QVERIFY2(std::fabs(result->coefficientB - kAdmOffset) < 5e-4,
                 qPrintable(QString::number(result->coefficientB)));
        QCOMPARE(result->findChild<TextWidget *>("coefA")->text,
                 QString("%1").arg(result->coefficientA, 0, 'E', 6));
        QCOMPARE(result->findChild<TextWidget *>("coefB")->text,
                 QString("%1").arg(result->coefficientB, 0, 'E', 6));
        QVERIFY(run.pageText().contains("Click 'Finish' button to update the PRM file"));
        QVERIFY(!run.pageText().contains("WARNING"));
        const QString resultLine = QString("Coefficient A = %1  and   Coefficient B = %2  ")
                                       .arg(result->coefficientA, 0, 'g', 6)
                                       .arg(result->coefficientB, 0, 'g', 6);
        QVERIFY(run.logText().contains(resultLine + "\n\n"));

        // Finish.
        run.setNotes("rail <1>");
        run.sim().clearJournal();
        const int uploadsBefore = run.sim().uploadCount();
        run.wizard->button(QWizard::FinishButton)->click();
        QTRY_VERIFY(run.wizard->isHidden());
        QCOMPARE(run.wizard->result(), int(QDialog::Accepted));
        std::string why;
        QVERIFY2(
            run.sim().expectSequence(
                {"updateAdmUserParam",      "parsePRMFile",           "call_InitADM",    "Home",
                 "getAdmUserParam",         "call_InitADM",           "parsePRMFile",    "getABCOffset",
                 "updateAdmUserParam",      "parsePRMFile",           "call_InitADM",    "getABCOffset",
                 "GetRTDataInternal",       "updateAdmUserParam",     "uploadPRMFile",   "instanceABCfromPrm",
                 "setADMCalibrationSwitch", "AdmBirdbathCalibSwitch", "setADMCalibFlag", "skipABCalibration"},
                &why),
            why.c_str());
        QCOMPARE(run.sim().uploadCount(), uploadsBefore + 1);

        // The terms in the parameter file; the birdbath term from the
        // tracker's offset and raw ADM at the nest.
        const float a = float(result->coefficientA), b = float(result->coefficientB);
        const double nest = run.sim().workingPrm().birdbath[kNest];
        const double rawAtNest = (nest + kAdmOffset) / (1.0 - kAdmSlope);
        const float offset = float(rawAtNest - nest);
        const float term = offset - (a * float(rawAtNest) + b);
        const std::array<double, 4> file = uploadedAdm(run.sim().lastUploadedPrm());
        QCOMPARE(float(file[0]), b);
        QCOMPARE(float(file[1]), a);
        QCOMPARE(float(file[2]), kOwnTerms[2]);
        QVERIFY2(std::fabs(file[3] - term) < 1e-5, qPrintable(QString("%1 vs %2").arg(file[3]).arg(term)));
        QVERIFY(run.sim().storedPrm().adm == run.sim().switches().admActive);
        QVERIFY(run.calibrationModeLeft());

        const QString log = run.logText();
        QVERIFY(log.contains("Case 1:  new_coef[3]: 0.000000\n"));
        QVERIFY(log.contains(QString("rtInfoInternal.fDistance2De = %1\n").arg(float(rawAtNest), 0, 'f', 6)));
        QVERIFY(log.contains(
            QString("Birdbath Referencing : Init BB Offset = %1\n").arg(float(file[3]), 0, 'f', 6)));
        QVERIFY(run.services.sound().procedureFiles().endsWith("ZEM_Sound/Connected.wav"));

        const QString report = run.main.report.text;
        QCOMPARE(report.count("<b>Operation : ADM Calibration</b>"), 1);
        QVERIFY(report.contains(
            QString("<tr><td>%1</td><td>%2</td></tr>").arg(a, 12, 'f', 6).arg(b, 12, 'f', 6)));
        QVERIFY(report.contains("<html><b>Notes:</b> rail &lt;1&gt;</html>"));
        QVERIFY(!report.contains("upload failed"));

        // The tracker now reads ADM = IFM along the rail, to one unit in the
        // last place of its float readings.
        CDevController controller(&run.tracker.device);
        for (int d = 2000; d <= 20000; d += 1000) {
            run.moveTo(d);
            REALTIME_INFO rt;
            int status = -1;
            QCOMPARE(controller.GetRTData(rt, status), 0);
            QCOMPARE(status, 0);
            const double diff = double(rt.admDistance) - double(rt.distance);
            const float ulp = std::nextafter(rt.distance, 1e9f) - rt.distance;
            QVERIFY2(std::fabs(diff) <= ulp, qPrintable(QString("at %1 mm: %2").arg(d).arg(diff)));
        }
    }

    // Every way out without a usable line: the tracker's own terms back in
    // effect, nothing uploaded or reported, and the wizard closing only when
    // the home it started has reported.
    // From the moment the result page shows until the SMR is back in the
    // birdbath, the page says what it waits for, under a busy cursor; then
    // it shows only its result: the fit, or that no points were taken.
    void resultPageSaysWhatItWaitsFor_data()
    {
        QTest::addColumn<bool>("points");
        QTest::addColumn<QString>("result");
        QTest::newRow("after the last pick") << true << "Click 'Finish' button to update the PRM file";
        QTest::newRow("without points") << false << "no points were taken";
    }
    void resultPageSaysWhatItWaitsFor()
    {
        QFETCH(bool, points);
        QFETCH(QString, result);
        Run run;
        run.open();
        run.choose("manualPick", 3);
        if (points) {
            run.pick({3000, 9000});
            // Nobody brings the SMR back at the home the last point starts.
            run.sim().setOperatorScript({});
            run.moveTo(15000);
            run.wizard->button(QWizard::CustomButton2)->click();
        } else {
            run.moveTo(8000);
            run.wizard->next();
        }
        QTRY_COMPARE(run.wizard->currentId(), 3);
        ALCResultPage *page = run.wizard->resultPage;
        const QString waiting = QStringLiteral("Bring back the SMR to Birdbath");
        QCOMPARE(run.pageText(), waiting);
        QCOMPARE(page->cursor().shape(), Qt::BusyCursor);
        // Still so while the tracker homes again and again without the SMR.
        QVERIFY(run.homesReported(2));
        QVERIFY(page->timerRunning());
        QCOMPARE(run.pageText(), waiting);

        run.backToBirdbathAtNextHome();
        QTRY_VERIFY(!page->timerRunning());
        QVERIFY2(run.pageText().contains(result) && !run.pageText().contains(waiting),
                 qPrintable(run.pageText()));
        QVERIFY(!page->testAttribute(Qt::WA_SetCursor));
        run.wizard->reject();
    }

    void leavingRestores_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel on intro") << "cancelIntro";
        QTest::newRow("cancel on pick page") << "cancelPick";
        QTest::newRow("cancel on stable page") << "cancelStable";
        QTest::newRow("cancel on result page") << "cancelResult";
        QTest::newRow("back to intro, cancel") << "backCancel";
        QTest::newRow("finish with no point") << "finish0";
        QTest::newRow("finish with two points") << "finish2";
        QTest::newRow("finish after picks at one place") << "finishOnePlace";
        QTest::newRow("finish while waiting for the SMR") << "finishWaiting";
    }
    void leavingRestores()
    {
        QFETCH(QString, how);
        Run run;
        run.open();
        const int uploads = run.sim().uploadCount();
        if (how == "cancelPick" || how == "backCancel") {
            run.choose("manualPick");
            run.pick({5000});
            if (how == "backCancel") {
                run.wizard->back();
                QCOMPARE(run.wizard->currentId(), 0);
            }
        } else if (how == "cancelStable") {
            run.choose("stablePt");
        } else if (how == "cancelResult" || how == "finish0" || how == "finishWaiting") {
            run.choose("manualPick");
            if (how == "finishWaiting")
                run.moveTo(8000); // the SMR stays away from the birdbath
            run.wizard->next();
            QCOMPARE(run.wizard->currentId(), 3);
            if (how != "finishWaiting") {
                QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
                if (how == "finish0")
                    QVERIFY(run.pageText().contains("no points were taken"));
            } else {
                QVERIFY(run.homesReported(2));
                QVERIFY(run.wizard->resultPage->timerRunning());
            }
        } else if (how == "finish2") {
            run.choose("manualPick");
            run.pick({3000, 9000});
            run.backToBirdbathAtNextHome();
            run.wizard->next();
            QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
            QVERIFY(!run.wizard->resultPage->hasValidFit());
            QVERIFY(run.pageText().contains("at least 3 are needed"));
        } else if (how == "finishOnePlace") {
            // Three picks with the SMR left in the birdbath: no slope in them.
            run.choose("manualPick", 3);
            for (int n = 1; n <= 3; ++n) {
                if (n == 3)
                    run.backToBirdbathAtNextHome();
                run.wizard->button(QWizard::CustomButton2)->click();
                QTRY_COMPARE(int(g_captureData.admCalibration.collected), n);
                QTRY_VERIFY(!run.wizard->manualPage->pickPending);
            }
            QTRY_COMPARE(run.wizard->currentId(), 3);
            QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
            QVERIFY(!run.wizard->resultPage->hasValidFit());
            QVERIFY(run.pageText().contains("span only 0.000 m"));
            QVERIFY(run.pageText().contains("Nothing will be written to the tracker."));
            QVERIFY(!run.logText().contains("Coefficient A ="));
        }
        QVERIFY(!run.ownTermsInPlace());
        run.main.deliverHandedOver(); // reports of the pages' own homes are in
        run.sim().setReleaseMode(true);
        run.main.homes.clear();
        const QString reportBefore = run.main.report.text;
        if (how == "finishWaiting")
            run.backToBirdbathAtNextHome();
        if (how.startsWith("finish")) {
            // Without a line Finish is not offered; reached anyway, it only restores.
            QVERIFY(!run.wizard->button(QWizard::FinishButton)->isEnabled());
            run.wizard->accept();
        } else
            run.wizard->button(QWizard::CancelButton)->click();

        QVERIFY(run.ownTermsInPlace());
        QVERIFY(run.calibrationModeLeft());
        QCOMPARE(run.main.homes, QList<int>{kNest});
        QVERIFY(!run.wizard->manualPage->timerRunning());
        QVERIFY(!run.wizard->stablePage->timerRunning());
        QVERIFY(!run.wizard->resultPage->timerRunning());
        // Open until the home reports.
        progress::pass(20);
        QVERIFY(run.wizard->isVisible());
        QVERIFY(run.wizard->cancelled);
        // A home the waiting page sent before Finish may still be queued ahead of the wizard's own.
        QVERIFY(run.sim().releaseNextReport());
        bool hidden = progress::waitFor([&] { return run.wizard->isHidden(); }, 2000);
        for (int extra = 0; !hidden && how == "finishWaiting" && extra < 3; ++extra) {
            run.sim().releaseNextReport();
            hidden = progress::waitFor([&] { return run.wizard->isHidden(); }, 2000);
        }
        QVERIFY(hidden);
        QCOMPARE(run.wizard->result(), int(QDialog::Rejected));
        QVERIFY(!run.wizard->cancelled);
        QCOMPARE(run.sim().uploadCount(), uploads);
        QCOMPARE(run.main.report.text, reportBefore);
        QVERIFY(!run.logText().contains("Case 1"));
        QVERIFY(run.services.sound().procedureFiles().endsWith("ZEM_Sound/Connected.wav"));

        // A later home plays nothing; reopening saves the restored terms again.
        const int sounds = run.services.sound().procedureFiles().size();
        run.main.homeDeviceWith(kNest);
        QVERIFY(run.main.releaseAndDeliver());
        progress::pass(20);
        QCOMPARE(run.services.sound().procedureFiles().size(), sounds);
        run.sim().setReleaseMode(false);
        run.open();
        QCOMPARE(run.wizard->savedAdmUserParams[0], kOwnTerms[0]);
        QCOMPARE(run.wizard->savedAdmUserParams[1], kOwnTerms[1]);
    }

    // A failed home leaves the wizard open; a second Cancel repeats the restore.
    void cancelWithFailedHome()
    {
        Run run;
        run.open();
        run.sim().failTask(TaskHome, ZS_HOME_FAILED, 1);
        run.wizard->reject();
        run.main.deliverHandedOver();
        progress::pass(30);
        QVERIFY(run.wizard->isVisible());
        QVERIFY(run.ownTermsInPlace());
        run.wizard->reject();
        QTRY_VERIFY(run.wizard->isHidden());
        QVERIFY(run.ownTermsInPlace());
    }

    // Without a tracker the wizard closes at once: nothing can be homed, and
    // the tracker loads its stored terms when it connects again.
    void cancelWhileDisconnected()
    {
        Run run;
        run.open();
        run.tracker.device.DisConnect();
        run.wizard->reject();
        QVERIFY(run.wizard->isHidden());
        QVERIFY(run.main.homes.isEmpty());
    }

    // Finish must not wait for ever on a home: one that ends without a report
    // is enough to go on; one that never ends is given up with a message, and
    // Finish can be tried again.
    void homeWithoutReport()
    {
        Run run;
        run.open();
        run.choose("manualPick");
        run.pick({2000, 8000, 14000, 18000, 20000});
        QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
        QVERIFY(run.wizard->resultPage->hasValidFit());

        run.sim().setTaskDuration(TaskHome, 1e6);
        run.sim().neverReport(TaskHome);
        const int hides = run.main.hides;
        run.wizard->button(QWizard::FinishButton)->click();
        QVERIFY(run.wizard->finishing());
        QVERIFY(!run.wizard->button(QWizard::FinishButton)->isEnabled());
        run.wizard->reject(); // ignored while Finish waits
        QTRY_VERIFY_WITH_TIMEOUT(!run.wizard->finishing(), 10000);
        QVERIFY(run.wizard->isVisible());
        QVERIFY(run.wizard->button(QWizard::FinishButton)->isEnabled());
        const QStringList messages = run.services.prompts().messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith("The tracker did not finish homing"));
        QVERIFY(run.logText().contains("The tracker did not finish homing"));
        QCOMPARE(run.main.waits, 1);
        QCOMPARE(run.main.hides, hides + 1);
        QCOMPARE(run.sim().uploadCount(), 0);
        QCOMPARE(run.tracker.calls("AbortTask"), 1);

        // The home ends now, still without a report: Finish completes.
        run.sim().setTaskDuration(TaskHome, 0);
        run.wizard->button(QWizard::FinishButton)->click();
        QTRY_VERIFY(run.wizard->isHidden());
        QCOMPARE(run.wizard->result(), int(QDialog::Accepted));
        QCOMPARE(run.sim().uploadCount(), 1);
        QVERIFY(run.calibrationModeLeft());
    }

    // A failed upload is shown and logged, and the report says so.
    void uploadFails()
    {
        Run run;
        run.open();
        run.choose("manualPick");
        run.pick({2000, 8000, 14000, 18000, 20000});
        QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
        run.sim().failNext("uploadPRMFile", ZS_INJECTED);
        run.wizard->button(QWizard::FinishButton)->click();
        QTRY_VERIFY(run.wizard->isHidden());
        QCOMPARE(run.sim().displayedCodes(), std::vector<int>{int(ZS_INJECTED)});
        QVERIFY(
            run.logText().contains(QString("parameter file upload failed (error %1)").arg(int(ZS_INJECTED))));
        QVERIFY(run.logText().contains("Birdbath Referencing : Init BB Offset ="));
        QVERIFY(run.main.report.text.contains("The parameter file upload failed"));
        QVERIFY(run.calibrationModeLeft());
    }

    // Every call of the wizard's paths failing in turn: the user is told
    // which step failed, nothing invalid reaches the parameter file, and the
    // tracker ends in normal mode with its own terms or the new ones.
    void deviceFaults_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("times"); // -1: until the test clears it
        QTest::addColumn<QString>("told");
        const auto row = [](const char *path, const char *call, int times, const char *told) {
            QTest::newRow(qPrintable(QString("%1: %2 x%3").arg(path, call).arg(times)))
                << QString(path) << QString(call) << times << QString(told);
        };
        // Entering calibration mode when the intro page shows.
        row("intro", "getAdmUserParam", 1, "Reading the tracker's ADM parameters failed");
        row("intro", "updateAdmUserParam", 1, "Setting the ADM linear terms to zero failed");
        row("intro", "setADMCalibFlag", 1, "Switching the ADM calibration flag on failed");
        row("intro", "setADMCalibrationSwitch", 1, "Switching the ADM calibration on failed");
        row("intro", "AdmBirdbathCalibSwitch", 1, "Switching the birdbath ADM calibration off failed");
        // Taking points.
        row("pick", "TrackerCapturingOperation", 1, "Starting the ADM capture failed");
        row("pick", "Home", 1, "Sending the tracker home failed");
        row("pick", "GetRTData", -1, "Reading the tracker's live data failed");
        row("pick", "TrackerFIFOinformation", -1, "Reading the captured points failed");
        row("pick", "OpticalSwitchMode", 1, "Switching the optical switch to the ADM failed");
        row("pick", "TrackerCommandTrigger", 1, "Taking the point failed");
        row("stable", "AdmBBCalibration", 1, "Referencing the ADM at the birdbath failed");
        row("last point", "Home", -1, "Sending the tracker home failed");
        // The intensity back at the birdbath, read as the last point is taken.
        row("intensity", "getRTData", 1, "Reading the ADM intensity at the birdbath failed");
        // Waiting for the SMR in the birdbath.
        row("result", "getRTData", -1, "Reading the tracker's live data failed");
        row("result", "Home", -1, "Sending the tracker home failed");
        // Finish before the upload: nothing written, Finish can be tried again.
        row("finish", "updateAdmUserParam", 1, "Writing the new ADM terms failed");
        row("finish", "parsePRMFile", 1, "Checking the parameter file failed");
        row("finish", "call_InitADM", 1, "Activating the ADM terms failed");
        row("finish", "Home", 1, "Sending the tracker home failed");
        row("finish", "getAdmUserParam", 1, "Reading the tracker's ADM parameters failed");
        row("finish", "getABCOffset", 1, "Reading the birdbath offset failed");
        row("finish", "GetRTDataInternal", 1, "Reading the tracker's internal real-time data failed");
        // Finish after the upload: each step is asked twice before it counts.
        row("finished", "instanceABCfromPrm", 2, "Storing the ADM terms in the parameter image failed");
        row("finished", "setADMCalibrationSwitch", 2, "Switching the ADM calibration off failed");
        row("finished", "AdmBirdbathCalibSwitch", 2, "Switching the birdbath ADM calibration on failed");
        row("finished", "setADMCalibFlag", 2, "Switching the ADM calibration flag off failed");
        row("finished", "skipABCalibration", 2, "Switching the A/B calibration skip off failed");
        row("finished", "setADMCalibFlag", 1, "");
        // Cancel.
        row("cancel", "AdmBirdbathCalibSwitch", 2, "Switching the birdbath ADM calibration on failed");
        row("cancel", "setADMCalibrationSwitch", 2, "Switching the ADM calibration off failed");
        row("cancel", "setADMCalibFlag", 2, "Switching the ADM calibration flag off failed");
        row("cancel", "skipABCalibration", 2, "Switching the A/B calibration skip off failed");
        row("cancel", "updateAdmUserParam", 2, "Writing back the tracker's own ADM terms failed");
        row("cancel", "instanceABCfromPrm", 2, "Storing the ADM terms in the parameter image failed");
        row("cancel", "call_InitADM", 2, "Activating the ADM terms failed");
        row("cancel", "call_InitADM", 1, "");
    }
    void deviceFaults()
    {
        QFETCH(QString, path);
        QFETCH(QString, call);
        QFETCH(int, times);
        QFETCH(QString, told);
        Run run;
        const auto arm = [&] { run.sim().failNext(call.toStdString(), ZS_INJECTED, times); };
        const auto messages = [&] { return run.services.prompts().messageTexts(); };
        const auto toldOnce = [&] {
            const QStringList shown = messages();
            QVERIFY2(shown.size() >= 1 && shown[0].contains(told), qPrintable(shown.join(" | ")));
            QVERIFY2(shown[0].contains(QString("(error %1)").arg(int(ZS_INJECTED))), qPrintable(shown[0]));
            QCOMPARE(shown.filter(told).size(), 1);
        };
        const auto fitMade = [&] {
            QTRY_COMPARE(run.wizard->currentId(), 3);
            QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
            QVERIFY(run.wizard->resultPage->hasValidFit());
        };
        // The run ends with Cancel once the fault is gone: the tracker's own terms, normal mode.
        const auto cancelRestores = [&] {
            run.sim().clearFaults();
            run.backToBirdbathAtNextHome();
            run.wizard->reject();
            QTRY_VERIFY(run.wizard->isHidden());
            QVERIFY(run.ownTermsInPlace());
            QVERIFY(run.calibrationModeLeft());
            QCOMPARE(run.sim().uploadCount(), 0);
        };
        // The parameter file holds the fitted line, never the zeros of calibration mode.
        const auto uploadedTheFit = [&] {
            QCOMPARE(run.sim().uploadCount(), 1);
            const std::array<double, 4> file = uploadedAdm(run.sim().lastUploadedPrm());
            QCOMPARE(float(file[0]), float(run.wizard->resultPage->coefficientB));
            QCOMPARE(float(file[1]), float(run.wizard->resultPage->coefficientA));
            QVERIFY(file[1] != 0.0);
        };
        // A valid line made, the fault armed, Finish pressed.
        const auto finishWithFault = [&] {
            run.open();
            run.choose("manualPick");
            run.pick({2000, 8000, 14000, 18000, 20000});
            fitMade();
            arm();
            run.wizard->button(QWizard::FinishButton)->click();
        };
        // Two of three points in, the SMR carried to where the last is taken.
        const auto twoPointsThenFar = [&] {
            run.open();
            run.choose("manualPick", 3);
            run.pick({2000, 9000});
            run.moveTo(16000);
        };

        if (path == "intro") {
            arm();
            run.open();
            toldOnce();
            QVERIFY(!run.wizard->introPage->isComplete());
            QVERIFY(!run.wizard->button(QWizard::NextButton)->isEnabled());
            // Nothing left of calibration mode.
            QVERIFY(run.ownTermsInPlace());
            QVERIFY(!run.sim().switches().admCalibFlag && !run.sim().switches().admCalibrationSwitch);
            cancelRestores();
        } else if (path == "pick" || path == "stable") {
            run.open();
            QVERIFY(run.wizard->introPage->isComplete());
            arm();
            run.choose(path == "stable" ? "stablePt" : "manualPick", 3);
            ALCProcPage *page = run.wizard->manualPage;
            if (call == "GetRTData") {
                // Points still come in, and the failure is told once.
                run.pick({2000, 9000, 16000});
                fitMade();
            } else if (call == "TrackerFIFOinformation") {
                run.moveTo(5000);
                run.wizard->button(QWizard::CustomButton2)->click();
                QTRY_VERIFY(!messages().isEmpty());
                progress::pass(20);
                QCOMPARE(int(g_captureData.admCalibration.collected), 0);
                run.sim().clearFaults();
                QTRY_COMPARE(int(g_captureData.admCalibration.collected), 1);
            } else if (call == "OpticalSwitchMode" || call == "TrackerCommandTrigger") {
                run.moveTo(5000);
                run.wizard->button(QWizard::CustomButton2)->click();
                // Refused: not pending, and Pick takes the point next time.
                QVERIFY(!page->pickPending);
                QCOMPARE(run.services.sound().procedureFiles().count("ZEM_Sound/Triggered.wav"), 0);
                run.wizard->button(QWizard::CustomButton2)->click();
                QTRY_COMPARE(int(g_captureData.admCalibration.collected), 1);
            }
            toldOnce();
            cancelRestores();
        } else if (path == "last point") {
            twoPointsThenFar();
            arm();
            run.backToBirdbathAtNextHome();
            run.wizard->button(QWizard::CustomButton2)->click();
            QTRY_VERIFY(!messages().isEmpty());
            QCOMPARE(run.wizard->currentId(), 1);
            // Asked again at every tick; once it is taken the run goes on.
            run.sim().clearFaults();
            fitMade();
            toldOnce();
            cancelRestores();
        } else if (path == "intensity") {
            // The point is taken all the same; the fit is made without that judgement.
            twoPointsThenFar();
            arm();
            run.backToBirdbathAtNextHome();
            run.wizard->button(QWizard::CustomButton2)->click();
            fitMade();
            QCOMPARE(int(g_captureData.admCalibration.collected), 3);
            toldOnce();
            cancelRestores();
        } else if (path == "result") {
            twoPointsThenFar();
            if (call == "getRTData") {
                // The read as the last point is taken goes through: the page's own reads fail.
                run.sim().failNext(call.toStdString(), ZS_INJECTED, times, {1, "GUI"});
                run.backToBirdbathAtNextHome();
                run.wizard->button(QWizard::CustomButton2)->click();
                QTRY_COMPARE(run.wizard->currentId(), 3);
            } else {
                // The beam breaks on the way back; the page's homes are refused.
                run.sim().setOperatorScript({{zemsim::OperatorEvent::Home, Placement::breakBeam()}});
                run.wizard->button(QWizard::CustomButton2)->click();
                QTRY_COMPARE(run.wizard->currentId(), 3);
                arm();
            }
            QTRY_VERIFY(!messages().isEmpty());
            QVERIFY(run.wizard->resultPage->timerRunning());
            QVERIFY(!run.wizard->resultPage->hasValidFit());
            run.sim().clearFaults();
            if (call == "Home") {
                run.sim().applyPlacement(Placement::restoreBeam());
                run.backToBirdbathAtNextHome();
            }
            fitMade();
            toldOnce();
            cancelRestores();
        } else if (path == "finish") {
            finishWithFault();
            QTRY_VERIFY(!run.wizard->finishing());
            QVERIFY(run.wizard->isVisible());
            QCOMPARE(run.sim().uploadCount(), 0);
            QVERIFY(run.main.report.text.isEmpty());
            toldOnce();
            QVERIFY(messages()[0].contains("The ADM calibration was not applied"));
            // The fault gone, Finish completes with the fitted line.
            run.sim().clearFaults();
            run.wizard->button(QWizard::FinishButton)->click();
            QTRY_VERIFY(run.wizard->isHidden());
            QCOMPARE(run.wizard->result(), int(QDialog::Accepted));
            uploadedTheFit();
            QVERIFY(run.calibrationModeLeft());
            QCOMPARE(messages().size(), 1);
        } else if (path == "finished") {
            finishWithFault();
            QTRY_VERIFY(run.wizard->isHidden());
            QCOMPARE(run.wizard->result(), int(QDialog::Accepted));
            uploadedTheFit();
            const QString note = "could not be fully returned from ADM calibration mode";
            if (told.isEmpty()) {
                QVERIFY(messages().isEmpty());
                QVERIFY(run.calibrationModeLeft());
                QVERIFY(!run.main.report.text.contains(note));
            } else {
                toldOnce();
                QVERIFY(messages()[0].contains(note));
                QVERIFY(messages()[0].contains("Disconnect and connect the tracker again"));
                QVERIFY(run.main.report.text.contains(note));
            }
        } else if (path == "cancel") {
            run.open();
            run.choose("manualPick");
            run.pick({5000});
            arm();
            run.wizard->reject();
            QTRY_VERIFY(run.wizard->isHidden());
            QCOMPARE(run.sim().uploadCount(), 0);
            if (told.isEmpty()) {
                QVERIFY(messages().isEmpty());
                QVERIFY(run.ownTermsInPlace());
                QVERIFY(run.calibrationModeLeft());
            } else {
                toldOnce();
                QVERIFY(messages()[0].contains("Disconnect and connect the tracker again"));
            }
        }
    }

    void lowIntensity_data()
    {
        QTest::addColumn<bool>("atPick");
        QTest::addColumn<bool>("atBirdbath");
        QTest::newRow("none") << false << false;
        QTest::newRow("during picks") << true << false;
        QTest::newRow("at the birdbath") << false << true;
        QTest::newRow("both") << true << true;
    }
    void lowIntensity()
    {
        QFETCH(bool, atPick);
        QFETCH(bool, atBirdbath);
        Run run;
        run.open();
        run.choose("manualPick", 3);
        run.pick({2000, 6000});
        run.moveTo(20000);
        // Tilted 27 degrees the SMR returns under 0.15 V at 20 m; at 28
        // degrees under 0.3 V at the birdbath.
        if (atPick)
            run.sim().applyPlacement(Placement::pose(0, 27));
        std::vector<zemsim::OperatorStep> extra;
        extra.push_back({zemsim::OperatorEvent::WithPrevious, Placement::pose(0, atBirdbath ? 28 : 0)});
        run.backToBirdbathAtNextHome(extra);
        run.wizard->button(QWizard::CustomButton2)->click();
        QTRY_COMPARE(run.wizard->currentId(), 3);
        QCOMPARE(g_captureData.admCalibration.admIntensities[3] < 0.15f, atPick);
        QCOMPARE(run.wizard->introPage->lowIntensityDuringCalibration, atPick);
        QCOMPARE(run.wizard->introPage->lowIntensityAtBirdbath, atBirdbath);
        QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
        const QString text = run.pageText();
        QCOMPARE(text.contains("WARNING: ADM Calibration was done at low ADM Intensity."), atPick);
        QCOMPARE(text.contains("WARNING: Low ADM Intensity at Birbbath was recorded."), atBirdbath);
        QCOMPARE(run.wizard->resultPage->watermark,
                 QString(atPick ? ":/rsc/image/Intensity_Warning.PNG" : ":/rsc/image/watermark1.png"));
        run.wizard->reject();
    }

    // The tracker's head starts to move a moment after it accepts the home
    // that follows the last point, so the record read at once still has the
    // beam on the SMR where the last point was taken (5 m out): a good SMR
    // warns of nothing; one returning exactly 0.3 V neither; just below 0.3 V
    // it warns. The light is set through the SMR's loss when rolled half a
    // turn, from what it returns without that loss.
    void birdbathIntensityReadAsTheHomeIsAccepted_data()
    {
        QTest::addColumn<float>("intensity"); // 0: as the SMR returns it
        QTest::addColumn<bool>("warns");
        QTest::newRow("good SMR") << 0.0f << false;
        QTest::newRow("0.3 V") << 0.3f << false;
        QTest::newRow("below 0.3 V") << std::nextafter(0.3f, 0.0f) << true;
    }
    void birdbathIntensityReadAsTheHomeIsAccepted()
    {
        QFETCH(float, intensity);
        QFETCH(bool, warns);
        Run run;
        zemsim::Control c = run.sim();
        zemsim::HiddenErrors e = c.errors();
        e.admRollLoss[kNest] = 0;
        c.setErrors(e);
        run.open();
        run.choose("manualPick", 3);
        c.applyPlacement(Placement::pose(180, 0));
        for (int k = 0; k < 3; ++k) {
            run.moveTo(2000 + 1500 * k);
            if (k == 2 && intensity > 0) {
                const double returned = zemtest::record(run.tracker.device).admIntensity;
                e.admRollLoss[kNest] = 1.0 - double(intensity) / returned;
                c.setErrors(e);
                QCOMPARE(zemtest::record(run.tracker.device).admIntensity, intensity);
            }
            // The clock stands still here: only the last home may wait for the head.
            if (k == 2)
                c.setMotionLatency(0.05);
            run.wizard->button(QWizard::CustomButton2)->click();
            QTRY_COMPARE(int(g_captureData.admCalibration.collected), k + 1);
        }
        QTRY_COMPARE(run.wizard->currentId(), 3);
        QCOMPARE(run.wizard->introPage->lowIntensityAtBirdbath, warns);
        // The user carries the SMR home and the homing ends there.
        c.setMotionLatency(0);
        c.placeSmrInNest(kNest);
        c.advance(0.05);
        QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
        QCOMPARE(run.pageText().contains("WARNING: Low ADM Intensity at Birbbath was recorded."), warns);
        QVERIFY(!run.pageText().contains("WARNING: ADM Calibration was done at low ADM Intensity."));
        QVERIFY(run.wizard->resultPage->hasValidFit());
        run.wizard->reject();
    }

    // The stable page takes a point each time the SMR comes to rest after a
    // move, never at the rest it starts in, and never warns for a weak point.
    void stablePoints()
    {
        Run run;
        run.open();
        run.choose("stablePt", 3);
        ALCProcStablePt *page = run.wizard->stablePage;
        QCOMPARE(run.wizard->currentId(), 2);
        QVERIFY(!run.wizard->testOption(QWizard::HaveCustomButton2));
        QCOMPARE(page->title(), QString("Measured Points 0"));
        QVERIFY(page->bbCalibrationDistance > 0);
        QTRY_VERIFY(page->trigger().okCount() > 100);
        QCOMPARE(int(g_captureData.admCalibration.collected), 0);

        run.moveTo(3000);
        QTRY_COMPARE_WITH_TIMEOUT(int(g_captureData.admCalibration.collected), 1, 20000);
        QCOMPARE(page->title(), QString("Measure Points 1"));
        run.moveTo(9000);
        run.sim().applyPlacement(Placement::pose(0, 29)); // weak, but still taken
        QTRY_COMPARE_WITH_TIMEOUT(int(g_captureData.admCalibration.collected), 2, 20000);
        QVERIFY(g_captureData.admCalibration.admIntensities[2] < 0.15f);
        run.sim().applyPlacement(Placement::pose(0, 0));
        run.backToBirdbathAtNextHome();
        run.moveTo(17000);
        QTRY_COMPARE_WITH_TIMEOUT(run.wizard->currentId(), 3, 20000);
        QVERIFY(!run.wizard->introPage->lowIntensityDuringCalibration);
        QTRY_VERIFY(!run.wizard->resultPage->timerRunning());
        QVERIFY(run.wizard->resultPage->hasValidFit());
        QVERIFY(std::fabs(run.wizard->resultPage->coefficientA - kAdmSlope) < 1e-6);
        run.wizard->reject();
    }
};

QTEST_MAIN(TestAlcWizard)
#include "tst_alcwizard.moc"
