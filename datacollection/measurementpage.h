// What the measuring pages of the data collection wizards share: the Save
// and Cancel the wizard frame hands them, the wizard's custom button 1
// joined to the page while it is shown, the watermark, the page's timer and
// the FIFO count the timer hands to Save through a mutex tried without
// waiting.
#pragma once

#include "core/capturesession.h"

#include <QBasicTimer>
#include <QMutex>
#include <QWizardPage>

class CZEMDevice;
class MainWindowServices;
class QBoxLayout;
class QLabel;

namespace datacollection {

class MeasurementPage : public QWizardPage {
    Q_OBJECT

public:
    MeasurementPage(MainWindowServices &mainWindow, QWidget *parent);

    // The wizard's Save. True: the wizard may close; false keeps it open
    // with the data (a file that could not be written).
    virtual bool save() = 0;
    // The wizard's Cancel; also Esc and the title bar's close.
    virtual void cancel() = 0;

    // Shown: shown(); hidden: hidden().
    void setVisible(bool visible) override;

    QString watermark() const { return m_watermark; }
    // The count the timer handed over last.
    unsigned fifoCount();
    bool timerRunning() const { return timer.isActive(); }

public slots:
    // Joined to the wizard's customButtonClicked(int) while the page is shown.
    virtual void on_CustomBtn_clicked(int which) = 0;

protected:
    // The page shown in its wizard.
    virtual void shown() = 0;
    // Hidden: custom button 1 switched off, the timer stopped.
    virtual void hidden();
    // Custom button 1 shows text, switched on and joined to this page.
    void offerCustomButton(const QString &text);
    // Custom button 1 switched off and no longer joined.
    void withdrawCustomButton();
    void enableCustomButton(bool on);
    // Shows a picture (a resource); null, or the one shown: nothing.
    void setWatermark(const char *resource);
    // Hands count to Save, unless Save holds the mutex this very moment.
    void handOver(unsigned count);
    void setFifoCount(unsigned count);
    void startTimer(int ms);
    CZEMDevice *device() const;
    // After a start: a buffer that could not be had is told to the user
    // (true); else nothing (false).
    bool warnedNoBuffer(const CaptureSession &session);
    // Ends the device's measurement; a refusal is shown (false).
    bool stopMeasurement();
    // Save's end of the measurement: a refusal is said with what it means
    // for the data, which stay for another Save (false).
    bool stopMeasurementForSave();
    // Stops the capture and lets its buffer go; a refusal is said.
    void releaseCapture(CaptureSession &session);

    // Failures said once per showing of the page (the count's once per capture).
    enum Told : unsigned { FifoFailed = 1, ReadFailed = 2, ResultFailed = 4 };
    // Says code's failure of step unless what was said already; false for 0.
    bool tellOnce(Told what, const QString &step, int code, const QString &advice);
    // A new capture: a failed count is said again.
    void newCapture() { m_told &= ~unsigned(FifoFailed); }
    // Says once per capture that the tracker did not give the count this
    // time (the session keeps the count it gave before).
    void tellFifoFailure(const CaptureSession &session);
    // The tracker's live record read into rt; a failure is said once (false).
    bool readLive(REALTIME_INFO &rt);
    // The 12 pt title over the page's count.
    QLabel *addCountLabel(QBoxLayout *layout, const QString &text, bool bold);

    MainWindowServices &mainWindow;
    QBasicTimer timer;

private:
    QMutex m_fifoMutex;
    unsigned m_fifoCount = 0;
    unsigned m_told = 0; // Told bits
    QString m_watermark;
};

} // namespace datacollection
