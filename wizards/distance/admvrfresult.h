// Last page of the ADM verification: how the collection ended, the report
// section, and in utility mode a plot of the differences against their
// limits saved as a picture.
#pragma once

#include <QWizardPage>
#include <memory>

namespace Ui {
class AdmVrfResultClass;
}
class AdmVrfWzd;
class MainWindowServices;
class PlotWidget;

class AdmVrfResult : public QWizardPage {
    Q_OBJECT

public:
    AdmVrfResult(MainWindowServices &mainWindow, QWidget *parent = nullptr);
    ~AdmVrfResult() override;

    void setVisible(bool visible) override;
    void plotResults();
    void writeVerificationReport();
    void appendNotesToReport();

    // Whether the machine's utility key opens for writing, asked afresh.
    static bool utilityModeKey();
    // Points of the run whose difference could not be measured.
    static int unmeasuredPoints();

    MainWindowServices *parentWindow;
    QString message;
    std::shared_ptr<PlotWidget> plot;
    QString plotPath;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    AdmVrfWzd *wzd() const;
    // Builds the plot the first time utility mode asks for it.
    void ensurePlot();
    // Keeps the view tall enough for the error axis's whole title on one line.
    void keepAxisTitleWhole();

    std::unique_ptr<Ui::AdmVrfResultClass> ui;
    // Read once per showing; the report and the plot of that showing agree.
    bool m_utilityMode = false;
};
