// The TTL measurement's measuring page: Start arms a capture of one sample
// per pulse on the controller's trigger input and switches the input on;
// the page counts the pulses until the chosen number has come. Save writes
// the samples through the main window's capture CSV.
#pragma once

#include "core/capturesession.h"
#include "datacollection/measurementpage.h"
#include "zem/ZEMDevice.h"

class QTextEdit;

namespace datacollection {

class ttlIntro;

class ttlMeasure : public MeasurementPage {
    Q_OBJECT

public:
    static constexpr int kWordsPerSample = 8;
    static constexpr int kTickMs = 100;

    ttlMeasure(const ttlIntro &intro, MainWindowServices &mainWindow, QWidget *parent = nullptr);

    bool save() override;
    void cancel() override;

    bool started() const { return m_started; }
    const CaptureSession &session() const { return m_session; }
    QTextEdit *countBox() const { return lineEdit; }

public slots:
    // Custom button 1: Start. Refused while a capture runs.
    void on_CustomBtn_clicked(int which) override;

protected:
    void shown() override;
    void timerEvent(QTimerEvent *event) override;

private:
    bool capturing() const { return m_started && timer.isActive(); }
    void stopInput();

    const ttlIntro &m_intro;
    QTextEdit *lineEdit = nullptr;
    CaptureSession m_session;
    TCKDATAMASK m_mask{{0xE01F, 0}}; // time stamp, mode, azimuth, elevation, laser distance, X, Y, Z
    unsigned m_points = 0;
    bool m_started = false;
    bool m_startPressed = false; // Save then has something to say
    bool m_inputOn = false;      // this page switched the trigger input on
};

} // namespace datacollection
