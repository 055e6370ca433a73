// The dynamic measurement's first page: how many points, at how many points
// per second (1 to 1000).
#pragma once

#include "datacollection/intropage.h"

namespace datacollection {

class dynamicIntro : public IntroPage {
    Q_OBJECT

public:
    explicit dynamicIntro(QWidget *parent = nullptr);

    void initializePage() override;
    // At least one point at 1 to 1000 per second, else the wizard stays here.
    bool validatePage() override;

    unsigned points() const { return m_points; }
    unsigned frequency() const { return m_frequency; }

private:
    unsigned m_points = 0;
    unsigned m_frequency = 0;
};

} // namespace datacollection
