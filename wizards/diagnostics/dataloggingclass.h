// The data logging dialog: switches the device library's own data logs and
// their periods, and records a series of averaged real-time samples (one
// triggered point per averaging period, the 27 base channels) to a CSV file.
#pragma once

#include "core/capturesession.h"
#include "wizards/diagnostics/diagnosticscapture.h"

#include <QBasicTimer>
#include <QDialog>

class MainWindowServices;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TextWidget;

class DataLoggingClass : public QDialog {
    Q_OBJECT
public:
    explicit DataLoggingClass(QWidget *parent);
    ~DataLoggingClass() override;

    // Logging period in ms of a rate item.
    static zulong ratePeriod(int index);
    bool capturing() const { return m_timer.isActive(); }
    void reject() override;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void on_comboBoxUDPData_currentIndexChanged(int index);
    void on_comboBoxADMModule_currentIndexChanged(int index);
    void on_comboBoxRTInfo_currentIndexChanged(int index);
    void on_chkUDPData_clicked();
    void on_chkADMModuleData_clicked();
    void on_chkLogThermalFile_clicked();
    void on_chkRTInfo_clicked();
    void on_chkRTAverageData_clicked();
    void on_chkDataCollectionLog_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    enum Flag { Raw, Adm, Instant, Averaged, Thermal, Collection, FlagCount };
    void buildForm();
    void startAveragedCapture();
    // NotWritten: refused or cancelled, the samples kept; WriteFailed: the
    // user was told and the samples stay for another try.
    enum SaveResult { Written, NotWritten, WriteFailed };
    SaveResult saveCapturedData();
    void endCapture();

    MainWindowServices &m_window;
    zulong m_rawPeriod = 1000, m_admPeriod = 1000, m_instantPeriod = 1000;
    bool m_flags[FlagCount] = {};
    int m_points = 0;
    zulong m_triggers = 0;
    zulong m_collected = 0;
    CaptureSession m_session;
    DiagnosticsCapture::Count m_count;
    QBasicTimer m_timer;

    QCheckBox *m_chkRaw = nullptr, *m_chkAdm = nullptr, *m_chkThermal = nullptr, *m_chkCollection = nullptr;
    QCheckBox *m_chkProbe = nullptr, *m_chkInstant = nullptr, *m_chkAveraged = nullptr;
    QComboBox *m_rawRate = nullptr, *m_admRate = nullptr, *m_instantRate = nullptr;
    QLineEdit *m_totalPoints = nullptr, *m_averagePeriod = nullptr;
    TextWidget *m_pointWidget = nullptr;
    QPushButton *m_ok = nullptr, *m_cancel = nullptr;
};
