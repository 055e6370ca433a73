#include "wizards/volumetric/qvcposd.h"

#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"

#include <QWizard>
#include <algorithm>

QvcPosD::QvcPosD(QWidget *mainWindow) : QvcPosPage(setup(D), mainWindow)
{
    MainWindowAccess::onTaskReport(m_mainWindow, this, &QvcPosD::QvcDone);
}

void QvcPosD::shown()
{
    m_success = false;
    m_resultsNotRead = false;
    m_results.fill(0);
    m_extras.fill(0);
}

// A report of another page's time (a task dropped by an abort that reports)
// must not move the wizard on.
void QvcPosD::QvcDone(TASK_RESULT *report)
{
    if (!report || report->taskCode != TaskQvc || !picking() || !wizard() || wizard()->currentPage() != this)
        return;
    m_success = report->success;
    if (m_success && device()) {
        const int code = CDevController(device()).getQVCResult(m_results.data(), m_extras.data());
        // Results that could not be read cannot be judged.
        if (code != 0) {
            m_success = false;
            m_resultsNotRead = true;
            m_results.fill(0);
            m_extras.fill(0);
            DeviceFailure::show(device(), code);
        }
    }
    complete();
}

void QvcPosD::getResults(bool &success, float *results, float *extras) const
{
    success = m_success;
    if (!m_success)
        return;
    std::copy(m_results.begin(), m_results.end(), results);
    std::copy(m_extras.begin(), m_extras.end(), extras);
}
