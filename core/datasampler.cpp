/*
 * Runs a background thread that every 10 ms fills one shared REALTIME_INFO, from the device or
 * from the demo generator when simulation is on, and tracks the read results in ReadHealth. One
 * mutex guards the record, the flags, the health counters and the display conversion factors;
 * readers copy under it and convert the copy afterwards. start and requestStop only set flags. The
 * loop notices a stop at its next cycle and clears it, so the same object can be started again.
 */
#include "core/datasampler.h"

namespace {
// The sleep between cycles happens outside the lock, so readers are not kept waiting.
constexpr unsigned long kPeriodMs = 10;
}

DataSampler::DataSampler(CZEMDevice *device) : QThread(nullptr), device(device)
{
    info.clear();
}

DataSampler::~DataSampler()
{
    requestStop();
    wait();
    // Pairs with the loop's last unlock before the members go away.
    std::lock_guard<std::mutex> lock(mutex);
}

void DataSampler::start(QThread::Priority priority)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopRequested = false;
        // Because stopRequested is cleared first, a start while a loop is still running cancels a
        // pending stop and keeps that loop going.
        if (loopActive)
            return;
        loopActive = true;
        health.restart();
    }
    // A loop that has just seen a stop request is past its last cycle; let
    // its thread finish so that it can be started again.
    wait();
    QThread::start(priority);
}

void DataSampler::requestStop()
{
    std::lock_guard<std::mutex> lock(mutex);
    stopRequested = true;
}

void DataSampler::run()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopRequested) {
                // Cleared so that the same object can be started again.
                stopRequested = false;
                loopActive = false;
                return;
            }
            loopActive = true;
            if (simulate) {
                demo.fill(info);
                health.record(0);
            } else if (device) {
                // On failure the last record stays.
                health.record(device->getRTData(info));
            }
        }
        msleep(kPeriodMs);
    }
}

void DataSampler::getData(REALTIME_INFO &out)
{
    double factor, scale, offset;
    {
        std::lock_guard<std::mutex> lock(mutex);
        out = info;
        factor = lengthFactor;
        scale = tempScale;
        offset = tempOffset;
    }
    // Conversion works on the copy, outside the lock, so the shared record stays in device units;
    // getDeviceData returns it unconverted.
    convertForDisplay(out, factor, scale, offset);
}

void DataSampler::getData(REALTIME_INFO *out)
{
    if (out)
        getData(*out);
}

void DataSampler::getDeviceData(REALTIME_INFO &out)
{
    std::lock_guard<std::mutex> lock(mutex);
    out = info;
}

int DataSampler::takeReadFailure()
{
    std::lock_guard<std::mutex> lock(mutex);
    return health.take();
}

void DataSampler::ReadHealth::restart()
{
    *this = ReadHealth();
}

void DataSampler::ReadHealth::record(int result)
{
    last = result;
    ++reads;
    anyRead = anyRead || result == 0;
}

int DataSampler::ReadHealth::take()
{
    // With reads since the last take, any success gives 0, otherwise the last error: results 5
    // then 7 give 7, while 5, 0, 7 give 0. With no reads since the last take, the previous answer
    // repeats.
    if (reads > 0)
        told = anyRead ? 0 : last;
    reads = 0;
    anyRead = false;
    return told;
}

void DataSampler::convertForDisplay(REALTIME_INFO &rec, double lengthFactor, double tempScale,
                                    double tempOffset)
{
    auto length = [lengthFactor](float &v) { v = static_cast<float>(static_cast<double>(v) * lengthFactor); };
    auto temperature = [tempScale, tempOffset](float &v) {
        v = static_cast<float>(static_cast<double>(v) * tempScale + tempOffset);
    };
    length(rec.distance);
    length(rec.x);
    length(rec.y);
    length(rec.z);
    length(rec.reservedLength);
    length(rec.admDistance);
    for (int i = 0; i < 3; ++i)
        length(rec.reserved296[i]);
    // tipPosition is multiplied directly, without the float casts the lambda applies to the other
    // lengths.
    rec.tipPosition.x *= lengthFactor;
    rec.tipPosition.y *= lengthFactor;
    rec.tipPosition.z *= lengthFactor;
    temperature(rec.airTemperature);
    temperature(rec.materialTemperature);
}

void DataSampler::setLengthFactor(double factor)
{
    std::lock_guard<std::mutex> lock(mutex);
    lengthFactor = factor;
}

void DataSampler::setTemperatureConversion(double scale, double offset)
{
    std::lock_guard<std::mutex> lock(mutex);
    tempScale = scale;
    tempOffset = offset;
}

void DataSampler::startSimulation()
{
    std::lock_guard<std::mutex> lock(mutex);
    simulate = true;
}

void DataSampler::stopSimulation()
{
    std::lock_guard<std::mutex> lock(mutex);
    simulate = false;
}
