// The program's one top-level window. It owns the tracker device, the wait
// dialog, the data sampler, the configuration dialog and the report buffer
// for the whole run. The work behind its slots lives in small collaborators:
// the connection and task handling, the home-first procedures, the per-tick
// decisions of the polling loop and the stored settings.
#pragma once

#include "app/pollingloop.h"
#include "core/mainwindowservices.h"
#include "core/memfile.h"
#include "core/stabilitywindow.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <mutex>

namespace Ui {
class woxClass;
}
class AccessoryCommands;
class ActionHover;
class ConnectionController;
class Launchers;
class MenuReachability;
class RightsController;
class HomeFirst;
class ProcedureFactory;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class TaskReportQueue;
class WaitDlg;

class MainWindow : public QMainWindow, public MainWindowServices {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    void loadSettings();
    void saveSettings();

    // The configuration dialog, made on first use and kept for the run; it
    // opens showing the values in force.
    configuration *configurationDialog();

    // Starts a connection attempt; the result of CZEMDevice::Connect (0: accepted).
    int connectTracker();
    // Stores the connected tracker's address as the one to try next time;
    // empty, and nothing stored, when the tracker gave none.
    QString saveTrackerIp(QString &text);
    // The completion callback given to the library; context is the window.
    static void taskDone(void *result, void *context);

    // MainWindowServices.
    bool isConnectedOrWarn() override;
    void setCurrentTask(int taskCode) override;
    void showWait() override;
    void showWaitWithText(int intervalMs, const QString &text) override;
    void hideWait() override;
    int abortTask() override;
    void setTrayMenuEnabled(bool enabled) override;
    void stopPolling() override;
    void restartPolling() override;
    int pushStabilitySample(float sample) override;
    memFile *reportBuffer() override;
    int precision() const override;
    void setPrecision(int decimals) override;
    void readModuleVersions(uint32_t library[4], uint32_t application[4]) override;
    void temperatureConversion(double &scale, double &offset) const override;
    int trackerTypeIndex() override;
    bool isUlvarinOrDalvinPlus() override;
    bool isBuiltinAdministrator() override;
    QStatusBar *getStatusBar() override;
    bool writeCaptureCsv(const TCKDATAMASK *mask, int wordsPerSample, const GDATCAP_TYPE *buffer,
                         unsigned count) override;

    // Takes ownership; the launchers build their dialogs through it.
    void setProcedureFactory(std::unique_ptr<ProcedureFactory> factory);
    ProcedureFactory &procedureFactory() { return *factory; }
    bool isPolling() const { return pollTimer.isActive(); }

    void fillTrayMenu();
    // Joined to the Units page's pressure signal (not by name: the page is
    // not built when the form connects its slots).
    void on_comboBox_3_currentIndexChanged(int index);
    // The twin of onePointFB for a front/back dock button; not a slot, as no
    // such button exists for the form to join it to.
    void on_push_FB_clicked();
    // The translated application caption: the title of every message box.
    QString caption() const;
    // Warns, once per run, that the settings file could not be written.
    void warnSettingsNotSaved();
    // Whether the desktop has a system tray; without one, Hide minimises, as
    // nothing could show a hidden window again. Replaceable by tests.
    std::function<bool()> trayAvailable;

    // Members of the core (shared ones are in MainWindowServices).
    WaitDlg *waitDlg = nullptr;
    memFile sessionReport;
    QMenu *trayMenu = nullptr;
    QSystemTrayIcon *trayIcon = nullptr;
    QLabel *statusLabel = nullptr;
    std::mutex probeMutex;
    // The report whose receivers run now; valid while taskReport is emitted.
    TASK_RESULT taskResult{};
    int polarMode = 1;
    bool siUnitForced = false;
    int admFly = 14;
    bool windowShown = true;
    // Connection state, the task flags (under taskMutex) and the pending
    // home-first requests.
    bool connectedReady = false;
    bool simulatorRunning = false;
    bool homingInProgress = false;
    bool virtualLevelRequired = false;
    bool virtualLevelEnabled = false;
    bool probeTipValid = false;
    bool qvcPending = false;
    bool onePointQvcPending = false;
    bool admLinearPending = false;
    bool birdbathPending = false;
    bool lastIpTried = false;
    int lastRequestResult = 0;
    D_VECTOR3 probeTip;
    // The loop's remembered sample and the loop-back check.
    PollingLoop polling;
    StabilityWindow stability;
    // Dialogs created on first use and kept.
    QWidget *diagnosisWindow = nullptr;
    QWidget *homeManagerDialog = nullptr;
    QWidget *admVerifyWizard = nullptr;
    QWidget *admLinearWizard = nullptr;
    QWidget *jogDialog = nullptr;
    QWidget *laserAlignDialog = nullptr;
    QWidget *dynamicDlg = nullptr;

public slots:
    int connectDisconnect();
    void updateTaskStatus(TASK_RESULT *result);
    void abortOperation();
    void abortOngoingTask();
    void hideWindow();
    void showWindow();
    void updateGUI();

    void homeDevice() override;
    void homeDeviceWith(int smrIndex) override;
    void startQVC();
    void on_push_QVC_clicked();
    void onePointQVC();
    void onePointFB();
    void openADMLinear();
    void birdbathcalib();
    void performVirtualLevel();
    void virtualLevel();

    void chkWirelessLoopback();
    void startSimulator();
    void stopSimulator();

    void openConfig();
    void openLanguageSettingsPage();
    void openConfigDialogBasedOnPage(int page_number);
    void setPrmDirectory();

    void startNormalUse();
    void resetAdminUse();
    void adminCustomSelection();

    // Launchers of dialogs and wizards.
    void aboutDlg();
    void call_aboutZuqa();
    void jog();
    void targetSearch();
    void openDiagnosis();
    void openHomeManager();
    void openADMVerify();
    void on_push_ADM_clicked();
    void generateReport();
    void on_push_report_clicked();
    void sigmaMeasure();
    void TTL_On();
    void staticMeasure();
    void diagnosticData();
    void dynamicMeasure();
    void smrCheck();
    void rawDataLogging();
    void startPIDTuning();
    void TempCompDlgStart();
    void encoderCalibDlg();
    void pidCaliDlgStart();
    void rtDataDlgStart();
    void laserAlignDlgStart();
    void dynamicDataDlgStart();
    void dynamicDataDlgClose();
    void recoverPRM();

    // Accessory and probe commands, the coordinate switch.
    void ZirpaGlobal();
    void ZirpaOffset();
    void SixDAngles();
    void WirelessMorvel_Strength();
    void openZirpaCalib();
    void startZirpaSingle();
    void stopZirpaSingle();
    void startProbeScanning();
    void accSearch();
    void triggerCommand();
    void switchCoordinates();

    // Joined to the hovered() signal of the highlighted actions.
    void hover();

signals:
    void taskReport(TASK_RESULT *result);

protected:
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The last tracker address from saveTrackerIp, for a dialog made later.
    QString trackerIpText;
    void fillConfigurationPages();

    friend class AccessoryCommands;
    friend class ConnectionController;
    friend class HomeFirst;
    friend class Launchers;
    friend class MenuReachability;
    friend class RightsController;

    // After a procedure, whose last home may still run; a refusal is named
    // in the status bar.
    void abortTaskAfterProcedure();
    // Every dialog and window of ours, kept or not yet deleted.
    void deleteChildWindows();
    // Whether an ADM procedure must not start: on a Tessol (tessolRefusal is
    // told) or when the model cannot be read (the failure is told).
    bool admRefusedForModel(const QString &tessolRefusal);
    void createActions();
    // The pictures of the form's actions, buttons and window.
    void setPictures();
    void resetActionIcons();
    void applyConfiguration();
    // The parameter-file directory for the next connection; a failed write is said.
    void storePrmDirectory(const QString &directory);
    void pollTick();
    // The sampler's failure to read since the last tick (0: it read).
    void noteLiveData(int failure);
    void deliverTaskReport(const TASK_RESULT &report);
    // Clears the stored report, all but its first word; not while one is
    // being handed to its receivers.
    void clearTaskResult();
    void startPolling();
    void setConnectedTitle(int trackerId);
    void setDisconnectedTitle();
    QString titleBase() const;
    void applyLengthUnit(int unit);
    // The tracker's SI-unit mode; a refusal is said.
    void setSiUnit(bool si);
    void applyTemperatureUnit(int unit);

    Ui::woxClass *ui = nullptr;
    QBasicTimer pollTimer;
    TaskReportQueue *reports = nullptr;
    bool deliveringReport = false;
    std::unique_ptr<ProcedureFactory> factory;
    std::unique_ptr<ConnectionController> connection;
    std::unique_ptr<HomeFirst> homeFirst;
    std::unique_ptr<Launchers> launchers;
    std::unique_ptr<AccessoryCommands> accessory;
    std::unique_ptr<RightsController> rights;
    std::unique_ptr<ActionHover> hoverHighlight;
    std::unique_ptr<MenuReachability> reachability;
    bool settingsWarningShown = false;
    bool siUnitRefused = false;
    bool liveDataFailing = false;
    QString liveDataNote;
};
