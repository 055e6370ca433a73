// The diagnostic data wizard's first page: the number of points and the rate.
#pragma once

#include <QWizardPage>

class MainWindowServices;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTextEdit;

class diagnosticDataIntro : public QWizardPage {
    Q_OBJECT
public:
    explicit diagnosticDataIntro(QWidget *parent);

    unsigned points() const { return m_points; }
    int rateIndex() const { return m_rateIndex; }
    // The capture's rate divider for a rate index; 0 for none.
    static unsigned rateDivider(int rateIndex);

    bool validatePage() override;

public slots:
    // Checked: the temperature compensation, opened by the main window.
    void startATC(bool checked);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void hideAtc();
    // What Next needs and the fields lack; empty when nothing.
    QString whatIsMissing() const;

    MainWindowServices &m_window;
    QWidget *m_mainWindow;
    QTextEdit *m_pointsEdit = nullptr;
    QComboBox *m_rate = nullptr;
    QCheckBox *m_atc = nullptr;
    QGroupBox *m_atcGroup = nullptr;
    QLabel *m_missing = nullptr;
    unsigned m_points = 0;
    int m_rateIndex = 0;
};
