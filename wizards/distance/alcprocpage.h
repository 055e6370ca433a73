// ADM calibration page that takes a point each time the user presses Pick.
#pragma once

#include "wizards/distance/admpickpage.h"

class ALCProcPage : public AdmPickPage {
    Q_OBJECT

public:
    ALCProcPage(MainWindowServices &mainWindow, QWidget *parent = nullptr);
};
