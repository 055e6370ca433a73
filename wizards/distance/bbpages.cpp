/*
 * Holds the bodies of the shared birdbath page helpers. They set up the page pictures, read the
 * size names and chosen-size flags from the wizard fields, pick the nest for a series, and start,
 * trigger and stop a capture. Device failures reach the user through the device's own error
 * display or through DeviceFailure. tellOnce keeps a bit set per showing, so a poll that fails on
 * every tick reports each kind of failure only once.
 */
#include "wizards/distance/bbpages.h"

#include "core/capturesession.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/distance/birdbathwzd.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWizard>
#include <QWizardPage>

// Logo and banner come from fixed resource paths. Only the watermark differs per page, so it goes
// through setWatermark, which pages also call alone to swap it later.
void BbPages::decorate(QWizardPage *page, const QString &watermark)
{
    page->setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    page->setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    setWatermark(page, watermark);
}

void BbPages::setWatermark(QWizardPage *page, const QString &watermark)
{
    page->setPixmap(QWizard::WatermarkPixmap, QPixmap(watermark));
}

QStringList BbPages::sizeNames()
{
    // The order must match the Size enum, because callers index this list by size index.
    return {QStringLiteral("(1.5\")"), QStringLiteral("(0.5\")"), QStringLiteral("(7/8\")")};
}

std::array<bool, 3> BbPages::chosenSizes(const QWizard *wizard)
{
    // Without a wizard no size counts as chosen, so firstOf on this result gives -1.
    if (!wizard)
        return {{false, false, false}};
    return {{wizard->field(QStringLiteral("smrOneHalf")).toBool(),
             wizard->field(QStringLiteral("smrHalf")).toBool(),
             wizard->field(QStringLiteral("smrSevenEight")).toBool()}};
}

int BbPages::firstOf(const std::array<bool, 3> &flags)
{
    for (int i = 0; i < 3; ++i) {
        if (flags[std::size_t(i)])
            return i;
    }
    return -1;
}

QTextStream &BbPages::log()
{
    return *g_logFile.stream();
}

int BbPages::scaledMs(int ms)
{
    return appClock().scaledMs(ms);
}

int BbPages::nestToMeasure(const std::array<bool, 3> &pending, const MainWindowServices *mainWindow)
{
    const int first = firstOf(pending);
    // Example: pending {false, true, false} gives nest 1. All false with currentSmrIndex 2 gives
    // 2. All false with no main window gives 0, and a stored index such as 5 or -1 is turned into
    // 0 by the range check.
    const int nest = first >= 0 ? first : (mainWindow ? mainWindow->currentSmrIndex : 0);
    return nest < 0 || nest > 2 ? 0 : nest;
}

int BbPages::startCapture(const QWizard *wizard, CZEMDevice *device, CaptureSession &session,
                          TCKDATAMASK &mask, int &count)
{
    // When the wizard is not a birdbathwzd, the mask and count stay as the caller passed them and
    // the request is built from those.
    if (auto *w = qobject_cast<const birdbathwzd *>(wizard))
        w->captureParameters(mask, count);
    CaptureSession::Request request;
    request.mask = mask;
    request.count = count;
    const int result = session.start(device, request);
    // The code is returned even when no device was given; in that case nothing is shown.
    if (result != 0 && device)
        device->DisplayZEMErrorMessage(result);
    return result;
}

bool BbPages::trigger(CZEMDevice *device, REALTIME_INFO &live)
{
    // The device is used without a check, so callers must pass one. The live data is read first so
    // the values shown for a pick belong to the moment of the trigger. A failed read skips the
    // trigger entirely.
    const int read = device->getRTData(live);
    if (read != 0) {
        device->DisplayZEMErrorMessage(read);
        return false;
    }
    const int result = device->TrackerCommandTrigger();
    if (result != 0)
        device->DisplayZEMErrorMessage(result);
    return result == 0;
}

void BbPages::tellOnce(QWidget *page, unsigned &told, Told what, CZEMDevice *device, int code)
{
    // A zero code never counts as a failure. A busy answer to a home returns before its bit is
    // set, so a real refusal later in the same showing is still told. Example: with told at 0,
    // ReadFailed with a nonzero code sets told to 4 and shows the message; a second ReadFailed
    // then returns here. FifoFailed takes the last branch.
    if (code == 0 || (what == HomeRefused && code == ZS_BUSY) || (told & what))
        return;
    told |= what;
    if (what == HomeRefused)
        DeviceFailure::tell(page, device, QCoreApplication::translate("BbPages", "Sending the tracker home"),
                            code,
                            QCoreApplication::translate("BbPages", "Bring the SMR to the birdbath by hand."));
    else if (what == ReadFailed)
        DeviceFailure::tell(page, device,
                            QCoreApplication::translate("BbPages", "Reading the tracker's live data"), code,
                            QCoreApplication::translate(
                                "BbPages", "The readings are not updated until the tracker answers again."));
    else
        DeviceFailure::tell(
            page, device, QCoreApplication::translate("BbPages", "Reading the captured points"), code,
            QCoreApplication::translate("BbPages", "Points taken arrive once the tracker answers again."));
}

void BbPages::stopCapture(CaptureSession &session)
{
    // The device is taken from the session before the stop, and the stop's code goes straight to
    // DeviceFailure::tell along with that device.
    CZEMDevice *device = session.device();
    DeviceFailure::tell(nullptr, device, QCoreApplication::translate("BbPages", "Stopping the capture"),
                        session.stop(),
                        QCoreApplication::translate(
                            "BbPages", "The tracker may go on capturing until the next measurement."));
}
