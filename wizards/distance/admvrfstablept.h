// ADM verification page that takes a point by itself each time the SMR has
// been moved and comes to rest.
#pragma once

#include "wizards/distance/admpickpage.h"

class AdmVrfStablePt : public AdmPickPage {
    Q_OBJECT

public:
    AdmVrfStablePt(MainWindowServices &mainWindow, QWidget *parent = nullptr);
};
