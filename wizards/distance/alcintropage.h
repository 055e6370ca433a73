// First page of the ADM calibration: the number of points and how they are
// taken. Showing it puts the tracker into ADM calibration mode.
#pragma once

#include <QWizardPage>
#include <memory>

namespace Ui {
class introPage;
}
class MainWindowServices;

class ALCIntroPage : public QWizardPage {
    Q_OBJECT

public:
    ALCIntroPage(MainWindowServices &mainWindow, QWidget *parent = nullptr);
    ~ALCIntroPage() override;

    void setVisible(bool visible) override;
    bool validatePage() override;
    int nextId() const override;
    // Next only once the tracker is in ADM calibration mode.
    bool isComplete() const override { return m_calibrationMode; }

    // Set by the pick pages, read by the result page.
    bool lowIntensityDuringCalibration = false;
    bool lowIntensityAtBirdbath = false;

    MainWindowServices *parentWindow;

private:
    std::unique_ptr<Ui::introPage> ui;
    bool m_calibrationMode = false;
};
