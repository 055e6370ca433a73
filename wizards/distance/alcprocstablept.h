// ADM calibration page that takes a point by itself each time the SMR has
// been moved and comes to rest.
#pragma once

#include "core/stablepointtrigger.h"
#include "wizards/distance/alcpickpage.h"

class ALCProcStablePt : public ALCPickPage {
    Q_OBJECT

public:
    ALCProcStablePt(MainWindowServices &mainWindow, QWidget *parent = nullptr);

    const StablePointTrigger &trigger() const { return m_trigger; }
    float bbCalibrationDistance = 0;

protected:
    void shown() override;
    void beamLost(bool homed) override;
    void afterPoll(const REALTIME_INFO &rt, bool beamGood) override;

private:
    // Referencing the ADM at the birdbath the tracker has just been sent to.
    void calibrateAtBirdbath();

    StablePointTrigger m_trigger;
};
