// The front/back sight check's result: the angles of the last measurement,
// each axis's difference judged against the limit, one report section per
// new result, and the notes the user types under it. "Measure" here leads
// back to the measuring page and a new measurement.
#pragma once

#include "zem/ZEMDevice.h"

#include <QWizardPage>

class MainWindowServices;
class QTextEdit;
class SightResultBox;

class FbResult : public QWizardPage {
    Q_OBJECT

public:
    explicit FbResult(QWidget *mainWindow);

    void initializePage() override;
    void setVisible(bool visible) override;

    // Moves the typed notes into the wizard's report, then a spacer.
    void appendNotesToReport();
    bool reportBuilt() const { return m_reportBuilt; }
    bool azimuthWithin() const { return m_azimuthWithin; }
    bool elevationWithin() const { return m_elevationWithin; }

private:
    void writeSightCheckReport();

    MainWindowServices &m_mainWindow;
    QTextEdit *m_prompt = nullptr;
    QTextEdit *m_notes = nullptr;
    SightResultBox *m_result = nullptr;
    D_VECTOR4 m_angles;
    D_VECTOR2 m_differences;
    bool m_azimuthWithin = false;
    bool m_elevationWithin = false;
    bool m_reportBuilt = false;
    int m_reportedCount = 0;
};
