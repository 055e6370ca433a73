// Outside alignment: the tracker stands on the line of the two target nests.
#pragma once

#include "wizards/distance/bbalignpage.h"

class bbtrkalignwzd : public BbAlignPage {
    Q_OBJECT

public:
    explicit bbtrkalignwzd(QWidget *parent);

public slots:
    void on_bbtrkalignwzd_customBtn_clicked(int buttonId) { pick(buttonId); }
};
