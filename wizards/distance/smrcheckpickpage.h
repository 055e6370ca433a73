// What the two pick pages of the SMR check share: the form (a prompt and the
// picks table), the triggered capture started on showing, the 50 ms poll that
// re-homes a tracker out of Track mode and watches the FIFO, the picks, and
// the statistics of the captured samples. SMRCheckBB and SMRCheckBBAway give
// the texts and what differs.
#pragma once

#include "core/capturesession.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QMutex>
#include <QStringList>
#include <QWizardPage>

class MainWindowServices;
class QGroupBox;
class QTableWidget;
class TextWidget;

class SmrCheckPickPage : public QWizardPage {
    Q_OBJECT

public:
    struct Setup {
        int pageId;
        int nextId;
        int picks;            // picks the page takes
        const char *formName; // object name; also the context of the form's texts
        const char *windowTitle;
        const char *readoutTitle;
        const char *pageTitle;
        const char *watermark; // at construction
        const char *shownWatermark;
        const char *doneWatermark;
    };

    void setVisible(bool visible) override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override { return m_setup.nextId; }

    int pickCount() const { return m_pickCount; }
    // The statistics ran over this showing's captured samples.
    bool samplesDecoded() const { return m_decoded; }

    // Decodes the captured samples, logs the spread of each column and stops
    // the timer.
    void computePickStatistics();

    QGroupBox *trk1 = nullptr;
    TextWidget *trk1Val = nullptr;
    QGroupBox *rtValues = nullptr;
    QTableWidget *rtValue = nullptr;

protected:
    SmrCheckPickPage(MainWindowServices &mainWindow, QWidget *parent, const Setup &setup,
                     const QStringList &rowLabels);
    ~SmrCheckPickPage() override;

    void timerEvent(QTimerEvent *event) override;
    // One press of a wizard button while the page is shown.
    void pick(int buttonId);

    // What the pages do differently.
    virtual void connectPickButton() = 0;
    virtual QString prompt(int pickCount) const = 0;
    // Watermark once pickCount picks are taken (fewer than all).
    virtual QString pickWatermark(int pickCount) const = 0;
    virtual void logShown() = 0;
    virtual void logPick(const REALTIME_INFO &live, int pickIndex) = 0;
    // Samples to capture, given the wizard's sample count.
    virtual int captureCount(int wizardCount) const = 0;
    // A decoded sample; all samples are decoded before any statistics.
    virtual void keepSample(int index, const REALTIME_INFO &sample) = 0;
    // Restarts the kept samples at a new showing.
    virtual void resetSamples() = 0;

    MainWindowServices *m_mainWindow = nullptr;
    Setup m_setup;

private:
    CZEMDevice *device() const;
    void startCapture();
    void pollFifo();
    void setPrompt(const QString &text, const QColor &colour);

    QBasicTimer m_timer;
    QMutex m_fifoLock;
    CaptureSession m_capture;
    TCKDATAMASK m_mask{{0, 0}};
    int m_smrIndex = 0;
    int m_sampleCount = 0;
    int m_fifoCount = 0;
    int m_pickCount = 0;
    bool m_decoded = false;
    REALTIME_INFO m_live;
};
