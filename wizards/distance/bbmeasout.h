// Outside measurement: the tracker stands outside the pair of target nests.
#pragma once

#include "wizards/distance/bbmeasurepage.h"

class bbMeasOut : public BbMeasurePage {
    Q_OBJECT

public:
    explicit bbMeasOut(QWidget *parent);

    float distanceOneHalf() const { return distance(0); }
    float distanceHalf() const { return distance(1); }
    float distanceSevenEight() const { return distance(2); }

public slots:
    void on_bbMeasOut_customBtn_clicked(int buttonId) { pick(buttonId); }
};
