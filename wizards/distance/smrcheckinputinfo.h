// First page of the SMR check: the SMR's serial number and size. Accepting it
// homes the tracker to the nest of that size; destroying it homes back to the
// nest the tracker had before the check.
#pragma once

#include <QBasicTimer>
#include <QStringList>
#include <QWizardPage>

class MainWindowServices;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTextEdit;

class SMRCheckInputInfo : public QWizardPage {
    Q_OBJECT

public:
    explicit SMRCheckInputInfo(QWidget *parent = nullptr);
    ~SMRCheckInputInfo() override;

    void setVisible(bool visible) override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override { return 1; }

    QString serialNumber;
    int savedSmrIndex = 0;
    int smrSizeIndex = 0;
    QStringList sizeNames;

    QGroupBox *groupBox = nullptr;
    QTextEdit *inputSMRSerialNo = nullptr;
    QRadioButton *radioButton_oneHalfSmr = nullptr;
    QRadioButton *radioButton_halfSmr = nullptr;
    QRadioButton *radioButton_sevenEightSmr = nullptr;
    QTextEdit *inputMsg = nullptr;
    // Says what Next waits for while it is disabled.
    QLabel *missingInput = nullptr;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void setupForm();
    void showWhatIsMissing();

    MainWindowServices *m_mainWindow = nullptr;
    QBasicTimer m_timer;
};
