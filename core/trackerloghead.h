// The tracker's firmware version and weather for the head of a log block.
// A value the tracker did not answer is logged as not read, never as a
// plausible number, and the user is told once per head.
#pragma once

#include <QCoreApplication>
#include <QString>

class CZEMDevice;
class QWidget;

class TrackerLogHead {
    Q_DECLARE_TR_FUNCTIONS(TrackerLogHead)

public:
    unsigned firmwareMajor = 0, firmwareMinor = 0;
    bool firmwareRead = false;
    bool weatherRead = false;
    bool weatherStation = false;
    float airTemperature = 0, airPressure = 0;

    // Reads both; what failed is told in one warning with parent.
    static TrackerLogHead read(QWidget *parent, CZEMDevice *device);

    // "<major>.<minor>", or notRead().
    static QString firmware(bool read, unsigned major, unsigned minor);
    // What the log shows for a value the tracker did not answer.
    static QString notRead();
    // The air temperature (degrees C) and pressure (mmHg) for the log: six
    // significant digits, "No Weather Station Attached", or notRead().
    QString airTemperatureText() const;
    QString airPressureText() const;

    // Copies the readings into a log block's input.
    template <class Input> void fill(Input &input) const
    {
        input.firmwareMajor = firmwareMajor;
        input.firmwareMinor = firmwareMinor;
        input.firmwareRead = firmwareRead;
        input.weatherRead = weatherRead;
        input.weatherStation = weatherStation;
        input.airTemperature = airTemperature;
        input.airPressure = airPressure;
    }
};
