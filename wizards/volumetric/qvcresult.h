// The full QVC's last page: judges the six results against the tracker's
// tolerances, shows a remark, adds the report section, and on
// "Finish/Update" writes the results to the parameter file and uploads it.
// The wizard's Finish button, reading "Cancel" here, leaves without writing.
#pragma once

#include "wizards/volumetric/qvcverdict.h"

#include <QWizardPage>
#include <array>

namespace Ui {
class QvcResultClass;
}

class MainWindowServices;

class QvcResult : public QWizardPage {
    Q_OBJECT

public:
    explicit QvcResult(QWidget *mainWindow);
    ~QvcResult() override;

    void setVisible(bool visible) override;
    // The wizard's custom buttons; acts on custom button 1 ("Finish/Update").
    void on_CustomBtn_clicked(int id);
    // Once the page was shown: the user's notes join the report when the
    // wizard ends, whichever way.
    void appendNotes();

    int status() const { return m_status; }
    // "Finish/Update" is there to press: judged results, every value a number.
    bool updateOffered() const { return m_offered; }
    const std::array<float, 6> &tolerances() const { return m_tolerances; }
    // The six results, then the eight further values, as updateQVC takes them.
    const std::array<float, 14> &values() const { return m_values; }

private:
    void judge();

    Ui::QvcResultClass *ui;
    MainWindowServices &m_mainWindow;
    int m_status = QvcVerdict::OutOfTolerance;
    std::array<float, 14> m_values{};
    std::array<float, 6> m_tolerances{};
    bool m_haveResults = false;
    bool m_offered = false;
    bool m_shown = false;
    bool m_notesAppended = false;
    // The results are in the working set; a press after a failed upload only uploads.
    bool m_updated = false;
};
