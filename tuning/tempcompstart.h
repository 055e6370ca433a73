// "ADM Temperature Compensation": with the tracker's own thermal
// compensation off, one triggered sample a second for one to three hours
// while the SMR rests in front of the tracker; the samples go to a
// scrambled file, a straight line is fitted below and above the knee, and
// the results (T0, S1, S2) can be sent to the tracker and uploaded. Every
// ending without an upload puts the compensation read at the start back.
#pragma once

#include "core/capturesession.h"
#include "tuning/thermalfit.h"
#include "tuning/toldonce.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <memory>
#include <vector>

class MainWindowServices;
namespace Ui {
class TemperatureComp;
}

class TempCompStart : public QDialog {
    Q_OBJECT

public:
    enum class State { Idle, Collecting, Completed };

    static constexpr TCKDATAMASK kMask{{0x7ffffff, 0}};

    explicit TempCompStart(QWidget *parent = nullptr);
    ~TempCompStart() override;

    State state() const { return m_state; }
    unsigned sampleCount() const { return m_sampleCount; }
    unsigned split() const { return m_split; }

public slots:
    void CheckStartDCollection();
    void updateDuration();
    void updateAverag();
    // The library's code when it refuses the values, else whether the dialog closed.
    int updatePrm();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void startCollection();
    void stopCollection();
    // Writes the samples and scrambles the file; false when no file holds them.
    bool saveAtcData();
    void showResults();
    // Puts the compensation read at the start back, once per change.
    void restoreCompensation();
    // A start that did not begin collecting: the compensation goes back and
    // the settings are free again.
    void abandonStart();
    bool writeData(const QString &path, QString *error) const;
    void setIdleTexts();

    std::unique_ptr<Ui::TemperatureComp> ui;
    MainWindowServices &m_main;
    std::unique_ptr<CDevController> m_controller;
    CaptureSession m_session;
    QBasicTimer m_timer;
    State m_state = State::Idle;

    unsigned m_sampleCount = 10800;
    unsigned m_averaging = 1;
    unsigned m_split = 3600;
    unsigned m_triggersSent = 0;
    unsigned m_samplesDone = 0;

    bool m_supported = false;
    bool m_haveSaved = false;      // the values read at a start
    bool m_restorePending = false; // the live values are not those
    bool m_updated = false;
    float m_params[2] = {0, 0};
    float m_savedT0 = 0;
    float m_savedSlopes[2] = {0, 0};
    float m_newT0 = 0;
    float m_newSlopes[2] = {0, 0};
    bool m_haveResult = false;
    std::vector<ThermalFit::Sample> m_samples;
    ToldOnce m_polls; // the FIFO queries of a collection
};
