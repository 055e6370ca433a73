// Second page of the SMR check: six picks with the SMR in the birdbath nest,
// turned to 0, 90, 180 and 270 degrees and tilted 20 degrees left and right.
// Keeps the six captured samples for the result page.
#pragma once

#include "wizards/distance/smrcheckpickpage.h"

#include <array>

class SMRCheckBB : public SmrCheckPickPage {
    Q_OBJECT

public:
    static constexpr int kPicks = 6;

    explicit SMRCheckBB(QWidget *parent = nullptr);

    // The captured samples (X, Y, Z, admIntensity) in pick order; zeroed
    // until the statistics decoded them (samplesDecoded()).
    std::array<REALTIME_INFO, kPicks> pickRecords;
    QStringList orientationLabels;

public slots:
    void on_SMRCheckBB_customBtn_clicked(int which) { pick(which); }

protected:
    void keepSample(int index, const REALTIME_INFO &sample) override;
    void resetSamples() override;
};
