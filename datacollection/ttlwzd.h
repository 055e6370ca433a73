// The TTL measurement wizard: the frame of the static wizard with the TTL
// pages, the toolkit's own Back and Next texts and no sound.
#pragma once

#include "datacollection/staticwzd.h"

namespace datacollection {

class ttlWzd : public staticWzd {
    Q_OBJECT

public:
    explicit ttlWzd(QWidget *parent = nullptr);
};

} // namespace datacollection
