// Inside set-up instructions.
#pragma once

#include "wizards/distance/bbtextpage.h"

class bbcomments : public BbTextPage {
    Q_OBJECT

public:
    explicit bbcomments(QWidget *parent);

    // Sets the watermark from watermark() whenever the wizard initializes the page.
    void initializePage() override;
};
