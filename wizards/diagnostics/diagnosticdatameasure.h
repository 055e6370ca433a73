// The diagnostic data wizard's measuring page: a continuous capture of the
// selected channels, followed every 50 ms, saved as a scrambled CSV file.
#pragma once

#include "core/capturesession.h"
#include "wizards/diagnostics/diagnosticscapture.h"

#include <QBasicTimer>
#include <QWizardPage>

class MainWindowServices;
class TextWidget;
class diagnosticDataIntro;
class diagnosticDataSelect;

class diagnosticDataMeasure : public QWizardPage {
    Q_OBJECT
public:
    diagnosticDataMeasure(QWidget *parent, const diagnosticDataIntro &intro,
                          const diagnosticDataSelect &select);

    // What Save did: the wizard closes unless a file could not be written,
    // in which case the samples stay for another Save.
    enum SaveResult { Closed, Saved, WriteFailed };
    SaveResult saveDiagnosticData();
    void abortCapture();
    int collected() const { return m_collected; }
    void initializePage() override;

protected:
    void timerEvent(QTimerEvent *event) override;

public slots:
    void on_CustomBtn_clicked(int which);

private:
    void setPicture(const char *name);
    void release();
    void startCapture();

    MainWindowServices &m_window;
    const diagnosticDataIntro &m_intro;
    const diagnosticDataSelect &m_select;
    CaptureSession m_session;
    QBasicTimer m_timer;
    TextWidget *m_countShown = nullptr;
    TCKDATAMASK m_mask{{0, 0}};
    int m_wordsPerSample = 0;
    unsigned m_points = 0;
    unsigned m_divider = 0;
    int m_collected = 0;
    DiagnosticsCapture::Count m_count;
};
