// ADM verification page that takes a point by itself each time the SMR has
// been moved and comes to rest.
#pragma once

#include "core/stablepointtrigger.h"
#include "wizards/distance/admvrfpickpage.h"

class AdmVrfStablePt : public AdmVrfPickPage {
    Q_OBJECT

public:
    AdmVrfStablePt(MainWindowServices &mainWindow, QWidget *parent = nullptr);

    const StablePointTrigger &trigger() const { return m_trigger; }
    int stability = 1; // the verdict of the last tick

protected:
    bool pointPending() const override { return m_trigger.triggerPending(); }
    void shown() override;
    void afterPoll(const REALTIME_INFO &rt, int status) override;

private:
    StablePointTrigger m_trigger;
};
