// The diagnostic data wizard's first page: the number of points and the rate.
#pragma once

#include <QWizardPage>

class MainWindowServices;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

class diagnosticDataIntro : public QWizardPage {
    Q_OBJECT
public:
    explicit diagnosticDataIntro(QWidget *parent);

    unsigned points() const { return m_points; }
    int rateIndex() const { return m_rateIndex; }
    // The capture's rate divider for a rate index; 0 for none.
    static unsigned rateDivider(int rateIndex);

    bool validatePage() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void hideAtc();

    MainWindowServices &m_window;
    QLineEdit *m_points_edit = nullptr;
    QComboBox *m_rate = nullptr;
    QCheckBox *m_atc = nullptr;
    QGroupBox *m_atcGroup = nullptr;
    unsigned m_points = 0;
    int m_rateIndex = 0;
};
