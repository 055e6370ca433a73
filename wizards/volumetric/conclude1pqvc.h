// The one-point QVC's conclusion: shows the sight check's angles, takes half
// of each front/back difference as the T and Z beam deviations, logs them,
// and on "Finish/Update" writes them to the parameter file, uploads it and
// adds the report section. The wizard's Finish button, reading "Cancel"
// here, leaves without writing.
#pragma once

#include <QWizardPage>

class MainWindowServices;
class QTextEdit;
class SightResultBox;

class conclude1PQVC : public QWizardPage {
    Q_OBJECT

public:
    explicit conclude1PQVC(QWidget *mainWindow);

    void initializePage() override;
    void setVisible(bool visible) override;

    bool valid() const { return m_valid; }
    bool updateOffered() const { return m_offered; }
    float beamDeviationT() const { return m_deviations[0]; }
    float beamDeviationZ() const { return m_deviations[1]; }

    // When the wizard ends: the report section once "Finish/Update" was
    // pressed, with the notes typed until then; values that did not reach
    // the tracker's parameter file are marked so.
    void finishReport();

public slots:
    // Acts on custom button 1 ("Finish/Update").
    void on_CustomBtn_clicked(int id);

private:
    void writeLog();
    void offerUpdate(bool offer);

    MainWindowServices &m_mainWindow;
    QTextEdit *m_prompt = nullptr;
    QTextEdit *m_notes = nullptr;
    SightResultBox *m_result = nullptr;
    // T then Z, degrees: the pair the update takes.
    float m_deviations[2] = {0, 0};
    bool m_valid = false;
    bool m_offered = false;
    // In the working set already: a press after a failed upload only uploads.
    bool m_updated = false;
    bool m_pressed = false;
    bool m_applied = false; // updated and uploaded
    bool m_reported = false;
};
