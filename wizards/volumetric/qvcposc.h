// Full QVC position C: the SMR high above the tracker (see QvcPosPage).
#pragma once

#include "wizards/volumetric/qvcpospage.h"

class QvcPosC : public QvcPosPage {
    Q_OBJECT

public:
    explicit QvcPosC(QWidget *mainWindow) : QvcPosPage(setup(C), mainWindow) {}
};
