// Third page of the SMR check: one pick with the SMR about 3 m from the
// birdbath. Its spread is logged; nothing is kept for the report.
#pragma once

#include "wizards/distance/smrcheckpickpage.h"

class SMRCheckBBAway : public SmrCheckPickPage {
    Q_OBJECT

public:
    explicit SMRCheckBBAway(QWidget *parent = nullptr);

public slots:
    void on_SMRCheckBBAway_customBtn_clicked(int which);

protected:
    void connectPickButton() override;
    QString prompt(int pickCount) const override;
    QString pickWatermark(int pickCount) const override;
    void logShown() override;
    void logPick(const REALTIME_INFO &live, int pickIndex) override;
    int captureCount(int) const override { return 1; }
    void keepSample(int, const REALTIME_INFO &) override {}
    void resetSamples() override {}
};
