// Scale-bar set-up instructions.
#pragma once

#include "wizards/distance/bbtextpage.h"

class bbsbarcomments : public BbTextPage {
    Q_OBJECT

public:
    explicit bbsbarcomments(QWidget *parent);

    // Reapplies the stored watermark each time the wizard enters the page.
    void initializePage() override;
};
