// The front/back sight check: the tracker measures one SMR in front and back
// sight, as often as the user likes, and each result is judged against a
// fixed limit per axis. "Finish/Report" hands the collected sections to the
// report; Cancel drops them.
#pragma once

#include <QString>
#include <QWizard>

class MainWindowServices;
class FbIntro;
class FbMeasure;
class FbResult;

class FbCheck : public QWizard {
    Q_OBJECT

public:
    enum PageId { IntroId = 0, MeasureId = 1, ResultId = 2 };

    explicit FbCheck(QWidget *parent);

    void accept() override;
    void reject() override;
    void appendReport(const QString &text) { m_sightCheckReport += text; }
    const QString &sightCheckReport() const { return m_sightCheckReport; }

    FbIntro *introPage() const { return m_intro; }
    FbMeasure *measurePage() const { return m_measure; }
    FbResult *resultPage() const { return m_result; }

public slots:
    // Custom button 1 ("Home") on the measuring page.
    void customBtnClicked(int id);

private:
    FbIntro *m_intro = nullptr;
    FbMeasure *m_measure = nullptr;
    FbResult *m_result = nullptr;
    MainWindowServices &m_mainWindow;
    QString m_sightCheckReport;
};
