// The main window every wizard test builds its procedure on: a widget (the
// wizard's parent) with the main window's services over a TestTracker,
// installed as the program's main window while it lives. It records what the
// procedure asks of it (homes, waits, the report) and hands the tracker's
// task reports to taskReport on the GUI thread, as the program does.
#pragma once

#include "core/memfile.h"
#include "core/stabilitywindow.h"
#include "tests/common/installedmainwindow.h"
#include "tests/common/testtracker.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class TestMainWindow : public QWidget, public InstalledMainWindow {
public:
    explicit TestMainWindow(TestTracker &testTracker) : tracker(testTracker)
    {
        device = &tracker.device;
        m_delivered = tracker.recorder.count();
        QObject::connect(&m_reports, &QTimer::timeout, this, [this] { deliverReports(); });
        m_reports.start(1);
    }

    bool isConnectedOrWarn() override { return tracker.connected; }
    void setCurrentTask(int task) override { currentTask = task; }
    void showWait() override { ++waits; }
    void showWaitWithText(int, const QString &text) override { waitTexts << text; }
    void hideWait() override { ++hides; }
    void homeDevice() override { homeDeviceWith(currentSmrIndex); }
    void homeDeviceWith(int smrIndex) override
    {
        homes << smrIndex;
        const size_t before = tracker.recorder.count();
        if (tracker.device.Home(smrIndex) != 0)
            return;
        tracker.control().advance(0);
        if (waitForHomes)
            tracker.recorder.waitFor(before + 1);
    }
    int pushStabilitySample(float sample) override { return m_stability.push(sample, stabilityThreshold); }
    memFile *reportBuffer() override { return &report; }
    void setPrecision(int decimals) override { displayPrecision = decimals; }
    bool isBuiltinAdministrator() override { return admin; }

    // The SMR of that size in its nest, the tracker homed there and locked.
    bool homeWithSmrIn(int nest)
    {
        currentSmrIndex = nest;
        return tracker.homeWithSmrIn(nest);
    }
    // Inches chosen on the Units page, the other units kept.
    void useInch() { chooseUnits(true, temperatureUnit == 1, pressureUnit == 1); }

    // Every report the tracker has to give by now (a stepping clock), handed
    // over and delivered to the procedure at once: a check that nothing
    // follows from them looks once they are in.
    void deliverHandedOver()
    {
        tracker.control().advance(0);
        deliverReports();
    }
    // The same for the next report the tracker holds back (release mode).
    bool releaseAndDeliver()
    {
        const size_t before = tracker.recorder.count();
        if (!tracker.control().releaseNextReport() || !tracker.recorder.waitFor(before + 1))
            return false;
        deliverReports();
        return true;
    }
    // Reports delivered to the procedure so far.
    size_t delivered() const { return m_delivered; }

    TestTracker &tracker;
    memFile report;
    QList<int> homes; // by homeDeviceWith
    QStringList waitTexts;
    int waits = 0;
    int hides = 0;
    bool waitForHomes = false; // homeDeviceWith returns once the home reported
    TASK_RESULT taskResult{};

private:
    void deliverReports()
    {
        const std::vector<zemtest::Report> reports = tracker.recorder.reports();
        while (m_delivered < reports.size()) {
            taskResult = reports[m_delivered++].result;
            emit taskReports.taskReport(&taskResult);
        }
    }

    StabilityWindow m_stability;
    QTimer m_reports;
    size_t m_delivered = 0;
};
