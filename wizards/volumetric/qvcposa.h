// Full QVC position A: the SMR near the tracker at its level (see QvcPosPage).
#pragma once

#include "wizards/volumetric/qvcpospage.h"

class QvcPosA : public QvcPosPage {
    Q_OBJECT

public:
    explicit QvcPosA(QWidget *mainWindow) : QvcPosPage(setup(A), mainWindow) {}
};
