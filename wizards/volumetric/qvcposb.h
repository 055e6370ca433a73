// Full QVC position B: the SMR far from the tracker at its level (see QvcPosPage).
#pragma once

#include "wizards/volumetric/qvcpospage.h"

class QvcPosB : public QvcPosPage {
    Q_OBJECT

public:
    explicit QvcPosB(QWidget *mainWindow) : QvcPosPage(setup(B), mainWindow) {}
};
