/*
 * Runs automatic tuning of one of four loops (Servo or Track, azimuth or elevation) as a cycle of
 * steps driven by m_timer. Start powers the drive, switches the tracker mode and sets m_armed.
 * Each armed tick stops the last capture, arms a step, starts a new capture and then runs trigger,
 * wait and evaluation in one go; only forward steps are judged, and each judged step writes new
 * gains. m_returnPhase alternates forward and return steps, m_armed lets one cycle run per tick,
 * and m_done ends the cycle. m_initial is the block read when the loop was selected; it goes back
 * on Stop, on abandon and on closing, unless the user keeps the tuned gains.
 */
#include "tuning/pid_tuning.h"

#include "ui_pid_tuning.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "core/trackerinfo.h"
#include "fileio/checkedfile.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "tuning/responseplot.h"

#include <QStatusBar>
#include <QTextStream>
#include <QThread>
#include <QTimerEvent>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cmath>

namespace {

const char *const kDoneSound = "ZEM_Sound/Connected.wav";
const char *const kRunFile = "PID_run.txt";
// The tick and both waits pass through appClock().scaledMs before use, so their real length
// follows that clock's scaling.
constexpr int kTickMs = 100;
constexpr int kTriggerWaitMs = 1000;
constexpr int kEvaluateWaitMs = 500;
// Samples per capture; m_n takes this value at Start, and a response counts as complete only with
// exactly this many samples.
constexpr int kSamples = 1000;
constexpr int kWidth = 587, kShortHeight = 185, kTallHeight = 589;

// index - 1: capture mask bit and the step (Servo 1 degree, Track 2000 counts).
const zulong kMaskBits[4] = {0x8, 0x4, 0x40, 0x100};

// A loop never takes a block with a gain or windup of 0 or less.
bool usable(const PIDBLK &b)
{
    // The test !(v > 0) also rejects NaN, and isfinite rejects infinities, so a windup of 0 or a
    // negative integral makes the whole block unusable.
    for (float v : {b.proportional, b.integral, b.derivative, b.windup})
        if (!(v > 0) || !std::isfinite(v))
            return false;
    return true;
}

} // namespace

PID_tuning::PID_tuning(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::PIDTuningDlg>()), m_main(MainWindowAccess::servicesOf(parent)),
      m_controller(m_main.device)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/rsc/image/ZUQA_icon.png")));
    // Only a first guess from the main window; Start reads the tracker type again before a Track
    // run.
    m_ulvarinOrDalvinPlus = m_main.isUlvarinOrDalvinPlus();

    m_plot = ResponsePlot::response(ui->graphWidget, tr("PID Response Curve"), tr("Duration---->"),
                                    tr("Response---->"), m_curve);

    // The dialog opens collapsed, with the plot hidden; the More check box switches to the tall
    // size.
    resize(kWidth, kShortHeight);
    ui->graphWidget->setVisible(false);
    // Reads the initial block for the default selection (mode 0, angle 0, so index 1).
    selectTuneAxis();
}

PID_tuning::~PID_tuning() = default;

void PID_tuning::wait(int ms)
{
    QThread::msleep(static_cast<unsigned long>(appClock().scaledMs(ms)));
}

void PID_tuning::selectTuneAxis()
{
    static const char *const kTypes[4] = {QT_TR_NOOP("Servo Azimuth"), QT_TR_NOOP("Servo Elevation"),
                                          QT_TR_NOOP("Track Azimuth"), QT_TR_NOOP("Track Elevation")};
    // The index runs 1 to 4 in kTypes order: mode 1 with angle 1 gives 1*2+1+1 = 4, Track
    // Elevation, with mask bit 0x100.
    m_index = m_tuneMode * 2 + m_angle + 1;
    m_tuningType = tr(kTypes[m_index - 1]);
    m_maskBit = kMaskBits[m_index - 1];
    m_target = m_tuneMode == StepResponseAnalysis::Servo ? 1.0f : 2000.0f;
    PIDBLK block{0, 0, 0, 0};
    // A failed read leaves m_initialRead false and m_initial all zero, so restoreInitial writes
    // nothing and Start refuses to run.
    const int rc = m_controller.GetSystemParams(&block, m_index);
    m_initialRead = rc == 0;
    m_initial = m_initialRead ? block : PIDBLK{0, 0, 0, 0};
    showInitialValues();
    // The label already shows the result; this call only reports a refused read.
    refused(tr("Reading the initial values of %1").arg(m_tuningType), rc);
}

void PID_tuning::showInitialValues()
{
    if (!m_initialRead) {
        ui->lblInitVal->setText(tr("could not be read"));
        return;
    }
    ui->lblInitVal->setText(QStringLiteral("P:%1  I:%2  D:%3")
                                .arg(double(m_initial.proportional))
                                .arg(double(m_initial.integral))
                                .arg(double(m_initial.derivative)));
}

bool PID_tuning::refused(const QString &step, int code)
{
    // Returns true when code is a failure, after reporting it to the user.
    return DeviceFailure::tell(this, m_main.device, step, code);
}

// The loop and the limit stay as they are while a run goes on: changing them
// would leave the loop of the run half tuned.
void PID_tuning::setRunning(bool running)
{
    m_running = running;
    ui->comboTune->setEnabled(!running);
    ui->comboAngle->setEnabled(!running);
    ui->comboOvershootLimit->setEnabled(!running);
    ui->updateButton->setText(running ? tr("Stop") : tr("Start"));
    ui->updateButton->setToolTip(running ? tr("Click Stop to end tuning and not update the configuration.")
                                         : tr("Click start to begin PID tuning of the option chosen."));
}

void PID_tuning::on_comboTune_currentIndexChanged(int index)
{
    m_tuneMode = index == 1 ? StepResponseAnalysis::Track : StepResponseAnalysis::Servo;
    selectTuneAxis();
}

void PID_tuning::on_comboAngle_currentIndexChanged(int index)
{
    m_angle = index == 1 ? 1 : 0;
    selectTuneAxis();
}

void PID_tuning::on_comboOvershootLimit_currentIndexChanged(int index)
{
    m_overshoot = index == 1 ? 0.3f : index == 2 ? 0.4f : 0.2f;
}

void PID_tuning::on_updateButton_clicked()
{
    // While a run goes on, the Start button acts as Stop: the capture ends and the initial block
    // goes back.
    if (m_running) {
        setRunning(false);
        on_stopButton_clicked();
        restoreInitial();
        return;
    }
    // Without the block read at the selection nothing could be put back.
    if (!m_initialRead) {
        // Tries the read once more, so that a tracker that failed at selection time can still be
        // tuned.
        selectTuneAxis();
        if (!m_initialRead)
            return;
    }
    setRunning(true);
    // Both values are fixed for the run: 1000 samples, and a step of 1 (Servo) or 2000 (Track).
    m_n = kSamples;
    m_step = m_tuneMode == StepResponseAnalysis::Servo ? 1.0f : 2000.0f;
    CZEMDevice *device = m_main.device;
    if (refused(tr("Switching the drive power on"), device->PowerEnable())) {
        setRunning(false);
        return;
    }
    const bool servo = m_tuneMode == StepResponseAnalysis::Servo;
    // The track loops' gain windows are those of the tracker's family: a
    // family not read would clamp good gains to another's windows.
    if (!servo) {
        int type = TrackerInfo::Unknown;
        if (refused(tr("Reading the tracker type"), TrackerInfo::readTrackerTypeIndex(device, type))) {
            setRunning(false);
            return;
        }
        m_ulvarinOrDalvinPlus = TrackerInfo::isUlvarinOrDalvinPlus(type);
    }
    m_main.showWait();
    // The wait indicator covers only the mode switch, since that call can take a while.
    const int switched = servo ? device->SwitchToPosition() : device->SwitchToTrack();
    m_main.hideWait();
    if (refused(servo ? tr("Switching the tracker to Position mode")
                      : tr("Switching the tracker to Track mode"),
                switched)) {
        setRunning(false);
        return;
    }
    // Resets the run state. m_done false keeps ticks going, and m_armed lets the first tick start
    // the forward step.
    m_modeUnreadTold = false;
    m_abandoned = false;
    m_target = m_step;
    m_done = false;
    m_returnPhase = false;
    m_armed = true;
    m_timer.start(appClock().scaledMs(kTickMs), this);
}

void PID_tuning::on_stopButton_clicked()
{
    // Disarms first, so a tick that is already queued finds m_armed false and does nothing.
    m_armed = false;
    m_timer.stop();
    refused(tr("Stopping the capture"), m_session.stop());
    ui->textEdit->setText(tr("STOPPED\n"));
    setRunning(false);
}

void PID_tuning::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    // m_armed works as a one-shot: a tick runs at most one cycle, and only on_plotButton_clicked
    // sets it again, at the end of that cycle.
    if (!m_armed)
        return;
    m_armed = false;
    if (m_done) {
        // Once tuning is done the timer stops itself at the next tick.
        m_timer.stop();
        return;
    }
    ui->updateButton->setEnabled(false);
    ui->triggerButton->setEnabled(true);
    ui->plotButton->setEnabled(false);
    const QString stopped = tr("Tuning stopped; the initial values are back on the tracker.");
    // Stops the previous cycle's capture; on a refusal stopCapture has already abandoned the run.
    if (!stopCapture())
        return;
    // The read code is kept, because on_prmupdateButton_clicked shows it instead of writing gains
    // when the read failed.
    m_workingCode = m_controller.GetSystemParams(&m_working, m_index);
    if (refused(tr("Reading the gains of %1").arg(m_tuningType), m_workingCode))
        return abandonRun(stopped);

    // Servo steps are relative to where the axis is: forward by the step and
    // back by it (the target T is an angle, no step). Track steps set the
    // photo set point: the step, then back to the centre.
    const bool servo = m_tuneMode == StepResponseAnalysis::Servo;
    // Servo forward is +1 and return is -1; Track forward is 2000 and return is 0.001.
    const float applied = !m_returnPhase ? m_step : servo ? -m_step : 0.001f;
    // The sample count is passed along with the step, so the step and the capture cover the same
    // 1000 samples.
    if (refused(tr("Arming the step"), m_controller.SetControllerAction(applied, zulong(m_n), m_index)))
        return abandonRun(stopped);
    CaptureSession::Request request;
    // Captures only the channel of the selected loop, in the first mask word.
    request.mask = TCKDATAMASK{{m_maskBit, 0}};
    request.count = m_n;
    request.mode = CaptureStepResponse;
    request.rate = 1;
    if (refused(tr("Starting the capture of the step response"), m_session.start(m_main.device, request)))
        return abandonRun(stopped);
    // The trigger, the wait and the evaluation all run inside this tick, so the tracker mode below
    // is read after the whole step.
    on_triggerButton_clicked();

    // Mode values 4 and 6 have no name; like values outside 0 to 7, they show as Unknown.
    static const char *const kModes[8] = {QT_TR_NOOP("Idle"),
                                          QT_TR_NOOP("Position"),
                                          QT_TR_NOOP("Track"),
                                          QT_TR_NOOP("TrackIdle"),
                                          nullptr,
                                          QT_TR_NOOP("Index Search"),
                                          nullptr,
                                          QT_TR_NOOP("Target Search")};
    const int rc = m_main.device->getRTData(m_rt);
    if (rc == 0) {
        const int mode = m_rt.operationMode;
        const char *text = mode >= 0 && mode < 8 ? kModes[mode] : nullptr;
        ui->lblTrkMode->setText(text ? tr(text) : tr("Unknown"));
        // On success the mode is shown and nothing is reported.
        return;
    }
    // Shown only; the tuning does not rest on it. Said once a run.
    ui->lblTrkMode->setText(tr("could not be read"));
    // The flag is reset at Start, so each run reports an unread mode at most once in the status
    // bar.
    if (!m_modeUnreadTold) {
        m_modeUnreadTold = true;
        if (QStatusBar *bar = m_main.getStatusBar())
            bar->showMessage(DeviceFailure::describe(m_main.device, tr("Reading the tracker mode"), rc));
    }
}

void PID_tuning::on_triggerButton_clicked()
{
    // Blocks the GUI thread for the scaled 1000 ms before triggering; no events are handled
    // meanwhile.
    wait(kTriggerWaitMs);
    ui->updateButton->setEnabled(false);
    ui->triggerButton->setEnabled(false);
    ui->plotButton->setEnabled(true);
    if (refused(tr("Triggering the step"), m_main.device->TrackerCommandTrigger()))
        return abandonRun(tr("Tuning stopped; the initial values are back on the tracker."));
    on_plotButton_clicked();
}

void PID_tuning::readResponse()
{
    // With no active session n is 0, so the response is all zeros and incomplete.
    const int n = m_session.active() ? m_session.sampleCount() : 0;
    // Complete only when the capture holds exactly m_n samples; m_n > 0 rules out judging an empty
    // run.
    m_responseComplete = n == m_n && m_n > 0;
    // Sized to m_n whatever n is, so missing samples read as 0.0; only the first word of each
    // sample is used.
    m_response.assign(size_t(m_n), 0.0);
    for (int k = 0; k < n; ++k) {
        const std::vector<CaptureVocabulary::Value> words = m_session.sample(k);
        if (!words.empty())
            m_response[size_t(k)] = words.front().number();
    }
}

void PID_tuning::on_plotButton_clicked()
{
    wait(kEvaluateWaitMs);
    ui->updateButton->setEnabled(true);
    ui->triggerButton->setEnabled(false);
    ui->plotButton->setEnabled(false);
    // Only the forward step is judged; the return step's capture is stopped and thrown away.
    if (!m_returnPhase) {
        judge();
        // judge may have abandoned the run and restored the gains; going on would re-arm the
        // cycle.
        if (m_abandoned)
            return;
    }
    // Stops the tracker's measurement first, and then the session's capture.
    if (refused(tr("Stopping the capture"), m_main.device->stopMeasure()))
        return abandonRun(tr("Tuning stopped; the initial values are back on the tracker."));
    if (!stopCapture())
        return;
    // Flips the phase only after the evaluation, so the next tick applies the other step.
    m_returnPhase = !m_returnPhase;
    // When judge set m_done, the cycle is not re-armed, and on_prmupdateButton_clicked has already
    // asked about keeping the gains.
    if (!m_done) {
        ui->textEdit->clear();
        ui->textEdit->setStyleSheet(QStringLiteral("color:blue"));
        ui->textEdit->setText(tr("Tuning in progress... Wait!"));
        m_armed = true;
    }
}

bool PID_tuning::stopCapture()
{
    const int rc = m_session.stop();
    // Returns true on success; on a refusal the run is abandoned and false tells the caller to
    // stop.
    if (!refused(tr("Stopping the capture"), rc))
        return true;
    abandonRun(tr("Tuning stopped; the initial values are back on the tracker."));
    return false;
}

// The forward step: its response judged, the gains moved and written, or
// the run ended when the response offers nothing to tune on.
void PID_tuning::judge()
{
    const QString stopped = tr("Tuning stopped; the initial values are back on the tracker.");
    readResponse();
    if (!m_responseComplete) {
        // Judging a half-filled capture would move the gains on nothing.
        const QString why = tr("No step response was captured. Tuning stopped.\n");
        // A failing session code was reported by refused; otherwise the missing samples get a
        // warning of their own.
        if (!refused(tr("Reading the captured step response"), m_session.lastCode()))
            prompts().warning(this, QString::fromLatin1(g_appCaption), why.trimmed());
        return abandonRun(why);
    }
    // Written before the gains are read, so PID_run.txt holds every complete forward response,
    // even one that ends the run.
    writeRunFile();
    // Read again so that the analysis starts from the gains now on the tracker, not from those of
    // the last tick.
    m_workingCode = m_controller.GetSystemParams(&m_working, m_index);
    if (refused(tr("Reading the gains of %1").arg(m_tuningType), m_workingCode))
        return abandonRun(stopped);

    StepResponseAnalysis::Input in;
    in.mode = StepResponseAnalysis::Mode(m_tuneMode);
    in.ulvarinOrDalvinPlus = m_ulvarinOrDalvinPlus;
    in.step = m_step;
    in.target = m_target;
    in.overshoot = m_overshoot;
    in.gains = {m_working.proportional, m_working.integral, m_working.derivative};
    const StepResponseAnalysis::Result r = StepResponseAnalysis::analyse(m_response, in);
    plotResponse();
    // A verdict that stops the run warns, restores the initial block and offers nothing.
    if (r.stops()) {
        const QString why = r.verdict == StepResponseAnalysis::NeverReached
                                ? tr("The loop never reached the target of the step.")
                            : r.verdict == StepResponseAnalysis::NeverSettled
                                ? tr("The response never settled on the target of the step.")
                                : tr("The captured step response is too short to judge.");
        prompts().warning(this, QString::fromLatin1(g_appCaption), why + QLatin1Char(' ') + stopped);
        return abandonRun(why + QLatin1Char('\n') + stopped);
    }
    // Only Servo takes the target from the analysis; a Track target stays at the step.
    if (m_tuneMode == StepResponseAnalysis::Servo)
        m_target = r.target;
    m_ending = r.ending;
    m_done = r.done();
    if (m_done) {
        ui->textEdit->setStyleSheet(QStringLiteral("color:green"));
        ui->textEdit->setText(tr("Tuning Done\n"));
    }
    // If the run is not done, this writes the moved gains; if it is done, this asks whether to
    // keep them.
    on_prmupdateButton_clicked();
}

void PID_tuning::plotResponse()
{
    // The x values are sample indices 0 to m_n-1.
    QVector<double> x(m_n), y(m_n);
    for (int k = 0; k < m_n; ++k) {
        x[k] = k;
        y[k] = m_response[size_t(k)];
    }
    m_curve->setSamples(x, y);
    m_plot->replot();
}

void PID_tuning::abandonRun(const QString &why)
{
    m_abandoned = true;
    // on_stopButton_clicked also calls setRunning(false); the repeat does no harm.
    setRunning(false);
    on_stopButton_clicked();
    restoreInitial();
    // Nothing judged is left to offer: Update asks as before any run.
    m_done = true;
    m_ending = {};
    ui->textEdit->setStyleSheet(QStringLiteral("color:red"));
    ui->textEdit->setText(why);
}

void PID_tuning::restoreInitial()
{
    // The PRM upload follows only a successful write, and there is none when the initial block was
    // never read.
    if (m_initialRead && writeBlock(m_initial))
        refused(tr("Uploading the PRM file"), m_controller.uploadPRMFile());
}

bool PID_tuning::writeBlock(const PIDBLK &block)
{
    // An unusable block is not sent, and false comes back without any message.
    if (!usable(block))
        return false;
    // A copy, because SetSystemParams takes a non-const pointer.
    PIDBLK copy = block;
    return !refused(tr("Writing the gains of %1").arg(m_tuningType),
                    m_controller.SetSystemParams(&copy, m_index));
}

void PID_tuning::on_prmupdateButton_clicked()
{
    const QString caption = QString::fromLatin1(g_appCaption);
    if (!m_done) {
        wait(kTriggerWaitMs);
        if (m_workingCode != 0) {
            m_main.device->DisplayZEMErrorMessage(m_workingCode);
            return;
        }
        const PIDBLK block{m_ending.proportional, m_ending.integral, m_ending.derivative, m_working.windup};
        if (!usable(block)) {
            prompts().warning(this, caption, tr("No parameter value can be zero"));
            return;
        }
        // Writes only while m_returnPhase is false; a failed write or upload ends the run.
        if (!m_returnPhase &&
            (!writeBlock(block) || refused(tr("Uploading the PRM file"), m_controller.uploadPRMFile())))
            return abandonRun(tr("Tuning stopped; the initial values are back on the tracker."));
        wait(kEvaluateWaitMs);
        return;
    }

    // The done branch: the user chooses whether to keep the tuned gains.
    sound().playSync(QLatin1String(kDoneSound));
    // Saved before a kept block replaces m_initial, so the log still shows the gains from before
    // the run.
    const PIDBLK before = m_initial;
    if (prompts().question(this, caption, tr("Do you want to update the parameters?"),
                           QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok) {
        PIDBLK block{0, 0, 0, 0};
        const int rc = m_controller.GetSystemParams(&block, m_index);
        if (rc != 0) {
            m_main.device->DisplayZEMErrorMessage(rc);
            return;
        }
        block.proportional = m_ending.proportional;
        block.integral = m_ending.integral;
        block.derivative = m_ending.derivative;
        if (!usable(block)) {
            prompts().warning(this, caption, tr("No parameter value can be zero"));
            return;
        }
        // On a failed write the initial block is put back.
        if (writeBlock(block)) {
            // Kept: Stop or closing no longer goes back to the old gains.
            m_initial = block;
            m_initialRead = true;
            showInitialValues();
        } else if (m_initialRead) {
            writeBlock(m_initial);
        }
    } else if (m_initialRead) {
        writeBlock(m_initial);
    }
    // Whichever block was written last goes to the PRM upload.
    refused(tr("Uploading the PRM file"), m_controller.uploadPRMFile());
    m_armed = false;
    m_timer.stop();
    if (m_running)
        setRunning(false);
    // The log compares the old gains with what the tracker holds now; if that read fails, nothing
    // is logged.
    PIDBLK ending{0, 0, 0, 0};
    if (refused(tr("Reading the gains of %1").arg(m_tuningType),
                m_controller.GetSystemParams(&ending, m_index)))
        return;
    writeLog(before, ending);
}

void PID_tuning::writeLog(const PIDBLK &initial, const PIDBLK &ending)
{
    QTextStream &log = *g_logFile.stream();
    log << tr("PID Tuning done at: ") << LogFile::timeAndDate(appClock().now()) << Qt::endl;
    log << tr("Tuning type: ") << m_tuningType << Qt::endl;
    log << tr("Initial values") << Qt::endl;
    log << "P: " << initial.proportional << Qt::endl;
    log << "I: " << initial.integral << Qt::endl;
    log << "D: " << initial.derivative << Qt::endl;
    log << tr("Ending values") << Qt::endl;
    log << "P: " << ending.proportional << Qt::endl;
    log << "I: " << ending.integral << Qt::endl;
    log << "D: " << ending.derivative << Qt::endl;
}

// The last judged response, one "sample value" line each.
void PID_tuning::writeRunFile()
{
    // Builds the whole file in memory, then writes it through AtomicWriter; open, write and commit
    // stop at the first failure, which is shown with writer.error().
    QString text;
    QTextStream out(&text);
    for (size_t k = 0; k < m_response.size(); ++k)
        out << k << ' ' << QString::number(m_response[k], 'g', 10) << '\n';
    out.flush();
    const QByteArray bytes = text.toUtf8();
    fileio::AtomicWriter writer;
    if (!writer.open(kRunFile) || !writer.write(bytes.constData(), size_t(bytes.size())) || !writer.commit())
        prompts().warning(this, QString::fromLatin1(g_appCaption),
                          tr("%1 could not be written: %2")
                              .arg(QLatin1String(kRunFile), QString::fromStdString(writer.error())));
}

void PID_tuning::reject()
{
    // Closing stops any run, puts the initial block back, and logs the same block as both the
    // start and the end.
    setRunning(false);
    on_stopButton_clicked();
    restoreInitial();
    writeLog(m_initial, m_initial);
    QDialog::reject();
    sound().playSync(QLatin1String(kDoneSound));
}

void PID_tuning::on_saveExitButton_clicked()
{
    // accept() does not go through reject, so the block now on the tracker stays, with no restore
    // and no log entry.
    accept();
    sound().playSync(QLatin1String(kDoneSound));
}

void PID_tuning::on_chk_More_stateChanged(int state)
{
    const bool more = state == Qt::Checked;
    ui->chk_More->setText(more ? tr("Less <<") : tr("More >>"));
    ui->chk_More->setToolTip(more ? tr("Uncheck to minimize the view")
                                  : tr("Check to view the PID response curve"));
    ui->graphWidget->setVisible(more);
    const QSizePolicy::Policy policy = more ? QSizePolicy::Maximum : QSizePolicy::Minimum;
    setSizePolicy(policy, policy);
    // Switches between 587x185 and 587x589, together with the size policy.
    resize(kWidth, more ? kTallHeight : kShortHeight);
}
