// The sigma measurement's first page: the sigma band and the period each
// point is averaged over, 1 to 10 seconds.
#pragma once

#include "datacollection/intropage.h"

namespace datacollection {

class sigmaIntro : public IntroPage {
    Q_OBJECT

public:
    explicit sigmaIntro(QWidget *parent = nullptr);

    void initializePage() override;
    // A period outside 1 to 10 s is refused with a message; the band is
    // taken as it is.
    bool validatePage() override;

    int sigmaBand() const { return m_band; }
    unsigned periodMs() const { return m_periodMs; }

public slots:
    // Puts "1" in the period box unless it holds 1 to 10, else takes it.
    void validatePeriod();

private:
    int m_band = 0;
    unsigned m_periodMs = 0;
};

} // namespace datacollection
