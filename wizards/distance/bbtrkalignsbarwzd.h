// Scale-bar alignment: the tracker sees the two bar nests wide apart.
#pragma once

#include "wizards/distance/bbalignpage.h"

class bbtrkalignsbarwzd : public BbAlignPage {
    Q_OBJECT

public:
    explicit bbtrkalignsbarwzd(QWidget *parent);

public slots:
    void on_bbtrkalignsbarwzd_CustomBtn_clicked(int buttonId) { pick(buttonId); }
};
