// The diagnostic data wizard: number of points and rate, the channels, then
// the capture and its scrambled file.
#pragma once

#include <QWizard>

class diagnosticDataIntro;
class diagnosticDataSelect;
class diagnosticDataMeasure;

class diagnosticDataWzd : public QWizard {
    Q_OBJECT
public:
    explicit diagnosticDataWzd(QWidget *parent);

    diagnosticDataMeasure *measurePage() const { return m_measure; }

    void accept() override;
    void reject() override;

private:
    diagnosticDataIntro *m_intro;
    diagnosticDataSelect *m_select;
    diagnosticDataMeasure *m_measure;
};
