/*
 * Runs the birdbath calibration as a QWizard of twelve pages registered under fixed ids 0 to 11.
 * Finish (accept) writes the applicable corrections to the tracker, uploads the parameter file,
 * homes the tracker and appends a report section. The destructor then homes the tracker back to
 * the nest that was current when the wizard was built. The report takes its lengths from the
 * outside and inside measurement pages or, when scaleBarDone is set, from the scale-bar page.
 */
#include "wizards/distance/birdbathwzd.h"

#include "core/convertunit.h"
#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/memfile.h"
#include "core/wizardplacement.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/bbcomments.h"
#include "wizards/distance/bbinputdist.h"
#include "wizards/distance/bbintropagewzd.h"
#include "wizards/distance/bbmeasout.h"
#include "wizards/distance/bbpages.h"
#include "wizards/distance/bbpreintrowzd.h"
#include "wizards/distance/bbreportsection.h"
#include "wizards/distance/bbresultverdict.h"
#include "wizards/distance/bbresultwzd.h"
#include "wizards/distance/bbsbarcomments.h"
#include "wizards/distance/bbscalebar.h"
#include "wizards/distance/bbtrkaligninsidewzd.h"
#include "wizards/distance/bbtrkalignsbarwzd.h"
#include "wizards/distance/bbtrkalignwzd.h"
#include "wizards/distance/bbtrkinsidewzd.h"
#include "wizards/distance/pagefit.h"

#include <QPixmap>
#include <QTextStream>

birdbathwzd::birdbathwzd(QWidget *parent) : QWizard(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    // Remembered so the destructor can restore the main window's nest and home the tracker there.
    if (m_mainWindow)
        m_initialNestIndex = m_mainWindow->currentSmrIndex;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("birdbathWzdClass"));
    resize(400, 300);
    setWindowTitle(tr("Birdbath Calibration Wizard"));
    QMetaObject::connectSlotsByName(this);

    // Pages are built with the main window as parent so they reach its services; setPage then
    // makes the wizard their owner.
    m_preIntro = new bbPreintrowzd(parent);
    m_intro = new bbintropagewzd(parent);
    m_alignOut = new bbtrkalignwzd(parent);
    m_measOut = new bbMeasOut(parent);
    m_alignInside = new bbtrkaligninsidewzd(parent);
    m_measInside = new bbtrkinsidewzd(parent);
    m_result = new bbresultwzd(parent);
    m_insideComments = new bbcomments(parent);
    m_barComments = new bbsbarcomments(parent);
    m_inputDist = new bbinputdist(parent);
    m_alignBar = new bbtrkalignsbarwzd(parent);
    m_scaleBar = new bbscalebar(parent);
    setPage(0, m_preIntro);
    setPage(1, m_intro);
    setPage(2, m_alignOut);
    setPage(3, m_measOut);
    setPage(4, m_insideComments);
    setPage(5, m_alignInside);
    setPage(6, m_measInside);
    setPage(7, m_barComments);
    setPage(8, m_inputDist);
    setPage(9, m_alignBar);
    setPage(10, m_scaleBar);
    setPage(11, m_result);
    setStartId(0);
    scaleBarDone = false;

    setWizardStyle(QWizard::ModernStyle);
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/Birdbath_Intro.png")));
    // setOptions replaces every option, so it must come before the setOption calls that add to it.
    setOptions(QWizard::DisabledBackButtonOnLastPage);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setOption(QWizard::NoBackButtonOnStartPage, true);

    WizardPlacement::centreOnParentScreen(this, parent);
    PageFit::keepPagesWhole(this);
    // Handed out unchanged by captureParameters.
    captureMask = TCKDATAMASK{{0xE01C, 0}};
    captureCount = 6;
}

// One home, sent once the run is over: the pages' homes of the run (Finish's,
// a re-home) may still be under way, and a home refused as busy would leave
// the tracker on another nest, so the running one is aborted first.
birdbathwzd::~birdbathwzd()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->currentSmrIndex = m_initialNestIndex;
    CZEMDevice *device = m_mainWindow->device;
    if (!device)
        return;
    // A busy refusal is retried once, and only if aborting the running task returned 0; the final
    // result, retried or not, is passed to DeviceFailure::tell.
    int home = device->Home(m_initialNestIndex);
    if (home == ZS_BUSY && m_mainWindow->abortTask() == 0)
        home = device->Home(m_initialNestIndex);
    // The wizard is gone: the message has no parent.
    DeviceFailure::tell(nullptr, device, tr("Sending the tracker back to its nest"), home,
                        tr("Home the tracker from the main window."));
}

void birdbathwzd::captureParameters(TCKDATAMASK &mask, int &count) const
{
    mask = captureMask;
    count = captureCount;
}

bool birdbathwzd::writeParameters(int smrIndex)
{
    CZEMDevice *device = m_mainWindow ? m_mainWindow->device : nullptr;
    if (!device)
        return false;
    QTextStream &log = BbPages::log();
    REALTIME_INFO rt;
    rt.clear();
    // Read before the wait box opens; its result decides whether the temperature is written at
    // all.
    const int rtResult = device->getRTData(rt);
    m_mainWindow->showWaitWithText(100, tr("Updating PRM file"));
    CDevController controller(device);
    bool updated = true;
    // A non-zero result shows the device's error and clears updated, which stops the correction
    // loop and skips the upload.
    const auto check = [&](int result) {
        if (result != 0) {
            device->DisplayZEMErrorMessage(result);
            updated = false;
        }
    };
    // Only a measured air temperature goes with the calibration.
    if (rtResult != 0) {
        device->DisplayZEMErrorMessage(rtResult);
        log << tr("Birdbath calibration temperature not updated: no real-time data") << Qt::endl;
    } else if (!rt.weatherStation)
        log << tr("Birdbath calibration temperature not updated: No Weather Station Attached") << Qt::endl;
    else
        check(controller.updateBirdBathCalibTemp(rt.airTemperature, smrIndex));
    // Sizes 0 to 2 in order; a correction is written only when the result page marks it to apply
    // and BbResultVerdict accepts its value.
    for (int i = 0; i < 3 && updated; ++i) {
        const float c = m_result->correction(i);
        if (m_result->apply(i) && BbResultVerdict::applicable(c))
            check(controller.updateBirdBathCalib(c, i));
    }
    // A refused update leaves the tracker's file as it was.
    if (updated)
        check(controller.uploadPRMFile());
    if (!updated)
        log << tr("Birdbath calibration: the PRM file was not updated") << Qt::endl;
    // Homing happens whether or not the file was updated; a homing failure is shown but does not
    // change the returned value.
    const int home = device->Home(smrIndex);
    if (home != 0)
        device->DisplayZEMErrorMessage(home);
    m_mainWindow->hideWait();
    return updated;
}

void birdbathwzd::accept()
{
    setCursor(Qt::WaitCursor);
    // Without a main window, writeParameters returns false at once, so the report records the file
    // as not updated.
    const int idx = m_mainWindow ? m_mainWindow->currentSmrIndex : 0;
    const bool updated = writeParameters(idx);
    writeBirdbathReport(updated);
    unsetCursor();
    // The wizard closes only after the file and the report are written; the sound plays afterwards
    // and synchronously.
    QWizard::accept();
    sound().playSync(QStringLiteral("ZEM_Sound/MeasureDone"));
}

void birdbathwzd::writeBirdbathReport(bool parametersUpdated)
{
    convert_unit units;
    BbReportSection::Input in;
    in.when = appClock().now();
    in.decimals = units.lengthUnitName(in.unitName);
    in.scaleBar = scaleBarDone;
    in.parametersUpdated = parametersUpdated;
    // The first chosen size, clamped so that a negative result still indexes size 0.
    const int size = qMax(0, BbPages::firstOf(BbPages::chosenSizes(this)));
    if (scaleBarDone) {
        // The bar as entered and as the picks measured it, under the table's
        // own headers; the difference, like the conventional one, is the
        // first column minus the second.
        const double bar = m_scaleBar->barLength(size);
        const double measured = m_scaleBar->measuredLength(size);
        in.first = units.toDisplayLength(float(bar));
        in.second = units.toDisplayLength(float(measured));
        // For example, a bar entered as 1000.0 and measured as 999.9 gives 0.1, converted to
        // display units like both lengths.
        in.difference = units.toDisplayLength(float(bar - measured));
    } else {
        const float outside = m_measOut->distance(size);
        const float inside = m_measInside->distance(size);
        in.first = units.toDisplayLength(outside);
        in.second = units.toDisplayLength(inside);
        // Outside minus inside: for example, 500.2 and 499.9 give 0.3 before conversion.
        in.difference = units.toDisplayLength(outside - inside);
    }
    if (memFile *report = m_mainWindow ? m_mainWindow->reportBuffer() : nullptr)
        report->append(BbReportSection::build(in));
    // The result page's notes are appended after the section.
    m_result->appendNotesToReport();
}
