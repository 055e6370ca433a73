// ADM calibration page that takes a point each time the user presses Pick.
#pragma once

#include "wizards/distance/alcpickpage.h"

class ALCProcPage : public ALCPickPage {
    Q_OBJECT

public:
    ALCProcPage(MainWindowServices &mainWindow, QWidget *parent = nullptr);

    // A trigger was sent and its point has not arrived yet.
    bool pickPending = false;

public slots:
    void on_CustomBtn_clicked(int which);

protected:
    void shown() override;
    void pointArrived() override { pickPending = false; }
};
