// The sigma measurement's measuring page: each point, taken on Trigger or
// when the target comes to rest, makes the tracker average the target over
// the period and report its position with the average, largest and RMS
// error; the page shows the latest errors and keeps every result for Save.
#pragma once

#include "datacollection/restingtargetpage.h"
#include "datacollection/sigmacsv.h"

#include <vector>

class TextWidget;

namespace datacollection {

class sigmaIntro;

class sigmaMeasure : public RestingTargetPage {
    Q_OBJECT

public:
    sigmaMeasure(const sigmaIntro &intro, MainWindowServices &mainWindow, QWidget *parent = nullptr);

    bool save() override;
    void cancel() override;

    const std::vector<SigmaCsv::Result> &results() const { return m_results; }
    int resultCount() const { return m_resultCount; }
    bool started() const { return m_started; }

public slots:
    void on_CustomBtn_clicked(int which) override;

protected:
    void shown() override;
    void takePoint() override;
    void ticked(const char *picture) override;

private:
    void takeResult();

    const sigmaIntro &m_intro;
    QLabel *m_labels[3] = {};
    TextWidget *m_errors[3] = {};
    QString m_unitName;
    bool m_started = false;
    int m_band = 0;
    unsigned m_periodMs = 0;
    int m_resultCount = 0;
    void *m_handle = nullptr;
    std::vector<SigmaCsv::Result> m_results;
};

} // namespace datacollection
