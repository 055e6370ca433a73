// Inside alignment: the tracker stands between the two target nests.
#pragma once

#include "wizards/distance/bbalignpage.h"

class bbtrkaligninsidewzd : public BbAlignPage {
    Q_OBJECT

public:
    explicit bbtrkaligninsidewzd(QWidget *parent);

public slots:
    void on_bbtrkaligninsidewzd_CustomBtn_clicked(int buttonId) { pick(buttonId); }
};
