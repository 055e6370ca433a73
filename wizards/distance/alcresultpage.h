// Last page of the ADM calibration: waits for the SMR back in the
// birdbath, fits the ADM error line through the points, shows and logs it;
// Finish hands the line to the tracker and the report.
#pragma once

#include <QBasicTimer>
#include <QWizardPage>
#include <memory>

namespace Ui {
class ALCResultPageClass;
}
class ALCWizard;
class MainWindowServices;

class ALCResultPage : public QWizardPage {
    Q_OBJECT

public:
    ALCResultPage(MainWindowServices &mainWindow, QWidget *parent = nullptr);
    ~ALCResultPage() override;

    void setVisible(bool visible) override;
    bool validatePage() override;
    // Finish is offered only for a line that may reach the tracker.
    bool isComplete() const override;

    // The fit, the page text and the log block.
    void computeCoefficients();
    // Writes the fitted line to the tracker (Finish). Empty when the tracker
    // took it, else which step failed and why.
    QString applyCoefficients();
    // uploadError: 0, or the code of the failed parameter file upload;
    // normalModeRestored: the tracker left ADM calibration mode fully.
    void writeCalibrationReport(int uploadError = 0, bool normalModeRestored = true);

    // Only a fit of at least three points with finite terms may reach the tracker.
    bool hasValidFit() const { return m_validFit; }
    void stopTimer() { timer.stop(); }
    bool timerRunning() const { return timer.isActive(); }
    int timerId() const { return timer.timerId(); }

    double coefficientA = 0;
    double coefficientB = 0;
    QBasicTimer timer;
    MainWindowServices *parentWindow;
    QString watermark; // resource of the picture shown

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    ALCWizard *wzd() const;
    void setWatermark(const char *resource);
    void waitForSmr();
    void setValidFit(bool valid);
    // A warning; no tick runs and no wait window stands over it while it is up.
    void tell(const QString &text);

    std::unique_ptr<Ui::ALCResultPageClass> ui;
    bool m_validFit = false;
    // Failures told since the page was shown, so that a repeated one is told once.
    static constexpr unsigned kToldHome = 1, kToldRead = 2;
    unsigned m_told = 0;
};
