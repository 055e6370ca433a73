// The ADM verification wizard end to end against a simulated tracker on the
// rail: manual and stable-point picking, the table, the log block, the
// report section and, in utility mode, the saved plot.
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "core/memfile.h"
#include "core/stabilitywindow.h"
#include "platform/manualclock.h"
#include "platform/memoryregistrystore.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/admvrfrun.h"
#include "tests/common/filesizelimit.h"
#include "tests/common/languages.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfresult.h"
#include "wizards/distance/admvrfstablept.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/plotwidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsView>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace {

// Creating this key under the local-machine store makes the result page build its plot, as
// utilityKeyAppearsLater shows by creating it after the wizard already exists.
const char *const kUtilityKey = "Software\\Quornell\\ZEMUtilityKey";
// Rail stops in millimetres for the five-point runs; each differs from the one before, so every
// step is a real move of the SMR.
const int kDistances[] = {2000, 5000, 10000, 15000, 20000};
using admvrf::Run;

// IFM - ADM the tracker's error model gives at an IFM reading: the ADM reads
// (r + B)/(1 - A) less its reference term, the IFM the range plus the nest's
// belief error.
double injectedDifference(Run &run, double ifm)
{
    // Recomputes from the simulator's working parameters and hidden errors what the tracker should
    // report, so the table and log can be checked against a known answer. Example: with all hidden
    // errors, the birdbath terms and admActive[3] at zero, and admOffset at 0.01, range equals
    // ifm, the ADM reads ifm + 0.01 and the result is -0.01.
    const zemsim::PrmSet prm = run.sim().workingPrm();
    const zemsim::HiddenErrors e = run.sim().errors();
    // Takes the difference between the working birdbath value and its hidden error off the IFM
    // reading to get the range the ADM formula starts from.
    const double range = ifm - (prm.birdbath[0] - e.birdbath[0]);
    // Applies the offset and slope as (range + offset)/(1 - slope), then subtracts admActive[3]
    // from the switches.
    const double adm = (range + e.admOffset) / (1.0 - e.admSlope) - run.sim().switches().admActive[3];
    return ifm - adm;
}

// The captured words are floats: each reading carries up to half a unit in
// the last place, which the table cannot be closer than.
double tolerance(double mm)
{
    // Rounds to float as the captured words do, so the spacing is taken at the value actually
    // stored.
    const float f = float(mm);
    // Adds one float step at the value to 0.001. Example: at 10000 mm the float spacing is 2^-10,
    // about 0.00098, so the tolerance is about 0.00198. At 2000 mm it is 2^-13, about 0.00012,
    // giving about 0.00112.
    return 0.001 + double(std::nextafter(f, std::numeric_limits<float>::max()) - f);
}

// Checks rows 0 to points-1 of a pick page's table against capture entries 1 to points. For each
// row it checks the difference, the IFM text and the red marking, then that nothing lies past the
// last point and that no column cuts its text.
void checkTable(Run &run, AdmPickPage *page, int points)
{
    const AdmCaptureArea &area = g_captureData.admVerification;
    QTableWidget *table = run.table(page);
    for (int k = 1; k <= points; ++k) {
        const double ifmMm = area.ifmDistances[k];
        const double expected = injectedDifference(run, ifmMm);
        const double shown = table->item(k - 1, 3)->text().toDouble();
        // The extra 0.000005 is half a unit in a fifth decimal place, room for the table's
        // rounding on top of the float error.
        QVERIFY2(std::fabs(shown - expected) <= tolerance(ifmMm) + 0.000005,
                 qPrintable(QString("point %1 at %2 mm: shown %3, injected %4")
                                .arg(k)
                                .arg(ifmMm)
                                .arg(shown)
                                .arg(expected)));
        // Column 0 shows the IFM as a float, right-aligned in 15 characters with five decimals.
        // The float conversion means the shown value is the stored one, not the double.
        QCOMPARE(table->item(k - 1, 0)->text(), QString("%1").arg(float(ifmMm), 15, 'f', 5));
        // A row is red exactly when the difference passes the limit. Above 10000 mm of ADM
        // distance the limit is distance times 1e-5, so 15000 mm gives 0.15. At or below 10000 mm
        // it is 0.01, so 10000 mm itself still uses 0.01.
        const bool red = table->item(k - 1, 3)->foreground().color() == QColor(Qt::red);
        QCOMPARE(red,
                 std::fabs(expected) > (area.admDistances[k] > 10000 ? area.admDistances[k] * 1e-5 : 0.01));
    }
    // The table has 5000 rows but only filled rows carry items, so row `points` must still be
    // empty.
    QVERIFY(table->item(points, 0) == nullptr);
    // Every value shows whole.
    const QAbstractItemView *view = table;
    for (int c = 0; c < table->columnCount(); ++c)
        QVERIFY2(table->columnWidth(c) >= view->sizeHintForColumn(c),
                 qPrintable(QString("column %1").arg(c)));
}

} // namespace

class TestAdmVrfWizard : public QObject {
    Q_OBJECT

private slots:
    // State straight after construction, before anything is opened; a plain Run is not in utility
    // mode, so no plot exists yet.
    void construction()
    {
        Run run;
        AdmVrfWzd &w = *run.wizard;
        QCOMPARE(w.objectName(), QString("AdmVrfWzdClass"));
        QCOMPARE(w.windowTitle(), QString("ADM Verification Wizard"));
        QCOMPARE(w.pageIds(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(w.buttonText(QWizard::FinishButton), QString("Finish/Report"));
        QCOMPARE(w.wizardStyle(), QWizard::ModernStyle);
        // The distance text dialog has no parent, so hiding the wizard does not hide it on its
        // own; cancelOnPickPage checks that it is closed.
        QVERIFY(w.textDialog.parent() == nullptr);
        QVERIFY(w.findChild<QRadioButton *>("stablePt") && w.findChild<QRadioButton *>("manualPick"));
        QVERIFY(!w.findChild<QRadioButton *>("stablePt")->isChecked());
        QVERIFY(!w.findChild<QRadioButton *>("manualPick")->isChecked());
        QCOMPARE(run.table(w.manualPage)->columnCount(), 4);
        QCOMPARE(run.table(w.manualPage)->horizontalHeaderItem(3)->text(), QString("IFM-ADM (mm)"));
        QVERIFY(!w.resultPage->plot);
    }

    // Opening homes with the main window's SMR; without a choice Next stays
    // and says what is missing.
    void introPage()
    {
        Run run;
        // Set before open so the homing uses this SMR index.
        run.main.currentSmrIndex = 2;
        run.open();
        QCOMPARE(run.main.homes, QList<int>{2});
        QCOMPARE(run.wizard->homeSmrIndex, 2);
        // With neither option chosen, Next stays on page 0 and shows one prompt naming both
        // choices.
        run.wizard->next();
        QCOMPARE(run.wizard->currentId(), 0);
        QCOMPARE(run.services.prompts().messageTexts(),
                 QStringList{QString(
                     "Choose how the points are taken: \"Pick Stable Point\" or \"Pick Manually\".")});
        // Choosing an option also moves on, here to the manual page 1, which sizes the capture
        // area to 5000 points.
        run.choose("manualPick");
        QCOMPARE(run.wizard->currentId(), 1);
        QCOMPARE(g_captureData.admVerification.pointCount, 5000u);
        QVERIFY(run.wizard->testOption(QWizard::HaveCustomButton2));
        QCOMPARE(run.wizard->buttonText(QWizard::CustomButton2), QString("Pick"));
        // Going back homes a second time, removes the Pick button and stops the page's tick.
        run.wizard->back();
        QCOMPARE(run.wizard->currentId(), 0);
        QCOMPARE(run.main.homes.size(), 2);
        QVERIFY(!run.wizard->testOption(QWizard::HaveCustomButton2));
        QVERIFY(!run.wizard->manualPage->timerRunning());
    }

    // In millimetres; inches, chosen on the Units page: tst_distance_results.
    void manualRun()
    {
        Run run;
        run.open();
        run.choose("manualPick");
        AdmVrfProc *page = run.wizard->manualPage;
        QCOMPARE(page->title(), QString("Picked Points 0"));
        QCOMPARE(run.table(page)->rowCount(), 5000);
        QCOMPARE(run.table(page)->horizontalHeaderItem(0)->text(), QString("IFM (mm)"));

        int n = 0;
        for (int d : kDistances) {
            // Lets events run briefly after the move so the page sees the new position before
            // Pick.
            run.moveTo(d);
            progress::pass(5);
            run.wizard->button(QWizard::CustomButton2)->click();
            // Set from the press until the point has been collected.
            QVERIFY(page->pickPending);
            // A second Pick before the point is in does nothing.
            run.wizard->button(QWizard::CustomButton2)->click();
            ++n;
            // Waits for the collected point; one Triggered sound per point below shows the double
            // press took only one.
            QTRY_COMPARE(page->lastCollected, n);
            QVERIFY(!page->pickPending);
        }
        QCOMPARE(int(g_captureData.admVerification.collected), n);
        QCOMPARE(page->title(), QString("Picked Points %1").arg(n));
        QCOMPARE(run.services.sound().procedureFiles().count("ZEM_Sound/Triggered.wav"), n);
        checkTable(run, page, n);

        // Next from the manual page goes straight to the result page 3, skipping the stable-point
        // page.
        run.wizard->next();
        QCOMPARE(run.wizard->currentId(), 3);
        QCOMPARE(run.wizard->pointsCollected, n);
        QVERIFY(!page->timerRunning());

        // The log block: head, the unit's header and one row per point.
        const QStringList log = run.logText().split('\n');
        // The log block is found by its head. Firmware follows on the next line, the column header
        // is five lines down, and one row per point follows it.
        const int head = log.indexOf(QRegularExpression("^ADM Verification at: .*"));
        QVERIFY(head >= 0);
        QCOMPARE(log[head + 1], QString("Firmware version used : 3.14"));
        const QString u = "mm";
        // The manual header separates columns with doubled tabs; the stable-point header at the
        // same place uses single tabs.
        QCOMPARE(log[head + 5], QString("IFM(%1)\t\tADM(%1)\t\tIFM-ADM(%1)\tADM_Intensity(V)").arg(u));
        const AdmCaptureArea &area = g_captureData.admVerification;
        for (int k = 1; k <= n; ++k) {
            // Each row has four tab-separated cells: the IFM padded to four decimals, then the
            // ADM, the difference and the intensity.
            const QStringList cells = log[head + 5 + k].split('\t');
            QCOMPARE(cells.size(), 4);
            QCOMPARE(cells[0].trimmed(), QString::number(area.ifmDistances[k], 'f', 4));
            const double diff = cells[2].toDouble();
            // The looser 0.00005 is half a unit in the log's fourth decimal.
            QVERIFY(std::fabs(diff - injectedDifference(run, area.ifmDistances[k])) <=
                    tolerance(area.ifmDistances[k]) + 0.00005);
        }
        // A blank line closes the block right after the last point.
        QCOMPARE(log[head + 6 + n], QString());

        // The result and its one report section at Finish.
        const QString message = run.wizard->resultPage->findChild<QTextEdit *>("resultMsg")->toPlainText();
        QCOMPARE(
            message,
            QString("ADM Verification Procedure is stopped. Total of %1 points are collected in the process.")
                .arg(n));
        // Angle brackets in the notes must reach the report escaped as &lt; and &gt;.
        run.wizard->resultPage->findChild<QTextEdit *>("addNotes")->setPlainText("rail <A>");
        // Only the text appended by Finish is inspected, so earlier report content does not count.
        const int before = run.main.report.text.size();
        run.wizard->button(QWizard::FinishButton)->click();
        const QString added = run.main.report.text.mid(before);
        QCOMPARE(added.count("Tracker System Check : ADM Verification"), 1);
        QCOMPARE(added.count("<tr><td>"), n);
        QVERIFY(
            added.contains("<html><b>Notes:</b> rail &lt;A&gt;</html><html><br><br></br></br></html>\r\n"));
        QVERIFY(added.contains("ADM Distance(mm)"));
        // Outside utility mode there is no image, no plots folder, and the wizard's own report
        // buffer is emptied once handed over.
        QVERIFY(!added.contains("<img"));
        QVERIFY(run.wizard->report.isEmpty());
        QVERIFY(!QDir(run.services.filePath("ADMVeriPlots")).exists());
        QVERIFY(run.services.sound().procedureFiles().endsWith("ZEM_Sound/Connected.wav"));
    }

    // The stable-point page has no Pick button; points come when the SMR has moved and come to
    // rest.
    void stablePointRun()
    {
        Run run;
        run.open();
        run.choose("stablePt");
        AdmVrfStablePt *page = run.wizard->stablePage;
        QCOMPARE(run.wizard->currentId(), 2);
        QVERIFY(!run.wizard->testOption(QWizard::HaveCustomButton2));
        QCOMPARE(page->title(), QString("Measured Points 0"));

        // At rest from the start: no point until the SMR has been moved.
        QTRY_VERIFY(page->trigger().okCount() > 100);
        QCOMPARE(page->lastCollected, 0);

        int n = 0;
        for (int d : kDistances) {
            run.moveTo(d);
            ++n;
            // Stable detection needs time after each move, hence the 20 s timeout.
            QTRY_COMPARE_WITH_TIMEOUT(page->lastCollected, n, 20000);
            QVERIFY(run.wizard->introPage->pointTaken);
        }
        // Resting on gives no further point.
        const int okBefore = page->trigger().okCount();
        QTRY_VERIFY(page->trigger().okCount() > okBefore + 100);
        QCOMPARE(page->lastCollected, n);
        QCOMPARE(page->title(), QString("Measured Points %1").arg(n));
        QCOMPARE(page->watermark, QString(":/rsc/image/NextPos.PNG"));
        checkTable(run, page, n);

        run.wizard->next();
        const QStringList log = run.logText().split('\n');
        const int head = log.indexOf(QRegularExpression("^ADM Verification at: .*"));
        QVERIFY(head >= 0);
        QCOMPARE(log[head + 5], QString("IFM(mm)\tADM(mm)\tIFM-ADM(mm)\tADM intensity(V)"));
        QCOMPARE(log[head + 6 + n], QString());

        const int before = run.main.report.text.size();
        // accept() takes the same reporting path as the Finish button.
        run.wizard->accept();
        const QString added = run.main.report.text.mid(before);
        QCOMPARE(added.count("Tracker System Check : ADM Verification"), 1);
        QCOMPARE(added.count("<tr><td>"), n);
    }

    // Cancel aborts the running task and reports nothing.
    void cancel()
    {
        // One point and Next fill the report buffer, so Cancel has something it must not hand
        // over.
        Run run;
        run.open();
        run.choose("manualPick");
        run.pickAt(5000);
        run.wizard->next();
        QVERIFY(!run.wizard->report.isEmpty());
        const QString before = run.main.report.text;
        // Clearing the journal makes the AbortTask count below come only from Cancel.
        run.sim().clearJournal();
        run.wizard->button(QWizard::CancelButton)->click();
        QVERIFY(run.wizard->isHidden());
        QCOMPARE(run.main.report.text, before);
        QVERIFY(run.wizard->report.isEmpty());
        QCOMPARE(run.tracker.calls("AbortTask"), 1);

        // Opening again starts at the intro page and homes.
        run.open();
        QCOMPARE(run.wizard->currentId(), 0);
        QCOMPARE(run.main.homes.size(), 2);
        QVERIFY(!run.wizard->introPage->pointTaken);
    }

    // Cancel on a pick page stops its tick and closes the distance window.
    void cancelOnPickPage()
    {
        // Ticking the stable page's checkbox opens the distance window while the page's timer
        // runs; reject must stop both.
        Run run;
        run.open();
        run.choose("stablePt");
        run.wizard->stablePage->findChild<QCheckBox *>("checkBox")->setChecked(true);
        QTRY_VERIFY(run.wizard->textDialog.isVisible());
        QVERIFY(run.wizard->stablePage->timerRunning());
        run.wizard->reject();
        QVERIFY(!run.wizard->stablePage->timerRunning());
        QVERIFY(!run.wizard->textDialog.isVisible());
    }

    // The 5000th point ends the page as Next would.
    void fullCapture()
    {
        Run run;
        run.open();
        run.choose("manualPick");
        // The trigger is called 5000 times directly on the device without Pick, each returning 0;
        // the page collects every point and moves on to page 3 by itself.
        run.moveTo(3000);
        for (int i = 0; i < 5000; ++i)
            QCOMPARE(run.tracker.device.TrackerCommandTrigger(), 0);
        QTRY_COMPARE(run.wizard->currentId(), 3);
        QCOMPARE(run.wizard->pointsCollected, 5000);
        QVERIFY(run.wizard->introPage->allPointsTaken);
        QVERIFY(run.services.sound().procedureFiles().contains("ZEM_Sound/MeasureDone"));
        // The last row, index 4999, is filled.
        QVERIFY(run.table(run.wizard->manualPage)->item(4999, 3) != nullptr);
        // No Pick was pressed: the run counts as having no point taken.
        QCOMPARE(run.wizard->resultPage->findChild<QTextEdit *>("resultMsg")->toPlainText(),
                 QString("ADM Verification Procedure Canceled."));
        QCOMPARE(run.wizard->report.count("<tr><td>"), 5000);
    }

    // Next with no point taken gives the cancelled message and a report with no rows.
    void cancelledWithoutPoints()
    {
        Run run;
        run.open();
        run.choose("manualPick");
        run.wizard->next();
        const QString message = run.wizard->resultPage->findChild<QTextEdit *>("resultMsg")->toPlainText();
        QCOMPARE(message, QString("ADM Verification Procedure Canceled."));
        QCOMPARE(run.wizard->report.count("<tr><td>"), 0);
    }

    void utilityModePlot()
    {
        // Run(true) starts in utility mode, so the result page has a plot from construction on.
        Run run(true);
        QVERIFY(run.wizard->resultPage->plot);
        run.open();
        run.choose("manualPick");
        for (int d : kDistances)
            run.pickAt(d);
        run.wizard->next();
        AdmVrfResult *result = run.wizard->resultPage;
        QVERIFY(result->findChild<QGraphicsView *>("graphicsView")->isVisible());
        const QString path = result->plotPath;
        // The plot file goes into ADMVeriPlots under the services' file path with this exact name.
        QCOMPARE(path, run.services.filePath("ADMVeriPlots/ADMVerification_05_03_24_14_07_09.png"));
        QImage image(path);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 200 && image.height() > 150);
        // Setting QV_KEEP_PLOT to a path keeps a copy of the saved plot for inspection.
        if (!qEnvironmentVariableIsEmpty("QV_KEEP_PLOT"))
            image.save(qEnvironmentVariable("QV_KEEP_PLOT"));

        const int before = run.main.report.text.size();
        run.wizard->accept();
        const QString added = run.main.report.text.mid(before);
        // The report embeds the saved image at a fixed 680 by 450.
        QVERIFY(added.contains("<html><body><h2><img src = '" + path +
                               "' height='450' width='680'/></h2></body></html>"));
    }

    // A run whose result page grew the wizard (the plot in utility mode, or
    // the user's hand) keeps that size and its page when it is minimised and
    // restored, and leaves the next opening at the size of the first: the
    // intro page is not stretched. A second opening while it is shown keeps
    // what the user gave it.
    void reopensAtItsFirstSize()
    {
        Run run(true);
        run.open();
        // The first size is read only once the window is exposed, after the window system has
        // placed it.
        QVERIFY(progress::waitForExposed(run.wizard.get()));
        const QSize first = run.wizard->size();
        run.choose("manualPick");
        run.pickAt(2000);
        run.wizard->next();
        QCOMPARE(run.wizard->currentId(), 3);
        progress::pass(50);
        // expandedTo keeps the grown size at least the current one, in case the result page has
        // already enlarged the wizard.
        const QSize grown = run.wizard->size().expandedTo(first + QSize(120, 160));
        run.wizard->resize(grown);
        QTRY_COMPARE(run.wizard->size(), grown);
        // The size and page must survive a minimise and restore, each step given time to settle.
        run.wizard->showMinimized();
        QTRY_VERIFY(run.wizard->isMinimized());
        progress::pass(50);
        run.wizard->showNormal();
        QTRY_VERIFY(!run.wizard->isMinimized());
        progress::pass(50);
        QVERIFY(run.wizard->isVisible());
        QCOMPARE(run.wizard->size(), grown);
        QCOMPARE(run.wizard->currentId(), 3);
        run.wizard->accept();
        QVERIFY(!run.wizard->isVisible());

        // After accept, a new opening must come back at the first size, with the intro page no
        // smaller than its minimum size hint.
        run.open();
        QVERIFY(progress::waitForExposed(run.wizard.get()));
        QCOMPARE(run.wizard->currentId(), 0);
        progress::pass(50);
        QCOMPARE(run.wizard->size(), first);
        const QWizardPage *intro = run.wizard->currentPage();
        QVERIFY(intro->width() >= intro->minimumSizeHint().width());
        QVERIFY(intro->height() >= intro->minimumSizeHint().height());

        // Opening again while already shown keeps the size the user gave it.
        run.wizard->resize(grown);
        QTRY_COMPARE(run.wizard->size(), grown);
        run.open();
        progress::pass(50);
        QCOMPARE(run.wizard->size(), grown);
        run.wizard->reject();
    }

    // After a manual and a stable-point run alike, the plot's axes carry
    // their titles with the unit, the error axis's whole on one line, and
    // every label of the error axis whole within it, the top one too; in
    // English and in Chinese.
    void plotAxisTitlesWhole_data()
    {
        // option is the intro radio button's object name; catalogue is a translation file path,
        // and the English title strings are compared only for rows without one.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("catalogue");
        const QString chinese = QStringLiteral(QV_PROGRAM_DIR "/translations/quenvalis_zh_CN.qm");
        QTest::newRow("manual") << "manualPick" << QString();
        QTest::newRow("stable point") << "stablePt" << QString();
        QTest::newRow("manual, Chinese") << "manualPick" << chinese;
    }
    void plotAxisTitlesWhole()
    {
        QFETCH(QString, option);
        QFETCH(QString, catalogue);
        const Catalogue language(catalogue);
        QVERIFY(language.loaded());
        Run run(true);
        run.open();
        run.choose(qPrintable(option));
        if (option == QLatin1String("manualPick")) {
            run.pickAt(5000);
        } else {
            // A point once the beam has held long enough and the SMR has moved.
            QTRY_VERIFY(run.wizard->stablePage->trigger().okCount() > 100);
            run.moveTo(5000);
            QTRY_COMPARE_WITH_TIMEOUT(run.wizard->stablePage->lastCollected, 1, 20000);
        }
        run.wizard->next();
        QCOMPARE(run.wizard->currentId(), 3);
        const PlotWidget *plot = run.wizard->resultPage->plot.get();
        if (catalogue.isEmpty()) {
            QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QString("Distance (mm)"));
            QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), QString("IFM-ADM Error (mm)"));
        }
        const QwtScaleWidget *errors = plot->axisWidget(QwtPlot::yLeft);
        // The length along the vertical axis left for text: contents height less the scale's start
        // and end border distances.
        const auto room = [errors] {
            return errors->contentsRect().height() - errors->startBorderDist() - errors->endBorderDist();
        };
        // The title's width is its length along the rotated axis. QTRY_VERIFY2 waits for the
        // layout to settle.
        const double title = errors->title().textSize(errors->font()).width();
        QTRY_VERIFY2(title <= room(), qPrintable(QString("%1 px for %2 px").arg(room()).arg(title)));
        // Lists the error-axis labels that do not fit whole; an empty list passes.
        const QStringList cut = admvrf::cutErrorLabels(*plot);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // QV_GRAB_DIR saves a screenshot per row, named by option with -zh for the translated one.
        if (!qEnvironmentVariableIsEmpty("QV_GRAB_DIR"))
            run.wizard->grab().save(
                QDir(qEnvironmentVariable("QV_GRAB_DIR"))
                    .filePath(QString("adm-result-%1%2.png").arg(option, catalogue.isEmpty() ? "" : "-zh")));
        run.wizard->accept();
    }

    // A point whose difference is not a number is out of tolerance, and the
    // page, the report, the log and the plot say it could not be measured.
    void pointNotMeasured()
    {
        Run run(true);
        run.open();
        run.choose("manualPick");
        run.pickAt(5000);
        // Queues one sample whose second value is NaN, taken by the next pick at 10000 mm; it
        // shows as "nan" in column 1 and turns row 1 red.
        run.sim().queueSamples(1, {10000.0, std::numeric_limits<double>::quiet_NaN(), 1.2});
        run.pickAt(10000);
        QTableWidget *table = run.table(run.wizard->manualPage);
        QCOMPARE(table->item(1, 3)->foreground().color(), QColor(Qt::red));
        QCOMPARE(table->item(1, 1)->text().trimmed(), QString("nan"));

        run.wizard->next();
        AdmVrfResult *result = run.wizard->resultPage;
        QVERIFY(result->findChild<QTextEdit *>("resultMsg")
                    ->toPlainText()
                    .contains("1 point(s) could not be measured (IFM-ADM is not a number) and are out of "
                              "tolerance."));
        QCOMPARE(run.wizard->report.count("<font color = red>not measured</font>"), 1);
        QVERIFY(run.logText().contains("IFM-ADM could not be measured at point(s) 2: out of tolerance\n"));
        // The plot's curves in order: two limits, the measured differences and the marks for
        // unmeasured points.
        const QwtPlotItemList curves = result->plot->itemList(QwtPlotItem::Rtti_PlotCurve);
        QStringList titles;
        for (QwtPlotItem *item : curves)
            titles << item->title().text();
        QCOMPARE(titles, (QStringList{"Upper Limit ", "Lower Limit ", "IFM-ADM ", "Not measured "}));
        // The NaN point appears only as a mark at 10000 mm, and the difference curve holds only
        // the one measured point.
        const auto *marks = static_cast<QwtPlotCurve *>(curves[3]);
        QCOMPARE(int(marks->dataSize()), 1);
        QCOMPARE(marks->sample(0).x(), 10000.0);
        QCOMPARE(int(static_cast<QwtPlotCurve *>(curves[2])->dataSize()), 1);
        run.wizard->accept();
    }

    // A plot that cannot be saved is told, leaves no partial picture, and
    // the report does not point to it.
    void plotNotSaved_data()
    {
        // Each row blocks the save in another way: a file where the folder should be, or a size
        // limit on writes.
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("folder cannot be made") << false;
        QTest::newRow("disk full") << true;
    }
    void plotNotSaved()
    {
        QFETCH(bool, fullDisk);
        Run run(true);
        const QString folder = run.services.filePath("ADMVeriPlots");
        if (!fullDisk) {
            // A file with the folder's name keeps the folder from being made; it stays on disk
            // after the QFile closes.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        run.open();
        run.choose("manualPick");
        run.pickAt(5000);
        {
            // Writes beyond 2 KB fail as on a full disk; the log stays below that.
            std::optional<FileSizeLimit> limit;
            if (fullDisk)
                limit.emplace(2048);
            run.wizard->next();
        }
        QCOMPARE(run.wizard->currentId(), 3);
        const QStringList messages = run.services.prompts().messageTexts();
        // Exactly one message, naming why the save failed and ending with the plot left out.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(fullDisk ? "The ADM verification plot could not be saved as"
                                               : "for the ADM verification plot could not be made"),
                 qPrintable(messages[0]));
        QVERIFY(messages[0].endsWith("The report will not include the plot."));
        QVERIFY(run.wizard->resultPage->plotPath.isEmpty());
        QVERIFY(run.wizard->report.contains("Tracker System Check : ADM Verification"));
        QVERIFY(!run.wizard->report.contains("<img"));
        if (fullDisk)
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        run.wizard->accept();
        QVERIFY(!run.main.report.text.contains("<img"));
    }

    // The key may appear while the wizard already exists.
    void utilityKeyAppearsLater()
    {
        // Run(false) has no plot at construction; the key is created afterwards and the plot
        // appears by the result page.
        Run run(false);
        QVERIFY(!run.wizard->resultPage->plot);
        run.services.registry().createKey(RegistryStore::LocalMachine, kUtilityKey);
        run.open();
        run.choose("manualPick");
        run.wizard->next();
        QVERIFY(run.wizard->resultPage->plot);
        QVERIFY(QFile::exists(run.wizard->resultPage->plotPath));
        QVERIFY(run.wizard->report.contains("<img src = '"));
        run.wizard->resultPage->resize(700, 500);
        run.wizard->accept();
    }

    // A missing spline file is told once per showing, and no point is taken.
    void splineFailure()
    {
        Run run;
        // A count of -1 keeps the spline check failing until cleared.
        run.sim().failNext("isADMSplineFilePresent", ZS_INJECTED, -1);
        run.open();
        run.choose("manualPick");
        progress::pass(50);
        // One device message on showing the manual page.
        QCOMPARE(run.services.prompts().shown(ScriptedPrompts::DeviceMessage).size(), 1);
        run.moveTo(5000);
        // A Pick then takes no point while the page keeps ticking.
        run.wizard->button(QWizard::CustomButton2)->click();
        progress::pass(50);
        QCOMPARE(run.wizard->manualPage->lastCollected, 0);
        QVERIFY(run.wizard->manualPage->timerRunning());
        // The result page leaves the section out and tells it again.
        run.wizard->next();
        QVERIFY(run.wizard->report.isEmpty());
        // The result page leaves the report section empty and tells the failure a second time.
        QCOMPARE(run.services.prompts().shown(ScriptedPrompts::DeviceMessage).size(), 2);
    }

    // Every call of the pick pages and of Cancel failing in turn: the user is
    // told which step failed, once where it repeats, and no point is claimed
    // that the tracker did not take.
    void deviceFaults_data()
    {
        QTest::addColumn<QString>("call");
        // Number of calls that fail; -1 keeps failing until clearFaults.
        QTest::addColumn<int>("times"); // -1: until the test clears it
        QTest::addColumn<QString>("told");
        QTest::newRow("capture start")
            << "TrackerCapturingOperation" << 1 << "Starting the ADM capture failed";
        QTest::newRow("live data") << "GetRTData" << -1 << "Reading the tracker's live data failed";
        QTest::newRow("FIFO") << "TrackerFIFOinformation" << -1 << "Reading the captured points failed";
        QTest::newRow("optical switch")
            << "OpticalSwitchMode" << 1 << "Switching the optical switch to the ADM failed";
        QTest::newRow("trigger") << "TrackerCommandTrigger" << 1 << "Taking the point failed";
        QTest::newRow("home after a lost beam")
            << "Home" << -1 << "Sending the tracker home after the beam was lost failed";
        QTest::newRow("abort at Cancel") << "AbortTask" << 1 << "Stopping the tracker's running task failed";
    }
    void deviceFaults()
    {
        QFETCH(QString, call);
        QFETCH(int, times);
        QFETCH(QString, told);
        Run run;
        // Re-reads the prompt texts on each call, so later checks see new messages.
        const auto messages = [&] { return run.services.prompts().messageTexts(); };
        run.open();
        // Armed after open, so the intro page's homing is not hit and only calls from choosing
        // onward are.
        run.sim().failNext(call.toStdString(), ZS_INJECTED, times);
        run.choose("manualPick");
        AdmVrfProc *page = run.wizard->manualPage;
        run.moveTo(5000);
        progress::pass(5);
        if (call == "TrackerCapturingOperation") {
            // Capture start fails while choosing; one message is already there.
            QCOMPARE(messages().size(), 1);
        } else if (call == "GetRTData") {
            // Points still come in.
            for (int n = 1; n <= 2; ++n) {
                run.wizard->button(QWizard::CustomButton2)->click();
                QTRY_COMPARE(page->lastCollected, n);
                run.moveTo(12000);
            }
        } else if (call == "TrackerFIFOinformation") {
            // A failing FIFO read reports and collects nothing. Once cleared, the pick still
            // pending completes without a second press.
            run.wizard->button(QWizard::CustomButton2)->click();
            QTRY_VERIFY(!messages().isEmpty());
            QCOMPARE(page->lastCollected, 0);
            run.sim().clearFaults();
            QTRY_COMPARE(page->lastCollected, 1);
        } else if (call == "OpticalSwitchMode" || call == "TrackerCommandTrigger") {
            // A failed switch or trigger clears pickPending, so the next press is not swallowed;
            // no point, no sound. The second press succeeds because the fault was set for one
            // call.
            run.wizard->button(QWizard::CustomButton2)->click();
            QVERIFY(!page->pickPending);
            QVERIFY(!run.wizard->introPage->pointTaken);
            QCOMPARE(run.services.sound().procedureFiles().count("ZEM_Sound/Triggered.wav"), 0);
            run.wizard->button(QWizard::CustomButton2)->click();
            QTRY_COMPARE(page->lastCollected, 1);
        } else if (call == "Home") {
            // Breaking the beam makes the page send the tracker home, which fails here; the beam
            // is restored after the message appears.
            run.sim().applyPlacement(zemsim::Placement::breakBeam());
            QTRY_VERIFY(!messages().isEmpty());
            run.sim().applyPlacement(zemsim::Placement::restoreBeam());
        } else if (call == "AbortTask") {
            // A failing AbortTask still lets Cancel hide the wizard.
            run.wizard->reject();
            QVERIFY(run.wizard->isHidden());
        }
        const QStringList shown = messages();
        // The first message names the failed step and the injected error code, and that step is
        // told only once overall.
        QVERIFY2(!shown.isEmpty() && shown[0].contains(told), qPrintable(shown.join(" | ")));
        QVERIFY(shown[0].contains(QString("(error %1)").arg(int(ZS_INJECTED))));
        QCOMPARE(shown.filter(told).size(), 1);
        run.sim().clearFaults();
        // Rejected only if still shown, since the AbortTask row has already hidden it.
        if (run.wizard->isVisible())
            run.wizard->reject();
    }

    void refusedPointToldOncePerShowing_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("picks") << "manualPick";
        QTest::newRow("stable points") << "stablePt";
    }
    // A tracker that takes no point: however often the SMR comes to rest,
    // the page tells the refusal once per showing, and once more when it is
    // shown anew; each press of Pick is answered.
    void refusedPointToldOncePerShowing()
    {
        QFETCH(QString, option);
        Run run;
        run.sim().failNext("TrackerCommandTrigger", ZS_INJECTED, -1);
        // Counts TrackerCommandTrigger entries in the simulator's journal, so each wait below ends
        // once a new trigger attempt has been made.
        const auto triggers = [&] {
            int n = 0;
            for (const zemsim::JournalEntry &e : run.sim().journal())
                n += e.name == "TrackerCommandTrigger";
            return n;
        };
        const auto told = [&] {
            return run.services.prompts().messageTexts().filter("Taking the point failed").size();
        };
        run.open();
        for (int showing = 1; showing <= 2; ++showing) {
            run.choose(qPrintable(option));
            auto *page = qobject_cast<AdmPickPage *>(run.wizard->currentPage());
            QVERIFY(page);
            // The stable-point step has watched the beam long enough.
            if (option == "stablePt")
                QTRY_VERIFY(page->trigger().okCount() > 100);
            // Three moves per showing; the manual page gets a Pick press after each.
            for (int d : {5000, 9000, 13000}) {
                const int before = triggers();
                run.moveTo(d);
                if (option == "manualPick") {
                    progress::pass(5);
                    run.wizard->button(QWizard::CustomButton2)->click();
                }
                QTRY_VERIFY_WITH_TIMEOUT(triggers() > before, 20000);
            }
            QCOMPARE(page->lastCollected, 0);
            // The manual page answers each press, three per showing; the stable page tells once
            // per showing. Counts add up across showings: 6 and 2 after the second.
            const int perShowing = option == "manualPick" ? 3 : 1;
            QCOMPARE(told(), showing * perShowing);
            // Back in the nest for the home the intro page makes.
            run.sim().applyPlacement(zemsim::Placement::inNest(0));
            run.wizard->back();
        }
    }

    // A value of the log head the tracker did not answer is logged as not
    // read, not as a plausible 0.0 or a missing station, and told once.
    void unreadLogHead_data()
    {
        QTest::addColumn<QString>("call");
        // Offset from the head line: firmware at 1, the weather values at 3 and 4.
        QTest::addColumn<int>("line"); // counted from "ADM Verification at:"
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<QString>("told");
        QTest::newRow("firmware") << "getFirmwareVersion" << 1
                                  << QStringList{"Firmware version used : could not be read"}
                                  << "Reading the firmware version failed";
        QTest::newRow("weather") << "getRTData" << 3
                                 << QStringList{"Air Temperature-Centigrade : could not be read",
                                                "Air Pressure-mm/Hg : could not be read"}
                                 << "Reading the air temperature and pressure failed";
    }
    void unreadLogHead()
    {
        QFETCH(QString, call);
        QFETCH(int, line);
        QFETCH(QStringList, logged);
        QFETCH(QString, told);
        Run run;
        run.open();
        run.choose("manualPick");
        run.pickAt(5000);
        // Armed after the pick, so only the reads made while the log is written at Next fail.
        run.sim().failNext(call.toStdString(), ZS_INJECTED, -1);
        run.wizard->next();
        run.sim().clearFaults();
        QCOMPARE(run.wizard->currentId(), 3);
        const QStringList log = run.logText().split('\n');
        const int at = log.indexOf(QRegularExpression("^ADM Verification at: .*"));
        QVERIFY(at >= 0);
        // The failed values appear as "could not be read" at their usual places in the head.
        QCOMPARE(log.mid(at + line, logged.size()), logged);
        const QStringList shown = run.services.prompts().messageTexts();
        QCOMPARE(shown.size(), 1);
        // A single message that starts with the step and quotes the "could not be read" marker
        // used in the log.
        QVERIFY2(shown[0].startsWith(told) && shown[0].contains("\"could not be read\""),
                 qPrintable(shown[0]));
    }

    void tessolRefusal()
    {
        // Of tracker types 0 to 4, only type 1 is refused, with a fixed text.
        QVERIFY(AdmVrfWzd::refusesTrackerType(1));
        for (int other : {0, 2, 3, 4})
            QVERIFY(!AdmVrfWzd::refusesTrackerType(other));
        QCOMPARE(AdmVrfWzd::refusalText(), QString("Cannot perform ADM Verification for an Tessol-Tracker."));
    }
};

// Builds the application and runs each private slot in order. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAdmVrfWizard)
#include "tst_admvrfwizard.moc"
