// ADM verification page on which the user takes each point with Pick.
#pragma once

#include "wizards/distance/admvrfpickpage.h"

class AdmVrfProc : public AdmVrfPickPage {
    Q_OBJECT

public:
    AdmVrfProc(MainWindowServices &mainWindow, QWidget *parent = nullptr);

    // The wizard's custom button; only Pick (button 2) on the current page acts.
    void on_CustomBtn_clicked(int id);

    bool pickPending = false;

protected:
    bool pointPending() const override { return pickPending; }
    void shown() override;
    void pointsArrived() override { pickPending = false; }
};
