/*
 * On each timer tick, reads the tracker's live record, shows it in polar form and pushes the
 * distance into the main window's stability window. It then feeds that verdict to the
 * StablePointTrigger, whose step decides whether the subclass takes a point and which picture it
 * shows. Subclasses supply takePoint and ticked, and they may hook polled.
 */
#include "datacollection/restingtargetpage.h"

#include "core/coordinatedisplay.h"
#include "core/mainwindowservices.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace datacollection {

namespace {
const char kReadoutStyle[] = "background-color:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
                             "rgba(87, 0, 0, 255), stop:1 rgba(150, 0, 10, 255))";
constexpr int kReadoutHeight = 250;
} // namespace

RestingTargetPage::RestingTargetPage(const Variant &variant, MainWindowServices &services, QWidget *parent)
    : MeasurementPage(services, parent), trigger(variant.trigger)
{
    setObjectName(variant.objectName);
    setWatermark(variant.watermark);
    rt.clear();
    layout = new QVBoxLayout(this);
    countLabel = addCountLabel(layout, tr("Data Count"), variant.boldCountLabel);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    layout->addWidget(lineEdit);
    rt_value = new CoordinateDisplay(this);
    rt_value->setObjectName(QStringLiteral("rt_value"));
    rt_value->setMinimumHeight(kReadoutHeight);
    rt_value->setStyleSheet(QLatin1String(kReadoutStyle));
    rt_value->refreshUnit();
    layout->addWidget(rt_value);
}

StablePointTrigger::Params RestingTargetPage::triggerParams(const char *takePoint, const char *targetWait,
                                                            const char *nextPosition, bool needsMove)
{
    StablePointTrigger::Params p;
    // At 50 ms a tick, 80 ticks make 4 s and 20 ticks make 1 s.
    p.okTicksNeeded = 80;
    p.holdTicks = 20;
    p.lowIntensity = 0.15f;
    p.takePointPicture = takePoint;
    p.targetWaitPicture = targetWait;
    p.nextPositionPicture = nextPosition;
    p.needsMove = needsMove;
    p.nextPositionNeedsIntensity = false;
    return p;
}

void RestingTargetPage::restart()
{
    trigger.reset();
    // Each showing starts from a stable verdict.
    stability = StablePointTrigger::kStable;
}

void RestingTargetPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        MeasurementPage::timerEvent(event);
        return;
    }
    const bool read = readLive(rt);
    if (read) {
        // The target counts as tracked only in track mode and with no distance error.
        const bool tracking = rt.operationMode == ModeTrack && !rt.distanceError;
        rt_value->setPolarMode(1);
        rt_value->setValues(rt.azimuth, rt.elevation, units.toDisplayLength(rt.distance), tracking ? 2 : 0);
    }
    polled();
    // A record not read says nothing of the target: no verdict, no point.
    if (!read) {
        // ticked still runs on an unread record, but the picture does not change.
        ticked(nullptr);
        return;
    }
    // Only records that were read reach the stability window.
    stability = mainWindow.pushStabilitySample(rt.distance);
    // The beam counts as held when the record shows no path error.
    const StablePointTrigger::Step step = trigger.tick(stability, !rt.pathError, rt.admIntensity);
    if (step.trigger)
        takePoint();
    // The step's picture is turned into the name set in the page's trigger parameters.
    ticked(trigger.pictureName(step.picture));
}

} // namespace datacollection
