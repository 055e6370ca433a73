// Background reader of the device's real-time record (about every 10 ms),
// so the GUI can take a consistent snapshot at any time without calling the
// device library itself.
#pragma once

#include "core/demorecordgenerator.h"
#include "zem/ZEMDevice.h"

#include <QThread>
#include <mutex>

class DataSampler : public QThread {
    Q_OBJECT
public:
    explicit DataSampler(CZEMDevice *device);
    // Stops the loop and waits for it.
    ~DataSampler() override;

    // Starts sampling. Hides QThread::start so that a start right after
    // requestStop keeps the loop running instead of letting it end; start
    // through this class, not through a QThread pointer.
    void start(QThread::Priority priority = QThread::InheritPriority);
    // The loop ends within one cycle; does not wait.
    void requestStop();

    // The latest record with lengths and temperatures in display units.
    void getData(REALTIME_INFO &out);
    void getData(REALTIME_INFO *out);
    // The latest record as the device gave it (millimetres, degrees Celsius).
    void getDeviceData(REALTIME_INFO &out);
    // For the one reader that looks at every tick (the polling loop): the
    // device's code for its last read when every read since the last look
    // failed; 0 when one succeeded; as at the last look when none came.
    int takeReadFailure();

    // Whether the reads failed since the last look. A read that fails now
    // and then among good ones leaves the record fresh: nothing to tell.
    class ReadHealth {
    public:
        // A new start: nothing read, nothing failing.
        void restart();
        void record(int result);
        int take();

    private:
        int last = 0;
        int reads = 0;
        bool anyRead = false;
        int told = 0;
    };

    void setLengthFactor(double factor);
    void setTemperatureConversion(double scale, double offset);
    void startSimulation();
    void stopSimulation();

    // The display conversion getData applies, on a record already copied.
    static void convertForDisplay(REALTIME_INFO &rec, double lengthFactor, double tempScale,
                                  double tempOffset);

protected:
    void run() override;

private:
    CZEMDevice *device;
    // Guards every member below. A standard mutex so that thread checkers
    // see the locking.
    std::mutex mutex;
    double lengthFactor = 1.0;
    double tempScale = 1.0;
    double tempOffset = 0.0;
    bool stopRequested = false;
    bool simulate = false;
    // Set from start() until the loop has decided to end.
    bool loopActive = false;
    ReadHealth health;
    REALTIME_INFO info;
    DemoRecordGenerator demo;
};
