// The TTL measurement's first page: how many pulses to record.
#pragma once

#include "datacollection/intropage.h"

namespace datacollection {

class ttlIntro : public IntroPage {
    Q_OBJECT

public:
    explicit ttlIntro(QWidget *parent = nullptr);

    // The number must be above 0, else the wizard stays here and says so.
    bool validatePage() override;

    unsigned points() const { return m_points; }

private:
    unsigned m_points = 0;
};

} // namespace datacollection
