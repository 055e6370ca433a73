// Inside measurement: the tracker stands between the two target nests.
#pragma once

#include "wizards/distance/bbmeasurepage.h"

class bbtrkinsidewzd : public BbMeasurePage {
    Q_OBJECT

public:
    explicit bbtrkinsidewzd(QWidget *parent);

    float distanceOneHalf() const { return distance(0); }
    float distanceHalf() const { return distance(1); }
    float distanceSevenEight() const { return distance(2); }

public slots:
    void on_bbtrkinsidewzd_customBtn_clicked(int buttonId) { pick(buttonId); }
};
