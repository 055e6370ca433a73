// The static measurement's first page: how many points, and the period the
// tracker averages each of them over.
#pragma once

#include "datacollection/intropage.h"

namespace datacollection {

class staticIntro : public IntroPage {
    Q_OBJECT

public:
    explicit staticIntro(QWidget *parent = nullptr);

    void initializePage() override;
    // Both numbers must be above 0, else the wizard stays here.
    bool validatePage() override;

    unsigned samplePoints() const { return m_samplePoints; }
    unsigned averagePeriod() const { return m_averagePeriod; }

private:
    unsigned m_averagePeriod = 0;
    unsigned m_samplePoints = 0;
};

} // namespace datacollection
