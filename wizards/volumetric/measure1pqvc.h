// The one-point QVC's measuring page: "Measure" only with the SMR at least
// 2 m away; one result ends the page (see SightMeasurePage).
#pragma once

#include "wizards/volumetric/sightmeasurepage.h"

class measure1PQVC : public SightMeasurePage {
    Q_OBJECT

public:
    explicit measure1PQVC(QWidget *mainWindow);
};
