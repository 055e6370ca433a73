// The diagnostic data wizard's channel selection: all 36 channels by
// default, or those the user ticks.
#pragma once

#include "zem/ZEMDevice.h"

#include <QVector>
#include <QWizardPage>

class MainWindowServices;
class QCheckBox;
class QGroupBox;
class QRadioButton;

class diagnosticDataSelect : public QWizardPage {
    Q_OBJECT
public:
    explicit diagnosticDataSelect(QWidget *parent);

    void captureParameters(TCKDATAMASK &mask, int &wordsPerSample) const;
    void initializePage() override;
    bool validatePage() override;

private slots:
    void on_rad_options_toggled(bool checked);
    void on_rad_selectAll_toggled(bool checked);
    void on_rad_unselectAll_toggled(bool checked);

private:
    // Numbered 0, 1 and 2 to match the kind column of the channel table, which is cast to this
    // enum.
    enum Kind { Base, Probe, Target };
    // word indexes TCKDATAMASK::word (0 or 1) and bit is the one bit set within it; a probe box
    // and a target box can share the same word and bit.
    struct Box {
        QCheckBox *box;
        Kind kind;
        int word;
        zulong bit;
    };
    void selectAllParameters(bool on);
    void maskFromCheckBoxes();

    MainWindowServices &m_window;
    QGroupBox *m_group = nullptr;
    QRadioButton *m_selectAll = nullptr, *m_options = nullptr, *m_unselectAll = nullptr;
    QVector<Box> m_boxes;
    // The last selection's result, read through captureParameters; m_wordsPerSample counts
    // distinct bits.
    TCKDATAMASK m_mask{{0, 0}};
    int m_wordsPerSample = 0;
    bool m_modelFailureTold = false; // once per entering the page
};
