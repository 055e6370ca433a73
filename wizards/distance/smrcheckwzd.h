// The SMR check: the user names an SMR, the tracker homes to its nest, six
// picks in the birdbath and one about 3 m away show the spread of its centre
// and ADM intensity in the log, and Finish adds a report section.
#pragma once

#include "zem/ZEMDevice.h"

#include <QWizard>

class MainWindowServices;
class SMRCheckInputInfo;
class SMRCheckBB;
class SMRCheckBBAway;
class SMRCheckResult;

class SMRCheckWzd : public QWizard {
    Q_OBJECT

public:
    enum PageId { InputPage = 0, BirdBathPage = 1, AwayPage = 2, ResultPage = 3 };

    explicit SMRCheckWzd(QWidget *parent = nullptr);

    // Columns (X, Y, Z, ADM intensity) and samples the birdbath page captures.
    void captureParameters(TCKDATAMASK &mask, int &sampleCount) const;

    SMRCheckInputInfo *inputPage() const { return m_inputPage; }
    SMRCheckBB *birdBathPage() const { return m_bbPage; }
    SMRCheckBBAway *awayPage() const { return m_awayPage; }
    SMRCheckResult *resultPage() const { return m_resultPage; }

private:
    MainWindowServices *m_mainWindow = nullptr;
    SMRCheckInputInfo *m_inputPage = nullptr;
    SMRCheckBB *m_bbPage = nullptr;
    SMRCheckBBAway *m_awayPage = nullptr;
    SMRCheckResult *m_resultPage = nullptr;
    TCKDATAMASK m_mask{{0, 0}};
    int m_sampleCount = 0;
};
