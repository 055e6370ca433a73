// Full QVC position D: the SMR low below the tracker. Its pick is the fourth,
// after which the tracker computes the QVC; the page moves on when that task
// reports and keeps its outcome for the result page (see QvcPosPage).
#pragma once

#include "wizards/volumetric/qvcpospage.h"
#include "zem/ZEMDevice.h"

#include <array>

class QvcPosD : public QvcPosPage {
    Q_OBJECT

public:
    explicit QvcPosD(QWidget *mainWindow);

    // success: the QVC task succeeded and its results were read; only then
    // are the arrays written (six results, eight further values).
    void getResults(bool &success, float *results, float *extras) const;
    // The task succeeded but its results could not be read.
    bool resultsNotRead() const { return m_resultsNotRead; }

public slots:
    // The main window's task reports; acts on the QVC task's only.
    void QvcDone(TASK_RESULT *report);

protected:
    void shown() override;

private:
    bool m_success = false;
    bool m_resultsNotRead = false;
    std::array<float, 6> m_results{};
    std::array<float, 8> m_extras{};
};
