// The dynamic measurement's measuring page: Start begins a continuous
// capture of X, Y, Z with the weather at the chosen rate; the page counts
// the samples until the chosen number has come. Save writes them to a CSV
// of its own with the start time and the weather in its head.
#pragma once

#include "core/capturesession.h"
#include "core/convertunit.h"
#include "datacollection/measurementpage.h"
#include "zem/ZEMDevice.h"

class TextWidget;

namespace datacollection {

class dynamicIntro;

class dynamicMeasure : public MeasurementPage {
    Q_OBJECT

public:
    static constexpr int kTickMs = 50;
    static constexpr zulong kMask = 0x3E001; // time stamp, X, Y, Z, air temperature and pressure

    dynamicMeasure(const dynamicIntro &intro, MainWindowServices &mainWindow, QWidget *parent = nullptr);

    bool save() override;
    void cancel() override;

    unsigned divider() const { return m_divider; }
    QString startTime() const { return m_startTime; }
    const CaptureSession &session() const { return m_session; }
    TextWidget *countBox() const { return data_count; }

public slots:
    // Custom button 1: Start. Refused while a capture runs.
    void on_CustomBtn_clicked(int which) override;

protected:
    void shown() override;
    void timerEvent(QTimerEvent *event) override;

private:
    void release();

    const dynamicIntro &m_intro;
    TextWidget *data_count = nullptr;
    convert_unit units;
    CaptureSession m_session;
    TCKDATAMASK m_mask{{kMask, 0}};
    unsigned m_points = 0;
    unsigned m_divider = 0;
    bool m_bufferHeld = false; // Start gave the capture a buffer
    QString m_startTime;
};

} // namespace datacollection
