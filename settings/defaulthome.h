// System page of the configuration dialog: tracker mode, device type, SMR
// size of the default home, parameter-file directory, stability error band,
// ADM offset, ADM fly mode and the camera button. It only collects values;
// the main window reads them when the dialog is accepted.
#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class defaultHomeClass;
}

class defaultHome : public QWidget {
    Q_OBJECT
public:
    // ADM fly codes the device understands.
    static constexpr int kAdmFlyOff = 14;
    static constexpr int kAdmFlyOn = 10;

    explicit defaultHome(QWidget *parent = nullptr);
    ~defaultHome() override;

    void setSystemValues(int smrIndex, int deviceType, float errorBand, float admOffset);
    void setErrorBand(float value);
    void setAdmOffset(float value);

    // Values read when the dialog is accepted.
    int deviceType() const { return m_deviceType; }
    int smrSize() const { return m_smrSize; }
    int trackerMode() const { return m_trackerMode; }
    bool directoryChosen() const { return m_directoryChosen; }
    QString directory() const { return m_directory; }
    int admFly() const { return m_admFly; }
    float errorBand() const { return m_errorBand; }
    float admOffset() const { return m_admOffset; }
    // Whether the error band and the ADM offset hold numbers.
    bool numbersValid() const;
    // Says which field does not, and puts the cursor into it.
    void refuseNumbers();

private slots:
    void on_comboDevType_currentIndexChanged(int index);
    void on_comboSMRSize_currentIndexChanged(int index);
    void on_comboMode_currentIndexChanged(int index);
    void on_combo_ADMFly_currentIndexChanged(int index);
    void on_lineEditErrorBand_textChanged(const QString &text);
    void on_lineEditSMROffset_textChanged(const QString &text);
    void on_chkDirPath_clicked();
    void on_pardexCamera_clicked();

private:
    Ui::defaultHomeClass *ui;
    int m_deviceType = 0;
    int m_smrSize = 0;
    int m_trackerMode = 0;
    bool m_directoryChosen = false;
    QString m_directory;
    int m_admFly = kAdmFlyOff;
    float m_errorBand = 0.0f;
    float m_admOffset = 0.0f;
};
