// The pick pages of the SMR check: the form (a prompt and the picks table),
// the triggered capture started on showing, the 50 ms poll that re-homes a
// tracker out of Track mode and watches the FIFO, the picks, and the
// statistics of the captured samples. One page told by its table what
// differs: texts, labels, pictures, log lines and the samples it captures;
// SMRCheckBB and SMRCheckBBAway are its entries.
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
        const char *const *pickPictures; // entry n after pick n of fewer than all
        const char *context;             // of the labels and the prompt
        const char *const *rowLabels;    // one per pick
        const char *prompt;              // %1: the label of the next pick, when promptShowsLabel
        bool promptShowsLabel;
        const char *shownLog;
        bool shownLogFlushed;
        bool pickLogLabelled;     // "at <label>:" before the values
        const char *intensityLog; // %4: the live ADM intensity
        bool pickLogBlankLine;
        int captureSamples; // 0: the wizard's sample count
        // The page's own pick slot, joined to the wizard's custom buttons while shown.
        void (SmrCheckPickPage::*pickSlot)(int);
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
    SmrCheckPickPage(MainWindowServices &mainWindow, QWidget *parent, const Setup &setup);
    ~SmrCheckPickPage() override;

    void timerEvent(QTimerEvent *event) override;
    // One press of a wizard button while the page is shown.
    void pick(int buttonId);

    // A decoded sample; all samples are decoded before any statistics.
    virtual void keepSample(int index, const REALTIME_INFO &sample) { (void)index, (void)sample; }
    // Restarts the kept samples at a new showing.
    virtual void resetSamples() {}

    QStringList labels() const;

    MainWindowServices *m_mainWindow = nullptr;
    Setup m_setup;

private:
    CZEMDevice *device() const;
    void startCapture();
    void pollFifo();
    void setPrompt(const QString &text, const QColor &colour);
    QString prompt(int pickCount) const;
    void logPick(const REALTIME_INFO &live, int pickIndex);
    // Shows the library's message for a failure that repeats at every tick
    // once per showing (bit: which failure).
    void showOnce(unsigned bit, int code);

    QBasicTimer m_timer;
    QMutex m_fifoLock;
    CaptureSession m_capture;
    TCKDATAMASK m_mask{{0, 0}};
    int m_smrIndex = 0;
    int m_sampleCount = 0;
    int m_fifoCount = 0;
    int m_pickCount = 0;
    bool m_decoded = false;
    unsigned m_shown = 0; // failures shown since the page was shown
    REALTIME_INFO m_live;
};
