/*
 * Main application window: it builds the actions, icons and tray menu, and owns the device, the
 * sample thread, the wait dialog and the helper controllers to which most slots forward. Task
 * results reach taskDone as a plain callback and are queued in TaskReportQueue. deliverTaskReport
 * then emits taskReport, first to updateTaskStatus and then to the relay. A timer drives pollTick,
 * which reads one sample, lets PollingLoop decide, and then updates the coordinates, re-homes or
 * ends a loopback check. Settings load at start and save on a confirmed close; the configuration
 * dialog is built on first use.
 */
#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include "app/accessorycommands.h"
#include "app/actionhover.h"
#include "app/appsettings.h"
#include "app/connectioncontroller.h"
#include "app/homefirst.h"
#include "app/launchers.h"
#include "app/menureachability.h"
#include "app/procedurefactory.h"
#include "app/rightscontroller.h"
#include "app/taskreportqueue.h"
#include "core/appcaption.h"
#include "core/capturecsvwriter.h"
#include "core/capturedata.h"
#include "core/csvfilesave.h"
#include "core/datasampler.h"
#include "core/devicefailure.h"
#include "core/displayunits.h"
#include "core/lazyicon.h"
#include "core/rights.h"
#include "core/trackerinfo.h"
#include "core/waitdlg.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/registrystore.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "settings/configuration.h"
#include "settings/defaulthome.h"
#include "settings/units.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimerEvent>
#include <QToolBar>

namespace {
// Registry path whose opening for writing decides utilityMode; nothing is written to it here.
const char kUtilityKey[] = "Software\\Quornell\\ZEMUtilityKey";
// Poll period before appClock() scales it in startPolling.
constexpr int kPollIntervalMs = 200;
// Interval handed to WaitDlg::startWait by showWait.
constexpr int kWaitIntervalMs = 100;
// How long the IFM-only result stays in the status bar.
constexpr int kIfmMessageMs = 6000;
// How long a refused re-home, or a failed abort after a procedure, stays in the status bar.
constexpr int kRehomeMessageMs = 6000;
// Played synchronously from pollTick whenever the polling loop reports a beam break.
const char kBeamBreakSound[] = "ZEM_Sound/BeamBreak.wav";
} // namespace

// trayAvailable holds the function, not its result, so hideWindow asks at the moment of hiding
// whether a tray exists.
MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable), sessionReport(this),
      ui(new Ui::woxClass)
{
    // A successful open switches on utility mode: the data-logging action, the KRW menu and the "
    // Utility" title suffix follow from it below and in titleBase.
    utilityMode = registry().openKeyForWrite(RegistryStore::LocalMachine, QLatin1String(kUtilityKey));
    // Published so code outside this class can reach the window; the destructor clears it only
    // while it still points here.
    g_captureData.mainWindow = this;

    // setupUi must come first: setPictures, createActions and every helper below reach the form's
    // actions through ui.
    ui->setupUi(this);
    setPictures();
    trayMenu = new QMenu;
    // Each helper keeps a reference to this window, so all of them are made after the form exists
    // and die with the window.
    launchers = std::make_unique<Launchers>(*this);
    accessory = std::make_unique<AccessoryCommands>(*this);
    rights = std::make_unique<RightsController>(*this);
    hoverHighlight = std::make_unique<ActionHover>(*ui);

    // Sizes come from the screen under the coordinates widget. Without one, the 1024x768 fallback
    // gives a minimum of 512x384, a position of 128,96 and a size of 768x576.
    const QScreen *screen = ui->coordinates->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int width = area.width();
    const int height = area.height();
    setMinimumSize(width / 2, height / 2);
    move(width / 8, height / 8);
    resize(3 * width / 4, 3 * height / 4);

    QPalette background = palette();
    background.setBrush(QPalette::All, backgroundRole(),
                        QBrush(QPixmap(QStringLiteral(":/rsc/image/Background_Image.png"))));
    setPalette(background);
    setAutoFillBackground(true);

    // The coordinates widget is the central widget but stays hidden until something shows it, as
    // startSimulator does.
    setCentralWidget(ui->coordinates);
    ui->coordinates->hide();
    // The left dock reaches up to the menu bar.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);

    // Shortcuts, tips and slots are set before MenuReachability is built from this window and
    // before the tray menu takes the same actions.
    createActions();
    reachability = std::make_unique<MenuReachability>(*this);
    reachability->build();
    fillTrayMenu();

    // Parented to this window, yet still deleted explicitly in closeEvent and the destructor,
    // which null the pointer.
    trayIcon = new QSystemTrayIcon(LazyIcons::icon(QStringLiteral(":/rsc/image/ZUQA_icon.png")), this);
    trayIcon->setContextMenu(trayMenu);
    trayIcon->show();

    // Owned through a raw pointer; the destructor deletes it last, after everything that reads it.
    device = new CZEMDevice;
    // taskDone pushes reports into this queue, which hands each one to deliverTaskReport.
    reports = new TaskReportQueue([this](const TASK_RESULT &report) { deliverTaskReport(report); }, this);
    connection = std::make_unique<ConnectionController>(*this);
    homeFirst = std::make_unique<HomeFirst>(*this);
    factory = std::make_unique<ProcedureFactory>();
    // Qt calls the slots of one signal in connection order, so with direct connections
    // updateTaskStatus sees each report before the relay passes it on.
    connect(this, &MainWindow::taskReport, this, &MainWindow::updateTaskStatus);
    // Procedures below app/ take the reports from the relay, type-checked.
    connect(this, &MainWindow::taskReport, &taskReports, &TaskReportRelay::taskReport);

    // A window of its own, kept above this one while it waits.
    waitDlg = new WaitDlg(device, this);
    // Stopped and hidden until showWait or showWaitWithText needs it.
    waitDlg->stopWait();
    waitDlg->hide();

    // Not parented: closeEvent or the destructor stops and deletes it, always before the device it
    // reads.
    dataSampler = new DataSampler(device);

    statusBar()->setWindowOpacity(1.0);
    statusBar()->setBackgroundRole(QPalette::Window);
    ui->operationBar->hide();
    // Puts whichever of Show and Hide fits windowShown into the Operations and tray menus.
    updateGUI();
    // Non-zero polarMode makes pollTick show azimuth, elevation and distance instead of x, y and
    // z.
    polarMode = 1;
    ui->coordinates->setPolarMode(polarMode);

    connect(waitDlg, &WaitDlg::taskAbort, this, &MainWindow::abortOperation);

    // Neutral unit, a length factor of 1 and a temperature scale of 1 with offset 0 hold until
    // loadSettings applies the stored units a few lines on.
    ui->coordinates->setUnit(0);
    dataSampler->setLengthFactor(1.0);
    dataSampler->setTemperatureConversion(1.0, 0.0);

    // The configuration dialog is made when first opened: building and
    // polishing its pages was a fifth of the time to the first window.
    loadSettings();
    // Rights are applied after the settings, so they act on the menus as set up so far.
    rights->applyAtStart();

    ui->actionData_Logging->setVisible(utilityMode);
    ui->menuKRW->menuAction()->setVisible(utilityMode);
    ui->menuReport->menuAction()->setVisible(false);

    // writeCaptureCsv starts its file dialog here and updates the path; a confirmed close stores
    // it back.
    lastSavePath = AppSettings::savePath();

    // The Users menu stays: there an administrator logs in and restricts
    // normal users. The rights found above stay in force: the three
    // procedures are not opened to every user here.
}

// Teardown order: first the timer, then the windows that use the sampler or device, then the
// sampler, then the device, and only then the globals that name them.
MainWindow::~MainWindow()
{
    // Stopped first, so no pollTick reads the sampler or device while they are being deleted.
    pollTimer.stop();
    // Dialogs read the sampler and some call the device as they go (the
    // diagnostic output switched off): all go before either.
    deleteChildWindows();
    // The sampler reads the device: it ends before the device goes.
    delete dataSampler;
    dataSampler = nullptr;
    delete trayIcon;
    trayIcon = nullptr;
    delete trayMenu;
    trayMenu = nullptr;
    // No callback runs once the device is gone.
    CZEMDevice *oldDevice = device;
    // Captures running on the device are stopped before it is deleted, while the pointer is still
    // valid.
    stopCapturesOn(device);
    delete device;
    device = nullptr;
    // The globals are cleared only if they still name this device, so a device published by other
    // code is left alone.
    if (g_captureData.device == oldDevice) {
        g_captureData.device = nullptr;
        g_deviceConnected = false;
    }
    // Cleared only while it still names this window.
    if (g_captureData.mainWindow == this)
        g_captureData.mainWindow = nullptr;
    delete ui;
    ui = nullptr;
}

// Deletes the named dialogs, then every other top-level child window. Each pointer is nulled so
// that later code sees no dialog.
void MainWindow::deleteChildWindows()
{
    // Pointers to the members themselves, so the loop can both delete each dialog and null the
    // member.
    for (QWidget **kept : {&diagnosisWindow, &homeManagerDialog, &admLinearWizard, &admVerifyWizard,
                           &jogDialog, &laserAlignDialog, &dynamicDlg}) {
        delete *kept;
        *kept = nullptr;
    }
    delete waitDlg;
    waitDlg = nullptr;
    delete configDialog;
    configDialog = nullptr;
    // Also a dialog closed just before, whose deferred deletion has not run.
    QList<QPointer<QWidget>> windows;
    // Only direct children that are windows are collected; QPointer turns to null if deleting one
    // window also deletes another, and deleting null does nothing.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            windows << child;
    for (const QPointer<QWidget> &child : windows)
        delete child.data();
}

QString MainWindow::caption() const
{
    // Translated at each call, so the caption follows the language loaded at that moment.
    return tr(g_appCaption);
}

// Table-driven wiring of every action's shortcut, tips and slot, followed by hover tracking.
void MainWindow::createActions()
{
    // One row per action; a null slot leaves the connection to code after the loop.
    struct Wiring {
        QAction *action;
        QKeySequence shortcut;
        QString statusTip;
        QString toolTip; // empty: the status tip
        void (MainWindow::*slot)();
    };
    // Ctrl+C stays with Connect alone and Configuration has none: a key
    // shared by two visible actions would start neither. Of the pairs on
    // Ctrl+P, Ctrl+V and Ctrl+F one action is hidden, so its twin alone
    // answers the key.
    const Wiring wiring[] = {
        {ui->action_Connect, QKeySequence(tr("Ctrl+C")), tr("Connect to any ZEM tracking device"), QString(),
         nullptr},
        {ui->action_Home, QKeySequence(Qt::Key_F8), tr("Bring the tracking device to its Home position"),
         QString(), &MainWindow::homeDevice},
        {ui->actionHome_Manager, QKeySequence(tr("Ctrl+M")), tr("Open Home Manager"), QString(),
         &MainWindow::openHomeManager},
        {ui->actionH_ide, QKeySequence(tr("Ctrl+I")), tr("Hide Quenvalis application window"), QString(),
         &MainWindow::hideWindow},
        {ui->action_Show, QKeySequence(), tr("Show Quenvalis application window"), QString(),
         &MainWindow::showWindow},
        {ui->action_Exit, QKeySequence(tr("Ctrl+Q")), tr("Exit the application"), QString(), nullptr},
        {ui->action_SwitchCooridinates, QKeySequence(tr("Ctrl+Alt+S")), tr("Switch Coordinates"), QString(),
         &MainWindow::switchCoordinates},
        {ui->action_Configuration, QKeySequence(), tr("System and Configuration"), QString(),
         &MainWindow::openConfig},
        {ui->action_Diagnosis, QKeySequence(tr("Ctrl+D")), tr("Open Diagnosis window"), QString(),
         &MainWindow::openDiagnosis},
        {ui->action_ADMLinear, QKeySequence(tr("Ctrl+L")), tr("Start ADM Calibration"), QString(),
         &MainWindow::openADMLinear},
        {ui->action_Qvc, QKeySequence(tr("Ctrl+Shift+Q")), tr("Start Quick Volumentric Calibration"),
         QString(), &MainWindow::startQVC},
        {ui->actionBirdbath, QKeySequence(tr("Ctrl+B")), tr("Start Birdbath Calibration"), QString(),
         &MainWindow::birdbathcalib},
        {ui->actionSigmaMeasurement, QKeySequence(tr("Ctrl+Shift+S")), tr("Take Sigma Measurement"),
         QString(), &MainWindow::sigmaMeasure},
        {ui->actionDynamic, QKeySequence(tr("Ctrl+Shift+D")), tr("Take Dynamic Measurement"), QString(),
         &MainWindow::dynamicMeasure},
        {ui->actionDiagnostic_Data, QKeySequence(tr("Ctrl+Shift+A")), tr("Take Diagnostic Data"),
         tr("Take Dynamic Diagnostic Measurement"), &MainWindow::diagnosticData},
        {ui->actionTTL_On, QKeySequence(tr("Ctrl+T")), tr("Start TTL Data Collection"), QString(),
         &MainWindow::TTL_On},
        {ui->actionStatic_Measurement, QKeySequence(tr("Ctrl+Shift+G")), tr("Take Static Measurement"),
         QString(), &MainWindow::staticMeasure},
        {ui->actionBasic, QKeySequence(tr("Ctrl+R")), tr("Generate Report"), QString(),
         &MainWindow::generateReport},
        {ui->action_About, QKeySequence(Qt::Key_F1), tr("About the ZEM tracking device"), QString(),
         &MainWindow::aboutDlg},
        {ui->actionPRM_Recovery, QKeySequence(Qt::Key_F3), tr("About PRM Recovery"), QString(),
         &MainWindow::recoverPRM},
        {ui->actionAbout_Software, QKeySequence(Qt::Key_F2), tr("About Quenvalis Software"), QString(),
         &MainWindow::call_aboutZuqa},
        {ui->action_OnePointQVC, QKeySequence(tr("Ctrl+P")), tr("Start One Point QVC"), QString(),
         &MainWindow::onePointQVC},
        {ui->actionADM_Verify, QKeySequence(tr("Ctrl+V")), tr("Start ADM Calibration Verification"),
         QString(), &MainWindow::openADMVerify},
        {ui->actionOnePointFBCheck, QKeySequence(tr("Ctrl+F")), tr("Start Front-Back Sight Check"), QString(),
         &MainWindow::onePointFB},
        {ui->actionOne_Point_QVC, QKeySequence(tr("Ctrl+P")), tr("Start One Point QVC"), QString(),
         &MainWindow::onePointQVC},
        {ui->actionSMR_Check, QKeySequence(), QString(), QString(), &MainWindow::smrCheck},
        {ui->actionADM_Verification, QKeySequence(tr("Ctrl+V")), tr("Start ADM Calibration Verification"),
         QString(), &MainWindow::openADMVerify},
        {ui->actionFront_Back_Sight_Check, QKeySequence(tr("Ctrl+F")), tr("Start Front-Back Sight Check"),
         QString(), &MainWindow::onePointFB},
        {ui->actionCustom_Selection, QKeySequence(),
         tr("Choose options to enable or disable for the normal user"), QString(),
         &MainWindow::adminCustomSelection},
        {ui->actionLogin, QKeySequence(), tr("Logon to access administrator previlages"), QString(),
         &MainWindow::resetAdminUse},
        {ui->action_NormalUser, QKeySequence(tr("Ctrl+N")), tr("Operate as a Normal User"), QString(),
         &MainWindow::startNormalUse},
        {ui->actionZirpa_Calibration, QKeySequence(), tr("Open Probe Tip-offset calibration dialog"),
         QString(), &MainWindow::openZirpaCalib},
        {ui->actionVirtual_Level, QKeySequence(), tr("Perform Virtual Level"), QString(),
         &MainWindow::performVirtualLevel},
        {ui->actionLanguageSettings, QKeySequence(), tr("Open Language Settings"), QString(),
         &MainWindow::openLanguageSettingsPage},

        // Entries without tips of their own, joined so that each reaches the
        // slot its name marks: hidden ones answer trigger() (the tray menu,
        // a later release showing them), the utility-mode ones the menus.
        {ui->action_Jog, QKeySequence(), QString(), QString(), &MainWindow::jog},
        {ui->action_AccSearch, QKeySequence(), QString(), QString(), &MainWindow::accSearch},
        {ui->action_Virtual_Level, QKeySequence(), QString(), QString(), &MainWindow::virtualLevel},
        {ui->action_Target_Search, QKeySequence(), QString(), QString(), &MainWindow::targetSearch},
        {ui->actionWireless_Morvel_Strength, QKeySequence(), QString(), QString(),
         &MainWindow::WirelessMorvel_Strength},
        {ui->actionData_Logging, QKeySequence(), QString(), QString(), &MainWindow::rawDataLogging},
        {ui->actionEncoder_Calib, QKeySequence(), QString(), QString(), &MainWindow::encoderCalibDlg},
        {ui->actionPID_Calibration, QKeySequence(), QString(), QString(), &MainWindow::pidCaliDlgStart},
        {ui->actionRtdata, QKeySequence(), QString(), QString(), &MainWindow::rtDataDlgStart},
        {ui->actionLaseralign, QKeySequence(), QString(), QString(), &MainWindow::laserAlignDlgStart},
        {ui->actionDynamic_Data, QKeySequence(), QString(), QString(), &MainWindow::dynamicDataDlgStart},
        {ui->actionTemperature_Comp, QKeySequence(), QString(), QString(), &MainWindow::TempCompDlgStart},
        {ui->actionProbe_Scanning, QKeySequence(), QString(), QString(), &MainWindow::startProbeScanning},
        {ui->actionAbort_Task, QKeySequence(), QString(), QString(), &MainWindow::abortOngoingTask},
        {ui->actionPID_Auto_Tuning, QKeySequence(), QString(), QString(), &MainWindow::startPIDTuning},
        {ui->action_Trigger, QKeySequence(), QString(), QString(), &MainWindow::triggerCommand},
        {ui->action_Offset_Calibration, QKeySequence(), QString(), QString(), &MainWindow::ZirpaOffset},
        {ui->action_Global_Compensation, QKeySequence(), QString(), QString(), &MainWindow::ZirpaGlobal},
        {ui->action_Attitude_Angles, QKeySequence(), QString(), QString(), &MainWindow::SixDAngles},
        {ui->action_Start_Measure, QKeySequence(), QString(), QString(), &MainWindow::startZirpaSingle},
        {ui->actionS_top_Measure, QKeySequence(), QString(), QString(), &MainWindow::stopZirpaSingle},
        {ui->action_chkWirelessLoopback, QKeySequence(), QString(), QString(),
         &MainWindow::chkWirelessLoopback},
    };
    // An empty shortcut keeps whatever the form gave. The tips are set only with a status tip, and
    // the tooltip falls back to it. Rows with no slot (Connect and Exit) are connected below.
    for (const Wiring &w : wiring) {
        if (!w.shortcut.isEmpty())
            w.action->setShortcut(w.shortcut);
        if (!w.statusTip.isEmpty()) {
            w.action->setStatusTip(w.statusTip);
            w.action->setToolTip(w.toolTip.isEmpty() ? w.statusTip : w.toolTip);
        }
        if (w.slot)
            connect(w.action, &QAction::triggered, this, w.slot);
    }
    // Slots with a result or of the base class.
    connect(ui->action_Connect, &QAction::triggered, this, [this] { connectDisconnect(); });
    // Exit goes through close, so closeEvent and its confirmation decide whether the window
    // actually ends.
    connect(ui->action_Exit, &QAction::triggered, this, &QWidget::close);

    // Only the actions ActionHover tracks get the hover slot, which uses sender() to learn which
    // one was hovered.
    for (QAction *action : hoverHighlight->actions())
        connect(action, &QAction::hovered, this, &MainWindow::hover);
}

// Here rather than in the form, whose icons Qt makes by asking every icon
// plugin for each one: some forty such lookups were a tenth of the time to
// the first frame.
void MainWindow::setPictures()
{
    // Action and image-name pairs; each name is joined to the resource folder when the icon is
    // set.
    const std::pair<QAction *, const char *> actions[] = {
        {ui->action_Connect, "connect.png"},
        {ui->action_Home, "Home_Check.png"},
        {ui->actionHome_Manager, "Home_Manager.png"},
        {ui->action_Jog, "Jog.png"},
        {ui->action_Target_Search, "Target_Search.png"},
        {ui->action_Exit, "Exit_toolbar.png"},
        {ui->action_SwitchCooridinates, "Switch_NonHighlighted.png"},
        {ui->action_Configuration, "Settings.png"},
        {ui->action_Diagnosis, "Data_Check.png"},
        {ui->action_ADMLinear, "ADM_CAL.png"},
        {ui->action_Qvc, "QVC_FULL.png"},
        {ui->actionBirdbath, "BBCAL.png"},
        {ui->actionADM_Verification, "ADM_Verify.png"},
        {ui->actionOne_Point_QVC, "QVC1.png"},
        {ui->actionFront_Back_Sight_Check, "FB_Site.png"},
        {ui->actionVirtual_Level, "Level_NonHighlighted.png"},
        {ui->actionZirpa_Calibration, "Probe_Cal_NonHighlighted.png"},
        {ui->actionStatic_Measurement, "Static_Measurement.png"},
        {ui->actionDynamic, "Dynamic_Measurement.png"},
        {ui->actionTTL_On, "TTL_Trigger.png"},
        {ui->actionDiagnostic_Data, "DiagnosticData.png"},
        {ui->actionSigmaMeasurement, "sigma.png"},
        {ui->action_NormalUser, "NormalUser_NonHighlighted.png"},
        {ui->actionBasic, "Report_icon.png"},
        {ui->action_About, "about.PNG"},
        {ui->actionAbout_Software, "about.PNG"},
        {ui->actionPRM_Recovery, "PRM_Recovery_icon.png"},
        {ui->actionPID_Auto_Tuning, "Tuning_NonHighlighted.png"},
    };
    // "Jog.png" becomes ":/rsc/image/Jog.png", handed to LazyIcons::icon.
    const auto picture = [](const char *name) {
        return LazyIcons::icon(QStringLiteral(":/rsc/image/") + QLatin1String(name));
    };
    for (const auto &a : actions)
        a.first->setIcon(picture(a.second));
    // The three push buttons are not actions, so their icons are set one by one.
    ui->push_QVC->setIcon(picture("Sys_Chk_1_FullQVC.png"));
    ui->push_ADM->setIcon(picture("Sys_Chk_2.png"));
    ui->push_report->setIcon(picture("Sys_Chk_3.png"));
    setWindowIcon(picture("ZUQA_icon.png"));
}

void MainWindow::hover()
{
    // sender() is the action whose hovered signal fired; on a direct call the cast gives null.
    hoverHighlight->hover(qobject_cast<QAction *>(sender()));
}

void MainWindow::resetActionIcons()
{
    hoverHighlight->reset();
}

// The user-rights slots only forward to RightsController, which holds the login state.
void MainWindow::startNormalUse()
{
    rights->startNormalUse();
}

void MainWindow::resetAdminUse()
{
    rights->resetAdminUse();
}

void MainWindow::adminCustomSelection()
{
    rights->adminCustomSelection();
}

// ---- launchers --------------------------------------------------------------

void MainWindow::aboutDlg()
{
    // The dialog launchers only forward; Launchers owns the dialogs and how they open.
    launchers->aboutDlg();
}

void MainWindow::call_aboutZuqa()
{
    launchers->call_aboutZuqa();
}

void MainWindow::jog()
{
    launchers->jog();
}

void MainWindow::targetSearch()
{
    launchers->jog();
}

void MainWindow::openDiagnosis()
{
    launchers->openDiagnosis();
}

void MainWindow::openHomeManager()
{
    launchers->openHomeManager();
}

void MainWindow::openADMVerify()
{
    launchers->openADMVerify();
}

// Auto-connected by name from the form, so the ADM button reaches the same launcher as the ADM
// Verify actions.
void MainWindow::on_push_ADM_clicked()
{
    launchers->openADMVerify();
}

// Routed through onePointFB, so the button takes the same home-first path as the menu entries.
void MainWindow::on_push_FB_clicked()
{
    onePointFB();
}

void MainWindow::generateReport()
{
    launchers->generateReport();
}

void MainWindow::on_push_report_clicked()
{
    launchers->generateReport();
}

void MainWindow::sigmaMeasure()
{
    launchers->sigmaMeasure();
}

void MainWindow::TTL_On()
{
    launchers->TTL_On();
}

void MainWindow::staticMeasure()
{
    launchers->staticMeasure();
}

void MainWindow::diagnosticData()
{
    launchers->diagnosticData();
}

void MainWindow::dynamicMeasure()
{
    launchers->dynamicMeasure();
}

void MainWindow::smrCheck()
{
    launchers->smrCheck();
}

void MainWindow::rawDataLogging()
{
    launchers->rawDataLogging();
}

void MainWindow::startPIDTuning()
{
    launchers->startPIDTuning();
}

void MainWindow::TempCompDlgStart()
{
    launchers->TempCompDlgStart();
}

void MainWindow::encoderCalibDlg()
{
    launchers->encoderCalibDlg();
}

void MainWindow::pidCaliDlgStart()
{
    launchers->pidCaliDlgStart();
}

void MainWindow::rtDataDlgStart()
{
    launchers->rtDataDlgStart();
}

void MainWindow::laserAlignDlgStart()
{
    launchers->laserAlignDlgStart();
}

void MainWindow::dynamicDataDlgStart()
{
    launchers->dynamicDataDlgStart();
}

void MainWindow::dynamicDataDlgClose()
{
    launchers->dynamicDataDlgClose();
}

void MainWindow::recoverPRM()
{
    launchers->recoverPRM();
}

// ---- accessory and probe commands ----------------------------------------------

void MainWindow::ZirpaGlobal()
{
    // The accessory and probe slots forward to AccessoryCommands.
    accessory->ZirpaGlobal();
}

void MainWindow::ZirpaOffset()
{
    accessory->ZirpaOffset();
}

void MainWindow::SixDAngles()
{
    accessory->SixDAngles();
}

void MainWindow::WirelessMorvel_Strength()
{
    accessory->WirelessMorvel_Strength();
}

void MainWindow::openZirpaCalib()
{
    accessory->openZirpaCalib();
}

void MainWindow::startZirpaSingle()
{
    accessory->startZirpaSingle();
}

void MainWindow::stopZirpaSingle()
{
    accessory->stopZirpaSingle();
}

void MainWindow::startProbeScanning()
{
    accessory->startProbeScanning();
}

void MainWindow::accSearch()
{
    accessory->accSearch();
}

void MainWindow::triggerCommand()
{
    accessory->triggerCommand();
}

void MainWindow::switchCoordinates()
{
    accessory->switchCoordinates();
}

// ---- settings ---------------------------------------------------------------

void MainWindow::applyLengthUnit(int unit)
{
    // DisplayUnits receives the whole window; lengthScale, tempScale and tempOffset are read right
    // after these calls.
    DisplayUnits::applyLengthUnit(*this, unit);
}

void MainWindow::applyTemperatureUnit(int unit)
{
    DisplayUnits::applyTemperatureUnit(*this, unit);
}

// Reads the stored settings, forces SI units where they require it, applies the units to the
// display and sampler, and then fills the configuration pages or applies what they would.
void MainWindow::loadSettings()
{
    const StoredSettings stored = AppSettings::load();
    languageIndex = stored.language;
    displayPrecision = stored.precision;
    siUnitForced = stored.siUnit;
    int length = stored.unit;
    int temperature = stored.temperature;
    int pressure = stored.pressure;
    // Forced SI overrides the stored units. For example, stored units 1/1/0 with siUnit set become
    // length 0, temperature 0 and pressure 1, and the tracker is asked for SI mode. Without
    // forcing, a stored pressure of 1 alone also asks for SI.
    if (siUnitForced) {
        length = 0;
        temperature = 0;
        pressure = 1;
        setSiUnit(true);
    } else if (pressure == 1) {
        setSiUnit(true);
    }
    applyLengthUnit(length);
    applyTemperatureUnit(temperature);
    ui->coordinates->setUnit(length);
    // The sampler scales raw readings by the factors the two apply calls left in lengthScale,
    // tempScale and tempOffset.
    dataSampler->setLengthFactor(lengthScale);
    dataSampler->setTemperatureConversion(tempScale, tempOffset);
    temperatureUnit = temperature;
    currentSmrIndex = stored.smr;
    lengthUnit = length;
    pressureUnit = pressure;
    deviceType = stored.device;
    // Before the dialog exists nothing fills its pages, so the two side effects of filling the
    // Units page are done by hand.
    if (configDialog) {
        fillConfigurationPages();
    } else {
        // What filling the Units page does at once: the display precision
        // of the length unit and the device's SI-unit mode.
        setPrecision(lengthUnit == 1 ? 4 : 3);
        // Pressure 1 asks the tracker for SI mode, any other value asks it to leave SI mode.
        on_comboBox_3_currentIndexChanged(pressureUnit);
    }
}

// Callers make sure configDialog exists; both pages take the values in force, not values read back
// from the tracker.
void MainWindow::fillConfigurationPages()
{
    configDialog->systemPage()->setSystemValues(currentSmrIndex, deviceType, stabilityThreshold,
                                                smrAdmOffset);
    configDialog->unitsPage()->setUnitValues(lengthUnit, temperatureUnit, pressureUnit, languageIndex,
                                             siUnitForced);
}

// Builds the configuration dialog once and returns the same one afterwards.
configuration *MainWindow::configurationDialog()
{
    if (configDialog)
        return configDialog;
    configDialog = new configuration(this);
    // Filled before the page's signal is connected: the units in force
    // are already on the device.
    fillConfigurationPages();
    connect(configDialog->unitsPage(), &Units::emitcomboBox_3_currentIndexChanged, this,
            &MainWindow::on_comboBox_3_currentIndexChanged);
    configDialog->lineEdit_defaultTrackerIP()->setText(trackerIpText);
    // The IFM-only choice is hidden, disabled and unchecked. applyConfiguration therefore finds it
    // unchecked and switches IFM-only mode off at each accept, unless other code checks it.
    QRadioButton *ifmOnly = configDialog->IFMOnlyradioButton();
    ifmOnly->setEnabled(false);
    ifmOnly->setChecked(false);
    ifmOnly->hide();
    return configDialog;
}

// Gathers the values to store, taking the units and language from the open dialog if there is one.
// A failed save warns once per run.
void MainWindow::saveSettings()
{
    StoredSettings s;
    // Without a dialog the page would show the values in force.
    const Units *units = configDialog ? configDialog->unitsPage() : nullptr;
    s.unit = units ? units->lengthUnit() : lengthUnit;
    s.temperature = units ? units->temperatureUnit() : temperatureUnit;
    s.smr = currentSmrIndex;
    s.language = units ? units->languageIndex() : languageIndex;
    s.precision = displayPrecision;
    // The stored device is read from the tracker itself: 1 for the model index
    // TrackerInfo::Tessol, 0 for any other or for an unreadable one, whatever deviceType holds.
    s.device = trackerTypeIndex() == TrackerInfo::Tessol ? 1 : 0;
    s.pressure = pressureUnit;
    s.siUnit = siUnitForced;
    if (!AppSettings::save(s))
        warnSettingsNotSaved();
}

void MainWindow::warnSettingsNotSaved()
{
    // Latched for the life of the window, so repeated failed saves warn only the first time.
    if (settingsWarningShown)
        return;
    settingsWarningShown = true;
    prompts().warning(
        this, caption(),
        tr("The settings could not be saved in \"%1\". Check that the file and its folder can "
           "be written and that the disk is not full; until then, changed settings are lost "
           "when Quenvalis-4 ends.")
            .arg(QDir::toNativeSeparators(QFileInfo(AppSettings::fileName()).absoluteFilePath())));
}

// A window that is not connectedReady closes at once without asking. Otherwise the user must
// confirm, and then the save path and settings are stored and the running parts are wound down
// before the window closes.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!connectedReady) {
        event->accept();
        return;
    }
    if (prompts().question(nullptr, caption(), tr("You are about to close Quenvalis-4. Is it Ok?"),
                           QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        event->ignore();
        return;
    }
    // An empty path is not stored; otherwise its absolute form is saved for the next run.
    if (!lastSavePath.isEmpty())
        AppSettings::setSavePath(QFileInfo(lastSavePath).absoluteFilePath());
    // The timer stops before the sampler goes, so no tick reads a deleted sampler.
    pollTimer.stop();
    saveSettings();
    for (QWidget **kept : {&diagnosisWindow, &homeManagerDialog, &admLinearWizard, &admVerifyWizard}) {
        delete *kept;
        *kept = nullptr;
    }
    delete waitDlg;
    waitDlg = nullptr;
    // The sample thread is asked to stop and waited for before deletion, because deleting a
    // QThread that is still running ends the program. The nulled pointer makes the destructor's
    // own delete a no-op.
    if (dataSampler) {
        dataSampler->requestStop();
        dataSampler->wait();
        delete dataSampler;
        dataSampler = nullptr;
    }
    delete trayMenu;
    trayMenu = nullptr;
    // Hidden first so the icon leaves the tray at once, then deleted.
    if (trayIcon)
        trayIcon->hide();
    delete trayIcon;
    trayIcon = nullptr;
    event->accept();
}

// ---- connection and tasks ---------------------------------------------------

int MainWindow::connectTracker()
{
    return connection->connectTracker();
}

int MainWindow::connectDisconnect()
{
    return connection->connectDisconnect();
}

QString MainWindow::saveTrackerIp(QString &text)
{
    return connection->saveTrackerIp(text);
}

// Plain callback for the device: context must be the MainWindow it was registered with, and a call
// with either pointer null is dropped.
void MainWindow::taskDone(void *result, void *context)
{
    if (!result || !context)
        return;
    static_cast<MainWindow *>(context)->reports->push(*static_cast<const TASK_RESULT *>(result));
}

// The report is kept in a member, so the pointer that the signal carries stays valid for every
// slot. deliveringReport marks the emission.
void MainWindow::deliverTaskReport(const TASK_RESULT &report)
{
    taskResult = report;
    deliveringReport = true;
    emit taskReport(&taskResult);
    deliveringReport = false;
}

// A slot called during deliverTaskReport cannot wipe the report while later slots still read it.
// Otherwise everything is reset except reserved0, which keeps its value.
void MainWindow::clearTaskResult()
{
    if (deliveringReport)
        return;
    const int32_t first = taskResult.reserved0;
    taskResult = TASK_RESULT{};
    taskResult.reserved0 = first;
}

// A null report is ignored; otherwise ConnectionController updates the task state from it.
void MainWindow::updateTaskStatus(TASK_RESULT *result)
{
    if (result)
        connection->updateTaskStatus(*result);
}

void MainWindow::abortOperation()
{
    connection->abortOperation();
}

void MainWindow::abortOngoingTask()
{
    connection->abortOngoingTask();
}

int MainWindow::abortTask()
{
    return connection->abortTask();
}

// Reads the global connection flag and warns when it is false; used as the guard before any device
// work.
bool MainWindow::isConnectedOrWarn()
{
    if (g_deviceConnected)
        return true;
    prompts().warning(this, caption(), tr("No ZEM instrument is connected."));
    return false;
}

// currentTask is written under taskMutex, like the other fields pollTick and applyConfiguration
// share. TaskNone clears the task without announcing a wait.
void MainWindow::setCurrentTask(int taskCode)
{
    if (!isConnectedOrWarn())
        return;
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        currentTask = taskCode;
    }
    if (taskCode != TaskNone)
        connection->announceWait(taskCode);
}

// Unlike showWaitWithText, this asks for a connection first and warns without one.
void MainWindow::showWait()
{
    if (!isConnectedOrWarn() || !waitDlg)
        return;
    waitDlg->show();
    waitDlg->startWait(kWaitIntervalMs);
}

void MainWindow::showWaitWithText(int intervalMs, const QString &text)
{
    if (!waitDlg)
        return;
    waitDlg->show();
    waitDlg->startWaitWithText(intervalMs, text);
}

void MainWindow::hideWait()
{
    if (!waitDlg)
        return;
    waitDlg->stopWait();
    waitDlg->hide();
}

void MainWindow::setConnectedTitle(int trackerId)
{
    // Tracker 42 gives the caption plus " (ID 42)", or the caption plus " Utility (ID 42)" in
    // utility mode.
    setWindowTitle(titleBase() + tr(" (ID %1)").arg(trackerId));
}

void MainWindow::setDisconnectedTitle()
{
    setWindowTitle(titleBase() + tr(" (%0)").arg(tr("No Device Connected")));
}

QString MainWindow::titleBase() const
{
    // The " Utility" suffix appears only when the key could be opened for writing in the
    // constructor.
    return utilityMode ? caption() + tr(" Utility") : caption();
}

// ---- tray menu and window ---------------------------------------------------

void MainWindow::setTrayMenuEnabled(bool enabled)
{
    // Guarded because closeEvent deletes the tray menu; openConfigDialogBasedOnPage disables it
    // while the dialog runs modally.
    if (trayMenu)
        trayMenu->setEnabled(enabled);
}

// The tray menu holds the same QAction objects as the window's menus, so shortcuts, enabled state
// and slots are shared between them.
void MainWindow::fillTrayMenu()
{
    for (QAction *action :
         {ui->action_Connect, ui->action_Home, ui->action_Jog, ui->action_Show, ui->action_AccSearch,
          ui->action_Configuration, ui->action_Diagnosis, ui->actionVirtual_Level, ui->actionHome_Manager,
          ui->action_SwitchCooridinates, ui->actionSigmaMeasurement, ui->actionBirdbath})
        trayMenu->addAction(action);
}

void MainWindow::hideWindow()
{
    // Without a tray the window is only minimized; hidden, it could not be brought back from the
    // tray.
    if (!trayAvailable || !trayAvailable()) {
        showMinimized();
        return;
    }
    windowShown = false;
    hide();
    updateGUI();
}

void MainWindow::showWindow()
{
    windowShown = true;
    show();
    updateGUI();
}

// Swaps Show and Hide in both menus. For example, with windowShown true, Show is removed and Hide,
// with its icon, is put before Exit, or appended where there is no Exit.
void MainWindow::updateGUI()
{
    QAction *gone = windowShown ? ui->action_Show : ui->actionH_ide;
    QAction *shown = windowShown ? ui->actionH_ide : ui->action_Show;
    shown->setIcon(LazyIcons::icon(windowShown ? QStringLiteral(":/rsc/image/Hide_NonHighlighted.png")
                                               : QStringLiteral(":/rsc/image/Show_NonHighlighted.png")));
    for (QWidget *menu : {static_cast<QWidget *>(ui->menu_Operations), static_cast<QWidget *>(trayMenu)}) {
        // The tray menu is null once closeEvent has deleted it.
        if (!menu)
            continue;
        menu->removeAction(gone);
        QAction *exit = menu->actions().contains(ui->action_Exit) ? ui->action_Exit : nullptr;
        menu->insertAction(exit, shown);
    }
}

// ---- home-first procedures and virtual level ---------------------------------

void MainWindow::homeDevice()
{
    // Homes with the SMR index in force; homeDeviceWith lets the caller pick another.
    homeFirst->homeDevice(currentSmrIndex);
}

void MainWindow::homeDeviceWith(int smrIndex)
{
    homeFirst->homeDevice(smrIndex);
}

void MainWindow::startQVC()
{
    homeFirst->startQVC();
}

void MainWindow::on_push_QVC_clicked()
{
    // The button checks the connection before QVC; the menu slot calls startQVC directly.
    if (isConnectedOrWarn())
        startQVC();
}

void MainWindow::onePointQVC()
{
    homeFirst->onePointQVC();
}

void MainWindow::onePointFB()
{
    homeFirst->onePointFB();
}

void MainWindow::openADMLinear()
{
    homeFirst->openADMLinear();
}

void MainWindow::birdbathcalib()
{
    homeFirst->birdbathcalib();
}

void MainWindow::performVirtualLevel()
{
    // The visible Virtual Level action goes through this connection check; the hidden one calls
    // virtualLevel directly.
    if (isConnectedOrWarn())
        virtualLevel();
}

void MainWindow::virtualLevel()
{
    homeFirst->virtualLevel();
}

void MainWindow::setProcedureFactory(std::unique_ptr<ProcedureFactory> newFactory)
{
    // A null factory keeps the current one, so a factory always exists after the constructor.
    if (newFactory)
        factory = std::move(newFactory);
}

// ---- polling loop -------------------------------------------------------------

void MainWindow::startPolling()
{
    // QBasicTimer::start on a running timer restarts it, so this also serves as a restart. The
    // real period is whatever appClock() makes of 200 ms.
    pollTimer.start(appClock().scaledMs(kPollIntervalMs), this);
}

void MainWindow::stopPolling()
{
    pollTimer.stop();
}

void MainWindow::restartPolling()
{
    startPolling();
}

void MainWindow::timerEvent(QTimerEvent *event)
{
    // Timers other than the poll timer are passed to the base class.
    if (event->timerId() != pollTimer.timerId()) {
        QMainWindow::timerEvent(event);
        return;
    }
    pollTick();
}

// One poll step: skipped unless a tracker is ready or the simulator runs, and only with a sampler.
void MainWindow::pollTick()
{
    if ((!connectedReady && !simulatorRunning) || !dataSampler)
        return;
    REALTIME_INFO rec;
    dataSampler->getData(rec);
    // Each tick reports the last read failure, or 0, to noteLiveData, which speaks only when that
    // state changes.
    noteLiveData(dataSampler->takeReadFailure());
    bool homing = false;
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        // homingInProgress is copied under taskMutex, so the loop decides on one value even if
        // another thread changes it.
        homing = homingInProgress;
    }
    // PollingLoop keeps the state between ticks and returns what this tick should do;
    // procedureRunning and homing let it tell apart beam losses that need a re-home.
    const PollingLoop::Decision d = polling.tick(rec, procedureRunning, homing);
    if (d.playBeamBreak)
        sound().playSync(QLatin1String(kBeamBreakSound));
    if (d.newSample) {
        if (polarMode)
            ui->coordinates->setValues(rec.azimuth, rec.elevation, rec.distance, d.colourType);
        else
            ui->coordinates->setValues(rec.x, rec.y, rec.z, d.colourType);
        // No wait, no task code: the procedure carries on. A refusal is said
        // in the status bar, since the loop asks again at the next sample.
        if (d.requestHome) {
            // 0 means homing started: it is marked in progress and ConnectionController waits for
            // the TaskHome report. ZS_BUSY stays silent because the loop asks again; any other
            // code is shown for 6 seconds.
            const int home = device->Home(currentSmrIndex);
            if (home == 0) {
                {
                    std::lock_guard<std::mutex> lock(taskMutex);
                    homingInProgress = true;
                }
                connection->awaitReport(TaskHome);
            } else if (home != ZS_BUSY) {
                statusBar()->showMessage(
                    DeviceFailure::describe(device, tr("Homing the tracker after the beam was lost"), home),
                    kRehomeMessageMs);
            }
        }
        // No repaint of the whole window: the readouts repaint themselves
        // when their text changes, which is all a new sample changes here.
    }
    if (d.showLoopbackVerdict) {
        // The NOT PRESENT text ends with a carriage return and line feed, the PRESENT text does
        // not.
        const QString text =
            d.loopbackPresent ? tr("Wireless loopback: PRESENT") : tr("Wireless loopback: NOT PRESENT\r\n");
        hideWait();
        prompts().warning(this, caption(), text);
    }
    // The device's loopback is stopped first and then the task aborted; each failure gets its own
    // device error message.
    if (d.finishLoopback) {
        // A loop-back left on keeps the accessory's marker in every record.
        const int stopped = CDevController(device).StopWirelessLoopBack();
        if (stopped != 0)
            device->DisplayZEMErrorMessage(stopped);
        const int result = abortTask();
        if (result != 0)
            device->DisplayZEMErrorMessage(result);
    }
}

// Shows a status message when live-data reads start failing and clears it when they recover. For
// example, failures 0, 5, 5, 0 give one message at the 5 and one clear at the last 0. The clear
// happens only if the bar still shows this note, so a newer message survives.
void MainWindow::noteLiveData(int failure)
{
    // Said when the reads start failing, not at every tick they fail.
    if ((failure != 0) == liveDataFailing)
        return;
    liveDataFailing = failure != 0;
    if (liveDataFailing) {
        liveDataNote = DeviceFailure::describe(device, tr("Reading the tracker's live data"), failure) +
                       QLatin1Char(' ') + tr("The position shown is the last one read.");
        statusBar()->showMessage(liveDataNote);
    } else if (statusBar()->currentMessage() == liveDataNote) {
        statusBar()->clearMessage();
    }
}

// Marks a loopback check in the polling state, shows the wait, and asks the device to start its
// wireless loopback. pollTick later gives the verdict and ends it.
void MainWindow::chkWirelessLoopback()
{
    polling.startLoopback();
    showWait();
    CDevController controller(device);
    const int started = controller.GetWirelessLoopBack();
    if (started != 0) {
        // Without a loop-back the verdict would be a guess.
        polling.loopbackActive = false;
        polling.loopbackTicks = 0;
        hideWait();
        device->DisplayZEMErrorMessage(started);
        return;
    }
    // After a loopback starts, the tracker's current task is aborted and the verdict is left to
    // pollTick.
    const int aborted = abortTask();
    if (aborted != 0)
        device->DisplayZEMErrorMessage(aborted);
}

// Shows the readouts, starts the sampler thread in simulation mode, and starts polling if no
// tracker has done so.
void MainWindow::startSimulator()
{
    ui->operationBar->show();
    ui->coordinates->show();
    if (dataSampler) {
        dataSampler->startSimulation();
        dataSampler->start(QThread::InheritPriority);
    }
    simulatorRunning = true;
    // Without a tracker nothing has started the loop that shows the values.
    if (!pollTimer.isActive())
        startPolling();
    reachability->refresh();
}

// Only the simulation stops; the sampler thread and the timer keep running, and pollTick returns
// early unless a tracker is ready.
void MainWindow::stopSimulator()
{
    if (dataSampler)
        dataSampler->stopSimulation();
    ui->operationBar->hide();
    simulatorRunning = false;
    reachability->refresh();
}

// ---- configuration ------------------------------------------------------------

void MainWindow::openConfig()
{
    openConfigDialogBasedOnPage(configuration::SystemPage);
}

void MainWindow::openLanguageSettingsPage()
{
    openConfigDialogBasedOnPage(configuration::UnitsPage);
}

// Runs the configuration dialog modally on the chosen page, with the tray menu disabled while it
// runs.
void MainWindow::openConfigDialogBasedOnPage(int page_number)
{
    setTrayMenuEnabled(false);
    configurationDialog();
    // The error band and ADM offset are pushed at every opening, since they can change outside the
    // dialog between openings.
    configDialog->systemPage()->setErrorBand(stabilityThreshold);
    configDialog->systemPage()->setAdmOffset(smrAdmOffset);
    configDialog->showPage(page_number);
    if (configDialog->exec() == QDialog::Accepted) {
        applyConfiguration();
    } else {
        // The pages show the values in force again.
        configDialog->systemPage()->setSystemValues(currentSmrIndex, deviceType, stabilityThreshold,
                                                    smrAdmOffset);
        configDialog->unitsPage()->setUnitValues(lengthUnit, temperatureUnit, pressureUnit, languageIndex,
                                                 false);
    }
    setTrayMenuEnabled(true);
}

// Applies an accepted dialog: display units, precision, sampler factors, PRM directory, tracker
// mode, stored fields, ADM offset and IFM-only mode. Device refusals are collected into one
// warning.
void MainWindow::applyConfiguration()
{
    const Units *units = configDialog->unitsPage();
    const defaultHome *system = configDialog->systemPage();
    const int length = units->lengthUnit();
    applyLengthUnit(length);
    applyTemperatureUnit(units->temperatureUnit());
    ui->coordinates->setUnit(length);
    // Unit 0 gives 3 decimals and unit 1 gives 4; any other unit leaves displayPrecision as it
    // was.
    if (length == 0)
        displayPrecision = 3;
    else if (length == 1)
        displayPrecision = 4;
    if (dataSampler) {
        dataSampler->setLengthFactor(lengthScale);
        dataSampler->setTemperatureConversion(tempScale, tempOffset);
    }
    if (system->directoryChosen())
        storePrmDirectory(system->directory());

    // What the tracker refused is said once; the dialog keeps what was asked.
    QStringList failed;
    int modeResult = 0;
    // Mode 1 idles the tracker, 2 positions, 3 and 4 switch power on and off, 5 searches the
    // index, and any other value, 0 included, switches to tracking.
    switch (system->trackerMode()) {
    case 1:
        modeResult = device->SwitchToIdle();
        break;
    case 2:
        modeResult = device->SwitchToPosition();
        break;
    case 3:
        modeResult = device->PowerEnable();
        break;
    case 4:
        modeResult = device->PowerDisable();
        break;
    case 5:
        modeResult = device->IndexSearch();
        break;
    default:
        modeResult = device->SwitchToTrack();
        break;
    }
    if (modeResult != 0)
        failed << tr("The tracker mode could not be set.");

    currentSmrIndex = system->smrSize();
    deviceType = system->deviceType();
    lengthUnit = length;
    temperatureUnit = units->temperatureUnit();
    pressureUnit = units->pressureUnit();
    languageIndex = units->languageIndex();
    admFly = system->admFly();
    {
        // Both values are written under taskMutex, the lock the polling side uses for shared task
        // fields.
        std::lock_guard<std::mutex> lock(taskMutex);
        stabilityThreshold = system->errorBand();
        smrAdmOffset = system->admOffset();
    }
    if (device->setSMRADMOffset(smrAdmOffset) != 0)
        failed << tr("The SMR ADM offset could not be set.");

    CDevController controller(device);
    QRadioButton *ifmOnly = configDialog->IFMOnlyradioButton();
    // A refused switch-on is reported in the status bar and the choice unchecked. A refused
    // switch-off joins the collected failures.
    if (ifmOnly->isChecked()) {
        if (controller.setIFMOnly(true) != 0) {
            statusBar()->showMessage(tr("Unknown issue with setting only IFM mode. Please try again later."),
                                     kIfmMessageMs);
            ifmOnly->setChecked(false);
        } else {
            statusBar()->showMessage(tr("Only IFM Mode Enabled."), kIfmMessageMs);
        }
    } else if (controller.setIFMOnly(false) != 0) {
        failed << tr("The IFM-only mode could not be switched off.");
    }
    if (!failed.isEmpty())
        prompts().warning(this, caption(), failed.join(QLatin1Char('\n')));
}

void MainWindow::on_comboBox_3_currentIndexChanged(int index)
{
    // Index 1 of the pressure combo means SI mode on; any other index turns it off.
    setSiUnit(index == 1);
}

// Asks the tracker to switch SI mode on or off.
void MainWindow::setSiUnit(bool si)
{
    const int result = CDevController(device).setSIUnit(si);
    // Every opening of the configuration sets the mode again: a tracker that
    // keeps refusing is named once, and again only after it took one.
    if (result != 0 && !siUnitRefused)
        prompts().warning(this, caption(),
                          DeviceFailure::describe(device,
                                                  si ? tr("Switching the tracker to SI units")
                                                     : tr("Switching the tracker out of SI units"),
                                                  result));
    // Latch: two refusals in a row give one warning; a success clears it, so the next refusal
    // warns again.
    siUnitRefused = result != 0;
}

// A failed abort is shown in the status bar, not in a dialog, with a hint to use Abort Task.
void MainWindow::abortTaskAfterProcedure()
{
    const int code = abortTask();
    if (code != 0)
        statusBar()->showMessage(
            DeviceFailure::describe(device, tr("Stopping the tracker's task after the procedure"), code) +
                QLatin1Char(' ') + tr("If the tracker still moves, use Abort Task."),
            kRehomeMessageMs);
}

// Returns true when the procedure must not start: the model cannot be read (with a warning), or it
// is TrackerInfo::Tessol (with the caller's text). Any other model returns false silently.
bool MainWindow::admRefusedForModel(const QString &tessolRefusal)
{
    int index = TrackerInfo::Unknown;
    const int code = TrackerInfo::readTrackerTypeIndex(device, index);
    // A model that cannot be read is not taken for one the procedure suits.
    if (code != 0) {
        prompts().warning(this, caption(),
                          DeviceFailure::describe(device, tr("Reading the tracker model"), code) +
                              QLatin1Char(' ') + tr("The procedure was not started; try again."));
        return true;
    }
    if (index != TrackerInfo::Tessol)
        return false;
    prompts().warning(this, caption(), tessolRefusal);
    return true;
}

void MainWindow::setPrmDirectory()
{
    // Whatever the prompt returns is passed on unchanged to storePrmDirectory.
    const QString directory =
        prompts().existingDirectory(this, tr("QFileDialog::getExistingDirectory()"), QStringLiteral("/"));
    storePrmDirectory(directory);
}

// On failure the stored directory stays as before, and the warning says so.
void MainWindow::storePrmDirectory(const QString &directory)
{
    if (!AppSettings::setPrmDirectory(directory))
        prompts().warning(this, caption(),
                          tr("The parameter file directory could not be stored. The next connection uses "
                             "the directory stored before."));
}

// ---- services -------------------------------------------------------------------

int MainWindow::pushStabilitySample(float sample)
{
    // Each sample is judged against the threshold in force, which applyConfiguration may change
    // between samples.
    return stability.push(sample, stabilityThreshold);
}

memFile *MainWindow::reportBuffer()
{
    // A member of the window, so the pointer stays valid as long as the window exists.
    return &sessionReport;
}

int MainWindow::precision() const
{
    // The stored precision, which may differ from the display: setPrecision changes only the
    // coordinates widget.
    return displayPrecision;
}

void MainWindow::setPrecision(int decimals)
{
    ui->coordinates->setPrecision(decimals);
}

void MainWindow::readModuleVersions(uint32_t library[4], uint32_t application[4])
{
    // Both arrays must hold four entries each; TrackerInfo fills them.
    TrackerInfo::readModuleVersions(library, application);
}

void MainWindow::temperatureConversion(double &scale, double &offset) const
{
    scale = tempScale;
    offset = tempOffset;
}

int MainWindow::trackerTypeIndex()
{
    // Asked of the device on each call, not cached.
    return TrackerInfo::trackerTypeIndex(device);
}

bool MainWindow::isUlvarinOrDalvinPlus()
{
    return TrackerInfo::isUlvarinOrDalvinPlus(trackerTypeIndex());
}

// Sets admin for the built-in administrator and never clears it: a user who
// logged in keeps the rights.
bool MainWindow::isBuiltinAdministrator()
{
    // The built-in administrator check also grants admin as a side effect.
    const bool builtin = Rights::isBuiltinAdministrator();
    if (builtin)
        admin = true;
    return builtin;
}

QStatusBar *MainWindow::getStatusBar()
{
    return statusBar();
}

// The mask decides the columns; wordsPerSample is its count of set bits.
bool MainWindow::writeCaptureCsv(const TCKDATAMASK *mask, int wordsPerSample, const GDATCAP_TYPE *buffer,
                                 unsigned count)
{
    // Refuses, writing nothing, a null buffer or mask, or a column count that does not match the
    // mask. A mask with 3 set bits needs wordsPerSample 3.
    if (!buffer || !mask || wordsPerSample != CaptureVocabulary::wordsPerSample(*mask))
        return false;
    // If getModel leaves it untouched, the columns are chosen for no accessory.
    ZEMDEVICE_MODEL accessory = ZEM_MODEL_NONE;
    device->getModel(accessory);
    const CaptureCsvWriter writer =
        CaptureCsvWriter::captureCsv(*mask, CaptureCsvWriter::unitsOnScreen(*this), accessory);
    const CsvFileSave::Dialog dialog{this, tr("Save File"), lastSavePath, tr("untitled (*.csv)")};
    // The writer streams count samples into the chosen file, and lastSavePath follows the save.
    // Any result other than Failed counts as success.
    return CsvFileSave::save(
               dialog, [&](QIODevice &file) { writer.write(file, buffer, count); }, &lastSavePath) !=
           CsvFileSave::Failed;
}
