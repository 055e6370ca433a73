// The static measurement's measuring page: a triggered capture (each sample
// averaged by the tracker over the chosen period) started when the page is
// shown; a point is taken on Trigger or when the target comes to rest after
// a move. Save writes the points through the main window's capture CSV.
#pragma once

#include "core/capturesession.h"
#include "datacollection/restingtargetpage.h"

namespace datacollection {

class staticIntro;

class staticMeasure : public RestingTargetPage {
    Q_OBJECT

public:
    staticMeasure(const staticIntro &intro, MainWindowServices &mainWindow, QWidget *parent = nullptr);

    bool save() override;
    void cancel() override;

    const TCKDATAMASK &mask() const { return m_mask; }
    int wordsPerSample() const { return m_wordsPerSample; }
    const CaptureSession &session() const { return m_session; }

public slots:
    void on_CustomBtn_clicked(int which) override;

protected:
    void shown() override;
    void polled() override;
    void takePoint() override;
    void ticked(const char *picture) override;

private:
    const staticIntro &m_intro;
    CaptureSession m_session;
    TCKDATAMASK m_mask{{0, 0}};
    int m_wordsPerSample = 0;
    unsigned m_averagePeriod = 0;
    unsigned m_samplePoints = 0;
    unsigned m_sampleCount = 0; // this tick's
};

} // namespace datacollection
