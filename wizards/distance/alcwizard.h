// The ADM linear calibration: the user takes ADM and interferometer
// distances from 2 m to 20 m, the result page fits the ADM error line, and
// Finish writes the new linear terms and the birdbath offset term to the
// tracker and uploads its parameter file; Cancel restores what was there.
// Built once by the main window, restarted and shown without blocking at
// every opening.
#pragma once

#include "wizards/distance/admpickpage.h"
#include "wizards/distance/admwizard.h"
#include "zem/ZEMDevice.h"

#include <QDeadlineTimer>
#include <QTimer>

class MainWindowServices;
class ALCIntroPage;
class ALCProcPage;
class ALCProcStablePt;
class ALCResultPage;

class ALCWizard : public AdmWizard {
    Q_OBJECT

public:
    explicit ALCWizard(QWidget *parent = nullptr);
    ~ALCWizard() override;

    // Switches the tracker into ADM calibration mode (linear terms zero,
    // calibration switches on). The tracker's own terms are saved only when
    // the mode is not on yet, so a second showing of the intro page never
    // saves the zeros written by the first. False, with the user told which
    // step failed and the tracker left in normal mode, when it could not.
    bool enterCalibrationMode();
    bool inCalibrationMode() const { return m_calibrationMode; }
    // True while Finish waits for the tracker to come home.
    bool finishing() const { return m_finishing; }

    void accept() override;
    void reject() override;

    // The table of the pick page with the id ManualId or StableId.
    static AdmPickPage::Variant pickPageVariant(PageId page);

    MainWindowServices *parentWindow;
    ALCIntroPage *introPage;
    ALCProcPage *manualPage;
    ALCProcStablePt *stablePage;
    ALCResultPage *resultPage;
    int pageTimerId = 0;
    float savedAdmUserParams[4] = {0, 0, 0, 0};
    bool cancelled = false;

public slots:
    void homingDone(TASK_RESULT *result);

private:
    static void setupPickForm(QWizardPage &page, AdmPickPage::Form &form);
    // What the pick pages report (through AdmWizard).
    void pickPageShown() override;
    void pickPageHidden() override;
    void pickTick(int timerId) override;
    void lowIntensityPoint() override;
    void captureFull(AdmPickPage &page) override;
    void pickPageLeft(AdmPickPage &page) override;

    void stopPageTimers();
    // Leaves calibration mode with the saved terms back in effect; tells the
    // user what could not be put back. Returns the library's first code of a
    // step that failed (0: all restored).
    int restoreSavedParameters();
    // Finish's end after the upload: normal mode with the new terms. The
    // steps that failed, as told to the user.
    QStringList leaveCalibrationMode(const float p[4]);
    void pollHomeTask();
    void finishAfterHome();
    void homeDidNotEnd();
    void abandonFinish(const QString &why);
    void refuseNonFinite();
    void setButtonsEnabled(bool enabled);
    // Told to the user and written to the log.
    void tell(const QString &text);
    QString stepFailed(const char *step, int code) const;
    static QString cannotCalibrate();
    static QString notApplied(const QString &why);
    static QString notRestored(const QStringList &failures);

    bool m_calibrationMode = false;
    bool m_savedValid = false;
    bool m_finishing = false;
    QTimer m_homeWait;
    QDeadlineTimer m_homeDeadline;
};
