// Outside set-up instructions; entering the page writes the calibration head
// to the tracker log.
#pragma once

#include "wizards/distance/bbtextpage.h"

class bbintropagewzd : public BbTextPage {
    Q_OBJECT

public:
    explicit bbintropagewzd(QWidget *parent);

    void initializePage() override;
};
