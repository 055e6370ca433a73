// The measuring page of the two sight checks (one-point QVC and front/back
// sight check): one page, told by its table entry how the two differ. While
// it waits it shows the live position and keeps the tracker on target; on
// "Measure" the tracker measures the SMR in front and back sight (task 16);
// the result, or a time-out after about two minutes, moves the wizard on to
// its result page, which reads the result here.
#pragma once

#include "core/convertunit.h"
#include "core/rehomeonloss.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QWizardPage>

class CoordinateDisplay;
class MainWindowServices;
class QLineEdit;

class SightMeasurePage : public QWizardPage {
    Q_OBJECT

public:
    struct Variant {
        const char *formName;  // the page's object name
        const char *title;     // page title, context "SightMeasurePage"
        const char *formTitle; // window title of the form
        const char *watermark;
        int formWidth, formHeight;
        bool expandingDisplay;
        double measureFromMm;       // "Measure" offered from this laser distance on
        bool homeButton;            // custom button 1 "Home" beside "Measure"
        bool countsMeasurements;    // shows the count, keeps the distances for the log
        bool homesOnTimeout;        // the page homes after a time-out (else the result page does)
        bool stopsAfterResult;      // the first result ends the timer and the task reports
        bool hidesMeasureWhileBusy; // else disabled while a measurement runs
    };
    // Ticks of 100 ms a measurement may take; the next one times out.
    static constexpr int kTimeoutTicks = 1200;
    enum { ResultPageId = 2 };

    ~SightMeasurePage() override;

    int nextId() const override { return ResultPageId; }
    void setVisible(bool visible) override;
    void initializePage() override;

    void getSightResult(D_VECTOR4 &angles, D_VECTOR2 &differences) const;
    bool noSmr() const { return m_noSmr; }
    void clearNoSmr() { m_noSmr = false; }
    bool measuring() const { return m_measuring; }
    int measurementCount() const { return m_measurementCount; }
    int timeoutTicks() const { return m_timeoutTicks; }

    // One timer tick (also for tests): read, keep on target, show, time out.
    void tick();
    // Whether "Measure" is offered for this reading of the tracker.
    bool measureOfferedAt(const REALTIME_INFO &rt) const;

public slots:
    // The wizard's custom buttons: 7 "Measure" (6 "Home" is the wizard's).
    void on_CustomBtn_clicked(int id);
    // The main window's task reports; acts on a successful sight check.
    void bkCheckingDone(TASK_RESULT *result);

protected:
    SightMeasurePage(const Variant &variant, QWidget *mainWindow);

    void timerEvent(QTimerEvent *event) override;
    // "Measure" pressed on the result page: back to this page first.
    virtual void leaveResultPage() {}
    // Just before the task starts.
    virtual void beforeStart() {}

    CZEMDevice *device() const;
    // The tracker's live record into rt (zeroed first); the library's code.
    int read(REALTIME_INFO &rt) const;
    void setMeasureEnabled(bool enabled);

    MainWindowServices &m_mainWindow;
    const Variant &m_variant;
    D_VECTOR4 m_sightAngles;
    D_VECTOR2 m_sightDifferences;
    float m_startDistance = 0;
    float m_trackingDistance = 0;

private:
    void startMeasurement();
    // The measurement ended without a result: "Measure" is offered again and
    // the page's subtitle says why.
    void endWithoutResult(const QString &why);
    void offerMeasure();
    bool isCurrent() const;
    void timeOut();
    void complete();

    CoordinateDisplay *m_display = nullptr;
    QLineEdit *m_dummy = nullptr;
    QLineEdit *m_countEdit = nullptr;
    QBasicTimer m_timer;
    RehomeOnLoss m_rehome;
    convert_unit m_units;
    QMetaObject::Connection m_reports;
    bool m_measuring = false;
    bool m_noSmr = false;
    bool m_fieldRegistered = false;
    bool m_readFailureTold = false; // since the page was shown
    int m_timeoutTicks = 0;
    int m_measurementCount = 0;
};
