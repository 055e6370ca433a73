// A measuring page that follows the target live and takes a point each time
// it comes to rest (and when the user presses Trigger): every tick reads the
// tracker, shows azimuth, elevation and distance, feeds the distance to the
// main window's stability window and runs the stable-point trigger with the
// page's pictures. The static and sigma pages differ in what a point is.
#pragma once

#include "core/convertunit.h"
#include "core/stablepointtrigger.h"
#include "datacollection/measurementpage.h"
#include "zem/ZEMDevice.h"

class CoordinateDisplay;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace datacollection {

class RestingTargetPage : public MeasurementPage {
    Q_OBJECT

public:
    struct Variant {
        QString objectName;
        const char *watermark;
        bool boldCountLabel;
        StablePointTrigger::Params trigger;
    };

    static constexpr int kTickMs = 50;

    // A point once the target rests after more than 80 ticks with the beam
    // held; its picture held 20 ticks at most, or while the return is weak.
    static StablePointTrigger::Params triggerParams(const char *takePoint, const char *targetWait,
                                                    const char *nextPosition, bool needsMove);

    RestingTargetPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent);

    const StablePointTrigger &stablePoints() const { return trigger; }
    QLineEdit *countBox() const { return lineEdit; }

protected:
    void timerEvent(QTimerEvent *event) override;
    // A fresh showing: nothing pending, no move seen yet.
    void restart();
    // After the reading, before the stability step.
    virtual void polled() {}
    // The trigger takes a point by itself now.
    virtual void takePoint() = 0;
    // After the stable-point step; picture: what it shows (null: unchanged).
    virtual void ticked(const char *picture) = 0;

    QVBoxLayout *layout = nullptr;
    QLabel *countLabel = nullptr;
    QLineEdit *lineEdit = nullptr;
    CoordinateDisplay *rt_value = nullptr;
    StablePointTrigger trigger;
    convert_unit units;
    REALTIME_INFO rt;
    int stability = StablePointTrigger::kStable;
};

} // namespace datacollection
