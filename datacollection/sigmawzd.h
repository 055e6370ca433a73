// The sigma measurement wizard: the frame of the static wizard with the
// sigma pages.
#pragma once

#include "datacollection/staticwzd.h"

namespace datacollection {

class sigmaWzd : public staticWzd {
    Q_OBJECT

public:
    explicit sigmaWzd(QWidget *parent = nullptr);
};

} // namespace datacollection
