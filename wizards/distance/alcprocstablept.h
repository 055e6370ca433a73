// ADM calibration page that takes a point by itself each time the SMR has
// been moved and comes to rest.
#pragma once

#include "wizards/distance/admpickpage.h"

class ALCProcStablePt : public AdmPickPage {
    Q_OBJECT

public:
    ALCProcStablePt(MainWindowServices &mainWindow, QWidget *parent = nullptr);

    float bbCalibrationDistance = 0;

protected:
    void shown() override;
    void beamLost(bool homed) override;

private:
    // Referencing the ADM at the birdbath the tracker has just been sent to.
    void calibrateAtBirdbath();
};
