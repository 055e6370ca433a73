// What the two point-taking pages of the ADM calibration share: one form
// with live IFM and ADM readouts and a table of the points, the capture
// started at showing and polled every 50 ms, beam-loss handling, the
// floating distance window, and the way home once the last point is in.
#pragma once

#include "core/convertunit.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QWizardPage>
#include <memory>

namespace Ui {
class ALCProcPageClass;
}
class ALCWizard;
class MainWindowServices;

class ALCPickPage : public QWizardPage {
    Q_OBJECT

public:
    struct Variant {
        const char *shownTitle; // with %1: the points collected
        const char *pointTitle; // with %1: the points collected
        const char *lowIntensityWatermark;
        // With a good beam the page goes back to its plain watermark.
        bool plainWatermarkWhenTracking;
        // A point taken at low ADM intensity makes the result page warn.
        bool flagsLowIntensityPoints;
    };

    ALCPickPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent);
    ~ALCPickPage() override;

    void setVisible(bool visible) override;
    bool validatePage() override;
    int nextId() const override;

    void stopTimer() { timer.stop(); }
    bool timerRunning() const { return timer.isActive(); }
    int timerId() const { return timer.timerId(); }

    QString collectedText;
    QString distanceText;
    QString unitName;
    QBasicTimer timer;
    bool viewShown = false;
    convert_unit units;
    QString watermark; // resource of the picture shown
    MainWindowServices *parentWindow;

protected:
    void timerEvent(QTimerEvent *event) override;

    // Buttons and device set-up of the page, after the capture has started.
    virtual void shown() = 0;
    // The beam was lost; homed: a home was requested on this tick.
    virtual void beamLost(bool homed) { (void)homed; }
    // Runs every tick after the new-point step, before the completion step.
    virtual void afterPoll(const REALTIME_INFO &rt, bool beamGood) { (void)rt, (void)beamGood; }
    virtual void pointArrived() {}

    ALCWizard *wzd() const;
    void setWatermark(const char *resource);
    // Optical switch on the ADM, then one point triggered.
    void triggerPoint();
    QString readout(float mm) const;

    std::unique_ptr<Ui::ALCProcPageClass> ui;

private:
    void setReadoutColour(const QColor &colour);
    void addRow(int n);
    void goHomeWhenComplete();

    Variant m_variant;
};
