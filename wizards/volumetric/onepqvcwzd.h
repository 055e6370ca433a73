// The one-point QVC: an introduction (after an advice box), the sight
// measuring page and the conclusion, which turns half the front/back
// differences into the T and Z beam deviations and may write them to the
// parameter file. A successful update asks the main window for the
// front/back sight check next.
#pragma once

#include <QWizard>

class MainWindowServices;
class intro1PQVC;
class measure1PQVC;
class conclude1PQVC;

class OnePtQvcWzd : public QWizard {
    Q_OBJECT

public:
    enum PageId { IntroId = 0, MeasureId = 1, ConcludeId = 2 };

    explicit OnePtQvcWzd(QWidget *parent);

    // Both clear the main window's follow-on request, close, and sound.
    void accept() override;
    void reject() override;

    intro1PQVC *introPage() const { return m_intro; }
    measure1PQVC *measurePage() const { return m_measure; }
    conclude1PQVC *concludePage() const { return m_conclude; }

public slots:
    void customBtnClicked(int id);

private:
    intro1PQVC *m_intro = nullptr;
    measure1PQVC *m_measure = nullptr;
    conclude1PQVC *m_conclude = nullptr;
    MainWindowServices &m_mainWindow;
};
