// What the two point-taking pages of the ADM verification share: one form
// with live IFM and ADM readouts and a table of the points, the capture
// started at showing and polled on the page's timer, beam-loss handling, the
// floating distance window and the log block written when the page is left.
#pragma once

#include "core/convertunit.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QWizardPage>
#include <memory>

namespace Ui {
class AdmVrfProcClass;
}
class AdmVrfWzd;
class MainWindowServices;

class AdmVrfPickPage : public QWizardPage {
    Q_OBJECT

public:
    struct Variant {
        int tickMs;
        const char *title;     // with %1: the number of points
        const char *logHeader; // with %1, %2, %3: the unit name
        // Without a low intensity or a pending point the page falls back to
        // its plain watermark (else leaves the picture as it is).
        bool plainWatermarkWhenIdle;
        bool plainWatermarkOnPoint;
        // Custom button 3 also goes when the capture is full.
        bool dropsButton3WhenFull;
    };

    AdmVrfPickPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent);
    ~AdmVrfPickPage() override;

    int nextId() const override;
    void setVisible(bool visible) override;
    bool validatePage() override;

    void stopTimer() { timer.stop(); }
    bool timerRunning() const { return timer.isActive(); }

    QBasicTimer timer;
    int lostCount = 0;
    QString unitName;
    QString collectedText;
    QString distanceText;
    bool viewShown = false;
    int lastCollected = 0;
    convert_unit units;
    QString watermark; // resource of the picture shown

protected:
    void timerEvent(QTimerEvent *event) override;

    // A point was triggered and has not arrived (or its picture is held).
    virtual bool pointPending() const = 0;
    virtual void shown() = 0;
    virtual void pointsArrived() {}
    // Runs at the end of every tick that went through the capture poll.
    virtual void afterPoll(const REALTIME_INFO &, int) {}

    AdmVrfWzd *wzd() const;
    void setWatermark(const char *resource);
    // Optical switch, trigger, and the run is marked as having a point.
    void triggerPoint();
    // Returns when the sound has ended.
    static void playTriggeredSound();
    QString readout(float mm) const;

    std::unique_ptr<Ui::AdmVrfProcClass> ui;
    MainWindowServices *parentWindow;

private:
    void setReadoutColour(const QColor &colour);
    void addRows(int from, int to);
    void finishCapture();
    void writeLogBlock();

    Variant m_variant;
    bool m_splineFailureShown = false;
};
