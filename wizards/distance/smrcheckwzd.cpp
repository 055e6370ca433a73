/*
 * Sets up the SMR check wizard with its four pages in a fixed order and fixes the capture
 * parameters the birdbath page reads. The constructor stores a column mask and a sample count of
 * 6. captureParameters hands both back by reference and changes nothing.
 */
#include "wizards/distance/smrcheckwzd.h"

#include "core/mainwindowaccess.h"
#include "core/wizardplacement.h"
#include "wizards/distance/pagefit.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckbbaway.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckresult.h"

SMRCheckWzd::SMRCheckWzd(QWidget *parent) : QWizard(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("smrCheckWzd"));
    setWindowTitle(tr("SMR Check Wizard"));
    setOptions(QWizard::NoBackButtonOnStartPage | QWizard::HelpButtonOnRight);

    QMetaObject::connectSlotsByName(this);
    m_inputPage = new SMRCheckInputInfo(parent);
    m_bbPage = new SMRCheckBB(parent);
    m_awayPage = new SMRCheckBBAway(parent);
    m_resultPage = new SMRCheckResult(parent);
    setPage(InputPage, m_inputPage);
    setPage(BirdBathPage, m_bbPage);
    setPage(AwayPage, m_awayPage);
    setPage(ResultPage, m_resultPage);
    setStartId(InputPage);
    setWizardStyle(QWizard::ModernStyle);

    setWindowTitle(tr("SMR Chacking Wizard"));
    setButtonText(QWizard::FinishButton, tr("Finish/Report"));

    WizardPlacement::centreOnParentScreen(this, parent);
    PageFit::keepPagesWhole(this);

    // Only the first mask word carries bits. The birdbath page gets these values through
    // captureParameters, so a change here changes what every check captures.
    m_mask.word[0] = 0x20e000;
    m_mask.word[1] = 0;
    m_sampleCount = 6;
}

void SMRCheckWzd::captureParameters(TCKDATAMASK &mask, int &sampleCount) const
{
    mask = m_mask;
    sampleCount = m_sampleCount;
}
