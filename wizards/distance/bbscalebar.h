// Scale-bar measurement: for every chosen SMR size one pick on each end of a
// bar of known length gives the error of the birdbath distance.
#pragma once

#include "core/capturesession.h"
#include "core/convertunit.h"
#include "wizards/distance/bbdistanceoffset.h"
#include "wizards/distance/bbpickform.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QMutex>
#include <QStringList>
#include <QWizardPage>
#include <array>

class MainWindowServices;

class bbscalebar : public QWizardPage {
    Q_OBJECT

public:
    explicit bbscalebar(QWidget *parent);
    ~bbscalebar() override;

    void setVisible(bool visible) override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    // By SMR size index.
    double currentDistance(int sizeIndex) const;
    float estimate(int sizeIndex) const;
    float correction(int sizeIndex) const;
    // The bar length the size was solved with, and the length its two picks
    // measured before the correction, mm; 0 until solved.
    double barLength(int sizeIndex) const;
    double measuredLength(int sizeIndex) const;

public slots:
    void on_CustomBtn_clicked(int buttonId);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void resetPicks();
    void startCapture();
    void processSamples(double current);
    void rearm();
    int firstPending() const;
    CZEMDevice *device() const;

    float estimateOneHalf = 0, correctionOneHalf = 0;
    double currentOneHalf = 0, currentHalf = 0, currentSevenEight = 0;
    float estimateHalf = 0, correctionHalf = 0, estimateSevenEight = 0, correctionSevenEight = 0;
    BbPickForm m_form;
    MainWindowServices *m_mainWindow;
    convert_unit m_units;
    QBasicTimer m_pollTimer;
    QMutex m_countMutex;
    bool m_measurementDone = false;
    bool m_target1Turn = false;
    bool m_target2Turn = false;
    bool m_errorShown = false;
    int m_nestIndex = 0;
    int m_target1Picks = 0;
    int m_target2Picks = 0;
    int m_captureCount = 0;
    int m_pictureIndex = 0;
    int m_pictureTicks = 0;
    int m_samplesCaptured = 0;
    DistanceOffsetRecord m_solveRecord{};
    REALTIME_INFO m_liveInfo;
    REALTIME_INFO m_pick1;
    REALTIME_INFO m_pick2;
    REALTIME_INFO m_sample1;
    REALTIME_INFO m_sample2;
    TCKDATAMASK m_captureMask{{0, 0}};
    CaptureSession m_session;
    std::array<bool, 3> m_pending{{false, false, false}}; // by size index
    std::array<double, 3> m_barLengths{{0, 0, 0}};        // by size index
    std::array<double, 3> m_measuredLengths{{0, 0, 0}};   // by size index
    QStringList m_sizeNames;
    bool m_shown = false;
    unsigned m_told = 0; // BbPages::Told, per showing
};
