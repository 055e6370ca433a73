// First page of the birdbath wizard: the method and the SMR sizes.
#pragma once

#include <QWizardPage>

class MainWindowServices;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTextEdit;

// Intro page of the birdbath wizard. The three chosen-size members mirror the size boxes and
// change only through the boxes' click slots.
class bbPreintrowzd : public QWizardPage {
    Q_OBJECT

public:
    explicit bbPreintrowzd(QWidget *parent);

    bool validatePage() override;
    int nextId() const override;

    bool oneHalfChosen() const { return m_oneHalfChosen; }
    bool halfChosen() const { return m_halfChosen; }
    bool sevenEightChosen() const { return m_sevenEightChosen; }

public slots:
    void on_checkBox_oneHalfSMR_clicked();
    void on_checkBox_halfSMR_clicked();
    void on_checkBox_sevenEightSMR_clicked();

private:
    // Used by validatePage and nextId to block going on with no size chosen.
    bool anyChosen() const { return m_oneHalfChosen || m_halfChosen || m_sevenEightChosen; }

    QTextEdit *textEdit;
    QGroupBox *groupBox;
    QRadioButton *radConventional;
    QRadioButton *radScalebar;
    QCheckBox *checkBox_oneHalfSMR;
    QCheckBox *checkBox_halfSMR;
    QCheckBox *checkBox_sevenEightSMR;
    // Can be null; each use in the page checks it first.
    MainWindowServices *m_mainWindow;
    // Start values match the boxes' initial check states.
    bool m_oneHalfChosen = true;
    bool m_sevenEightChosen = false;
    bool m_halfChosen = false;
};
