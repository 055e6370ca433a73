// The measuring pages of the conventional birdbath method: for every chosen
// SMR size, six picks alternately on target 1 and target 2 in one triggered
// capture give the distance between the targets. One class, told by its
// variant whether the tracker stands outside or inside the pair.
#pragma once

#include "core/capturesession.h"
#include "core/convertunit.h"
#include "wizards/distance/bbpickform.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QMutex>
#include <QStringList>
#include <QWizard>
#include <QWizardPage>
#include <array>

class MainWindowServices;

class BbMeasurePage : public QWizardPage {
    Q_OBJECT

public:
    struct Variant {
        bool outside;
        int pageId;
        int nextPageId;
        QWizard::WizardButton pickButton;
        BbPickForm::Names form;
        const char *pageTitle;
        const char *watermark;
        void (BbMeasurePage::*pickSlot)(int); // the derived class's pick slot
        const char *showLog;
        const char *target1Picture; // when target 1 is next
        const char *target2Picture; // when target 2 is next
        const char *distanceLine;
        const char *rmsLine;
        const char *resultTitle; // "trk2" after a series
    };

    BbMeasurePage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent);
    ~BbMeasurePage() override;

    void setVisible(bool visible) override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    // Mean target distance of a size (SMR index), mm.
    float distance(int sizeIndex) const;

protected:
    void timerEvent(QTimerEvent *event) override;
    void pick(int buttonId);

private:
    void showPage();
    void hidePage();
    // Makes the first pending size the one measured, homing to it when the
    // tracker is at another nest; true when a home was requested.
    bool homeToFirstPending(bool playSound);
    void resetPicks();
    void startCapture();
    void processSamples();
    void setPickEnabled(bool enabled);
    void setNextEnabled(bool enabled);
    int firstPending() const;
    CZEMDevice *device() const;

    const Variant m_variant;
    std::array<float, 3> m_distances{{0, 0, 0}};
    BbPickForm m_form;
    MainWindowServices *m_mainWindow;
    convert_unit m_units;
    QBasicTimer m_pollTimer;
    QMutex m_countMutex;
    bool m_errorShown = false;
    bool m_target1Turn = true;
    bool m_target2Turn = false;
    int m_nestIndex = 0;
    int m_target1Picks = 0;
    int m_target2Picks = 0;
    int m_captureCount = 0;
    int m_samplesCaptured = 0;
    float m_rmsDistance = 0;
    float m_meanDistance = 0;
    REALTIME_INFO m_liveInfo;
    TCKDATAMASK m_captureMask{{0, 0}};
    CaptureSession m_session;
    std::array<bool, 3> m_pending{{false, false, false}}; // by size index
    bool m_rearming = false;
    QStringList m_sizeNames;
    bool m_startOver = false;
    bool m_shown = false;
    unsigned m_told = 0; // BbPages::Told, per showing
};
