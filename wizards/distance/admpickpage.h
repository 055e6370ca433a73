// The point-taking pages of the ADM verification and the ADM linear
// calibration: one page, told by its variant which capture area it fills,
// its form, texts, tick, limits and pictures, and whether the user or the
// stable-point trigger takes the points. The capture starts at showing; the
// page's timer reads the tracker, re-homes it on beam loss, polls the FIFO,
// runs the stable-point step and ends the page when the capture is full, as
// the pick loop (core/pickloop.h) decides. What is the wizard's own goes to
// AdmWizard.
#pragma once

#include "core/capturedata.h"
#include "core/convertunit.h"
#include "core/pickloop.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QWizardPage>

class AdmWizard;
class MainWindowServices;
class QCheckBox;
class QGroupBox;
class QTableWidget;
class TextWidget;

class AdmPickPage : public QWizardPage {
    Q_OBJECT

public:
    // The widgets of a page's form, which setupForm builds on the page.
    struct Form {
        QGroupBox *ifmGroup = nullptr;
        TextWidget *ifm = nullptr;
        QGroupBox *admGroup = nullptr;
        TextWidget *adm = nullptr;
        QCheckBox *viewBox = nullptr;
        QTableWidget *table = nullptr;
    };

    struct Variant {
        // The capture area of g_captureData, its start and its poll.
        struct Capture {
            AdmCaptureArea CaptureData::*area;
            bool (*start)();
            bool (*poll)();
        } capture;
        void (*setupForm)(QWizardPage &page, Form &form);

        // Page texts (context "AdmPickPage"); null: not set.
        const char *toolTip;
        const char *windowTitle;   // also the first page title; null: shownTitle
        const char *shownTitle;    // %1: the points collected
        const char *pointTitle;    // %1: the points collected
        const char *collectedText; // %1: the points collected; %2: of how many
        bool collectedOfTotal;
        const char *intensityHeader;
        const char *logHeader; // the wizard's log block; null: none
        bool logoAndBanner;

        int tickMs;
        bool manual; // the user picks with custom button 2
        bool pickShowsTakePoint;
        bool plainWhenShown;
        bool homesWhenShown;   // with the wizard's SMR size
        bool checksSplineFile; // every tick; a failure ends the tick
        // The table gets a row for every point since the last tick (else
        // the newest only), with this many decimals.
        bool rowsForEveryPoint;
        int tableDecimals;
        // Differences out of tolerance are red; null: none are.
        bool (*outOfTolerance)(double admMm, double ifmMinusAdmMm);
        bool reportsLowIntensityPoints;
        PickLoop::Params loop;
    };

    AdmPickPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent);
    ~AdmPickPage() override;

    int nextId() const override;
    void setVisible(bool visible) override;
    bool validatePage() override;

    const Variant &variant() const { return m_variant; }
    const StablePointTrigger &trigger() const { return m_loop.trigger(); }
    void stopTimer() { timer.stop(); }
    bool timerRunning() const { return timer.isActive(); }
    int timerId() const { return timer.timerId(); }

    // The wizard's custom button; only Pick (button 2) on the current page
    // acts, and only while no picked point is pending.
    void on_CustomBtn_clicked(int id);

    // Failures that can repeat at every tick, or at every point (a tracker
    // that refuses to take them), are told once per showing.
    enum class Fault {
        CaptureStart,
        Read,
        BeamHome,
        Fifo,
        BirdbathReference,
        LastHome,
        NotConnected,
        OpticalSwitch,
        Trigger
    };
    // Tells text unless fault was told since the page was shown; no tick
    // runs while the message is up. A step that failed because the tracker
    // is not connected (code) counts as that one fault, whatever the step.
    void tellOnce(Fault fault, const QString &text, int code = 0);
    void tell(const QString &text);
    // A step's failure with the library's code: told each time, but a
    // tracker that is not connected only once.
    void tellFailure(int code, const QString &text);
    // A refusal of a pick's step: once per showing, however many points the
    // user or the stable-point trigger asks for.
    void tellRefused(Fault fault, const char *step, int code);

    QBasicTimer timer;
    QString unitName;
    QString collectedText;
    QString distanceText;
    bool viewShown = false;
    bool pickPending = false;                    // a picked point has not arrived yet
    int lastCollected = 0;                       // points in the table
    int stability = StablePointTrigger::kStable; // the verdict of the last stable step
    convert_unit units;
    QString watermark; // resource of the picture shown
    MainWindowServices *parentWindow;

protected:
    void timerEvent(QTimerEvent *event) override;

    // After the capture has started at showing.
    virtual void shown() {}
    // The beam was lost; homed: a home was asked on this tick.
    virtual void beamLost(bool homed) { (void)homed; }

    AdmWizard *wzd() const;
    void setWatermark(const char *resource);

private:
    AdmCaptureArea &area() const { return g_captureData.*m_variant.capture.area; }
    void setHeaders();
    void setReadoutColour(const QColor &colour);
    QString readout(float mm) const;
    void addRows(int from, int to);
    // False, with the user told why, when the tracker took no point. A
    // press of Pick is answered each time, even for a cause told before.
    bool triggerPoint(const char *picture, bool pressed);
    void followViewBox();
    void closeView();

    Variant m_variant;
    PickLoop m_loop;
    Form m_form;
    bool m_splineFailureShown = false;
    unsigned m_told = 0; // a bit per Fault told
};
