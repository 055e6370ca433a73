// The dynamic measurement wizard: the frame of the static wizard with the
// dynamic pages and a watermark of its own.
#pragma once

#include "datacollection/staticwzd.h"

namespace datacollection {

class dynamicWzd : public staticWzd {
    Q_OBJECT

public:
    explicit dynamicWzd(QWidget *parent = nullptr);
};

} // namespace datacollection
