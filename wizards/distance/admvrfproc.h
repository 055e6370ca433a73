// ADM verification page on which the user takes each point with Pick.
#pragma once

#include "wizards/distance/admpickpage.h"

class AdmVrfProc : public AdmPickPage {
    Q_OBJECT

public:
    AdmVrfProc(MainWindowServices &mainWindow, QWidget *parent = nullptr);
};
