// The front/back sight check's measuring page: "Measure" whenever the tracker
// follows the SMR, also again from the result page; counts the results and
// writes each one's block to the tracker log (see SightMeasurePage).
#pragma once

#include "wizards/volumetric/sightmeasurepage.h"

class FbMeasure : public SightMeasurePage {
    Q_OBJECT

public:
    explicit FbMeasure(QWidget *mainWindow);

    // The log block of the last result; nothing after a time-out.
    bool validatePage() override;

protected:
    void leaveResultPage() override;
    void beforeStart() override;
};
