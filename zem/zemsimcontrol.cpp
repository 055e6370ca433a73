/*
 * Gives test code a Control handle onto a Simulator and sets up two process-wide hooks. Nearly
 * every Control method runs its body inside m_sim->withLock, so reads and writes of the
 * configuration, world model, fault plan, capture, journal and parameter store are serialised with
 * the simulator's own work. control() builds a Control around the Simulator that zemsimOf returns
 * for a device. The device-created hook is kept under its own mutex, and the parameter-write hook
 * is handed to PrmStore after its step type is translated. Setters clamp durations and scales to
 * zero or above, and several also push the new value into the live noise source or clock.
 */
#include "zem/ZEMSimControl.h"

#include "journal.h"
#include "prmstore.h"
#include "scenario.h"
#include "simulator.h"

#include <mutex>

zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace zemsim {

namespace {
// Guards only g_created. It is separate from the simulator's lock, so hooks can be set without any
// device existing.
std::mutex g_createdMutex;
std::function<void(CZEMDevice *)> g_created;
} // namespace

Control control(CZEMDevice *device)
{
    // The Control only wraps the pointer returned for device.
    return Control(zemsimOf(device));
}

void setDeviceCreatedHook(std::function<void(CZEMDevice *)> hook)
{
    std::lock_guard<std::mutex> lock(g_createdMutex);
    // Passing an empty function clears the hook, because runDeviceCreatedHook skips an empty one.
    g_created = std::move(hook);
}

void setPrmWriteHook(std::function<int(FileStep step, int fd)> hook)
{
    // The conversion below casts by integer value, so both enums must share numbering. Only Rename
    // is checked at compile time.
    static_assert(int(FileStep::Rename) == int(fileio::Step::Rename), "the steps match");
    // An empty hook clears PrmStore's hook outright. A wrapper around an empty std::function would
    // throw bad_function_call when invoked.
    if (!hook) {
        PrmStore::setFaultHook(nullptr);
        return;
    }
    PrmStore::setFaultHook(
        [hook = std::move(hook)](fileio::Step step, int fd) { return hook(FileStep(int(step)), fd); });
}

void runDeviceCreatedHook(CZEMDevice *device)
{
    // The hook is copied under the mutex and then called after the lock is released. That way a
    // hook can call setDeviceCreatedHook without deadlocking on this non-recursive mutex.
    std::function<void(CZEMDevice *)> hook;
    {
        std::lock_guard<std::mutex> lock(g_createdMutex);
        hook = g_created;
    }
    if (hook)
        hook(device);
}

void tagCurrentThread(const char *name)
{
    Journal::tagThread(name);
}

// ---- configuration -------------------------------------------------------------

TrackerInfo Control::tracker() const
{
    return m_sim->withLock([&] { return m_sim->config().tracker; });
}

void Control::setTracker(const TrackerInfo &info)
{
    m_sim->withLock([&] { m_sim->config().tracker = info; });
    // This runs after the lock is released. noVersion also hides the library version, but a false
    // noVersion does not unhide it.
    if (info.noVersion)
        setLibraryVersionHidden(true);
}

void Control::setTaskDuration(int taskCode, double seconds)
{
    // Negative durations become 0. operator[] inserts the code if it is new.
    m_sim->withLock([&] { m_sim->config().time.taskDuration[taskCode] = std::max(0.0, seconds); });
}

double Control::taskDuration(int taskCode) const
{
    return m_sim->withLock([&] {
        auto &d = m_sim->config().time.taskDuration;
        auto it = d.find(taskCode);
        // Codes never set report a default of 1.0 second.
        return it == d.end() ? 1.0 : it->second;
    });
}

void Control::setIndexSearchDuration(double seconds)
{
    m_sim->withLock([&] { m_sim->config().time.indexSearch = std::max(0.0, seconds); });
}

void Control::setAbortPolicy(AbortPolicy policy)
{
    m_sim->withLock([&] { m_sim->config().abortPolicy = policy; });
}

NoiseSettings Control::noise() const
{
    return m_sim->withLock([&] { return m_sim->config().noise; });
}

void Control::setNoise(const NoiseSettings &noise)
{
    m_sim->withLock([&] { m_sim->config().noise = noise; });
    // The seed is written again by setSeed under a second lock, which also reseeds the live noise
    // source.
    setSeed(noise.seed);
}

void Control::setSeed(uint64_t seed)
{
    m_sim->withLock([&] {
        m_sim->config().noise.seed = seed;
        m_sim->noiseSource().setSeed(seed);
    });
}

void Control::setTimeMode(TimeMode mode, double scale)
{
    m_sim->withLock([&] {
        m_sim->config().time.mode = mode;
        // A scale of zero or less keeps the previous scale, but the mode still changes.
        // applyTimeSettingsLocked then runs with the stored settings.
        if (scale > 0)
            m_sim->config().time.scale = scale;
        m_sim->applyTimeSettingsLocked();
    });
}

TimeMode Control::timeMode() const
{
    return m_sim->withLock([&] { return m_sim->clock().mode(); });
}

double Control::timeScale() const
{
    return m_sim->withLock([&] { return m_sim->clock().scale(); });
}

void Control::setQuantum(double seconds)
{
    m_sim->withLock([&] {
        // The configuration keeps the clamped value.
        m_sim->config().time.quantum = std::max(0.0, seconds);
        m_sim->clock().setQuantum(seconds);
    });
}

double Control::quantum() const
{
    return m_sim->withLock([&] { return m_sim->clock().quantum(); });
}

void Control::useDeterministicProfile()
{
    m_sim->withLock([&] {
        // The profile is written into the configuration first, so the reseed, time settings and
        // demo operator below all read its new values.
        ScenarioLoader::applyDeterministic(m_sim->config());
        m_sim->noiseSource().setSeed(m_sim->config().noise.seed);
        m_sim->applyTimeSettingsLocked();
        m_sim->setDemoOperatorLocked(m_sim->config().demoOperator);
    });
}

void Control::setDemoOperator(bool on)
{
    m_sim->withLock([&] { m_sim->setDemoOperatorLocked(on); });
}

void Control::setHomingCarriesSmr(bool on)
{
    m_sim->withLock([&] { m_sim->setHomingCarriesSmrLocked(on); });
}

void Control::setSamplesHoldSmr(bool on)
{
    m_sim->withLock([&] { m_sim->setSamplesHoldSmrLocked(on); });
}

bool Control::demoOperator() const
{
    return m_sim->withLock([&] { return m_sim->config().demoOperator; });
}

void Control::setWindowResult(const std::string &call, int code)
{
    m_sim->withLock([&] { m_sim->setWindowResultLocked(call, code); });
}

// ---- world -------------------------------------------------------------------------

void Control::placeSmrInNest(int nest)
{
    m_sim->withLock([&] { m_sim->model().placeInNest(nest, m_sim->now()); });
}

bool Control::placeSmrAtTarget(const std::string &name)
{
    return m_sim->withLock([&] { return m_sim->model().placeAtTarget(name, m_sim->now()); });
}

void Control::placeSmrAt(const Vec3 &world)
{
    m_sim->withLock([&] { m_sim->model().placeAt(world, m_sim->now()); });
}

bool Control::seatSmrAtTarget(const std::string &name)
{
    return m_sim->withLock([&] {
        // Returns false without moving anything when seating does not yield a Point placement.
        const Placement seated = m_sim->seatedLocked(Placement::atTarget(name));
        if (seated.kind != Placement::Point)
            return false;
        m_sim->model().apply(seated, m_sim->now());
        return true;
    });
}

bool Control::walkSmrToTarget(const std::string &name, double speed)
{
    return m_sim->withLock([&] {
        const Placement seated = m_sim->seatedLocked(Placement::atTarget(name));
        if (seated.kind != Placement::Point)
            return false;
        // Walking uses a one-point path at the given speed, starting from the current time.
        m_sim->model().moveSmr({seated.point}, speed, m_sim->now());
        return true;
    });
}

void Control::seatSmrInNest(int nest)
{
    m_sim->withLock(
        [&] { m_sim->model().apply(m_sim->seatedLocked(Placement::inNest(nest)), m_sim->now()); });
}

void Control::moveSmr(const std::vector<Vec3> &path, double speed)
{
    m_sim->withLock([&] { m_sim->model().moveSmr(path, speed, m_sim->now()); });
}

void Control::setSmrType(int size)
{
    m_sim->withLock([&] { m_sim->model().setSmrType(size); });
}

void Control::setSmrOrientation(double rollDeg, double tiltDeg)
{
    m_sim->withLock([&] { m_sim->model().setSmrOrientation(rollDeg, tiltDeg, m_sim->now()); });
}

bool Control::moveStation(const std::string &setup)
{
    return m_sim->withLock([&] {
        // An empty setup name means the configured world setup.
        return m_sim->model().moveStation(setup.empty() ? m_sim->config().world.setup : setup, m_sim->now());
    });
}

bool Control::tracking() const
{
    return m_sim->withLock([&] { return m_sim->modelTrackingLocked(); });
}

bool Control::stationAt(const std::string &setup) const
{
    return m_sim->withLock(
        [&] { return m_sim->model().stationAt(setup.empty() ? m_sim->config().world.setup : setup); });
}

Vec3 Control::stationPosition() const
{
    return m_sim->withLock([&] { return m_sim->model().stationPosition(); });
}

void Control::note(const std::string &what)
{
    m_sim->withLock([&] { m_sim->noteLocked(what); });
}

void Control::breakBeam(bool on, double duration)
{
    m_sim->withLock([&] { m_sim->model().blockBeam(on, duration, m_sim->now()); });
}

void Control::setPathError(bool on)
{
    m_sim->withLock([&] { m_sim->model().setPathErrorScripted(on); });
}

void Control::applyPlacement(const Placement &placement)
{
    m_sim->withLock([&] { m_sim->model().apply(placement, m_sim->now()); });
}

void Control::setOperatorScript(const std::vector<OperatorStep> &steps)
{
    m_sim->withLock([&] { m_sim->operatorScript().set(steps); });
}

bool Control::operatorStep()
{
    return m_sim->withLock([&] {
        // The result is true only if the Step event consumed a script step. For example, 3 steps
        // left before and 2 after gives true.
        const int before = m_sim->operatorScript().left();
        m_sim->operatorEventLocked(OperatorEvent::Step);
        return m_sim->operatorScript().left() < before;
    });
}

int Control::operatorStepsLeft() const
{
    return m_sim->withLock([&] { return m_sim->operatorScript().left(); });
}

Vec3 Control::targetPosition(const std::string &name) const
{
    return m_sim->withLock([&] {
        const auto &targets = m_sim->config().world.targets;
        auto it = targets.find(name);
        // An unknown name yields a default Vec3, which callers cannot tell apart from a target
        // defined at that position.
        return it == targets.end() ? Vec3{} : it->second;
    });
}

Vec3 Control::smrPosition() const
{
    return m_sim->withLock([&] { return m_sim->model().smrWorld(m_sim->now()); });
}

Vec3 Control::smrInStation() const
{
    return m_sim->withLock([&] { return m_sim->model().smrStation(m_sim->now()); });
}

int Control::smrNest() const
{
    return m_sim->withLock([&] { return m_sim->model().smrNest(); });
}

bool Control::smrWalking() const
{
    return m_sim->withLock([&] { return m_sim->model().walking(m_sim->now()); });
}

std::vector<std::string> Control::targetNames() const
{
    return m_sim->withLock([&] {
        std::vector<std::string> names;
        // Names come out in the targets container's iteration order.
        for (const auto &t : m_sim->config().world.targets)
            names.push_back(t.first);
        return names;
    });
}

HiddenErrors Control::errors() const
{
    return m_sim->withLock([&] { return m_sim->config().errors; });
}

void Control::setErrors(const HiddenErrors &errors)
{
    m_sim->withLock([&] { m_sim->config().errors = errors; });
}

// ---- faults --------------------------------------------------------------------------

void Control::failNext(const std::string &call, int code, int times)
{
    m_sim->withLock([&] { m_sim->failNextLocked(call, code, times); });
}

void Control::failTask(int taskCode, int errorCode, int times)
{
    m_sim->withLock([&] { m_sim->failTaskLocked(taskCode, errorCode, times); });
}

void Control::failNext(const std::string &call, int code, int times, const FaultStart &where)
{
    m_sim->withLock([&] { m_sim->failNextLocked(call, code, times, where); });
}

void Control::failTask(int taskCode, int errorCode, int times, const FaultStart &where)
{
    m_sim->withLock([&] { m_sim->failTaskLocked(taskCode, errorCode, times, where); });
}

void Control::neverReport(int taskCode, int times, const FaultStart &where)
{
    m_sim->withLock([&] { m_sim->neverReportLocked(taskCode, times, where); });
}

void Control::neverReport(int taskCode, int times)
{
    m_sim->withLock([&] { m_sim->neverReportLocked(taskCode, times); });
}

void Control::refuseStart(int taskCode, int code, int times)
{
    m_sim->withLock([&] { m_sim->refuseStartLocked(taskCode, code, times); });
}

void Control::clearFaults()
{
    m_sim->withLock([&] { m_sim->clearFaultsLocked(); });
}

int Control::faultsFired() const
{
    int fired = 0;
    // The count is copied out through a captured variable instead of the lambda's return value.
    m_sim->withLock([&] { fired = m_sim->faultsFiredLocked(); });
    return fired;
}

void Control::setReleaseMode(bool on)
{
    m_sim->withLock([&] { m_sim->setReleaseModeLocked(on); });
}

bool Control::releaseNextReport()
{
    return m_sim->withLock([&] { return m_sim->releaseNextReportLocked(); });
}

int Control::waitingReports() const
{
    return m_sim->withLock([&] { return m_sim->waitingReportsLocked(); });
}

// ---- captures ------------------------------------------------------------------------

void Control::setMotionLatency(double seconds)
{
    m_sim->withLock([&] { m_sim->config().time.motionLatency = std::max(0.0, seconds); });
}

double Control::motionLatency() const
{
    return m_sim->withLock([&] { return m_sim->config().time.motionLatency; });
}

void Control::setCaptureTimeScale(double scale)
{
    // Zero is allowed, which makes startSigmaMeasure's scaled period zero.
    m_sim->withLock([&] { m_sim->config().time.captureScale = std::max(0.0, scale); });
}

void Control::setTaggedSamples(bool on)
{
    m_sim->withLock([&] { m_sim->capture().setTagged(on); });
}

void Control::setTriggerRequiresLock(bool on)
{
    m_sim->withLock([&] { m_sim->capture().setRequireLock(on); });
}

void Control::queueSamples(int n, const std::vector<double> &values)
{
    m_sim->withLock([&] { m_sim->capture().queueSamples(n, values); });
}

CaptureState Control::capture() const
{
    return m_sim->withLock([&] { return m_sim->capture().state(); });
}

bool Control::samplePending() const
{
    return m_sim->withLock([&] { return m_sim->samples().pending(); });
}

uint64_t Control::samplesBegun() const
{
    return m_sim->withLock([&] { return m_sim->samples().begun(); });
}

// ---- journal and read-back ---------------------------------------------------------------

std::vector<JournalEntry> Control::journal() const
{
    return m_sim->withLock([&] { return m_sim->journal().entries(); });
}

void Control::clearJournal()
{
    m_sim->withLock([&] { m_sim->journal().clear(); });
}

bool Control::expectSequence(const std::vector<std::string> &names, std::string *why) const
{
    return m_sim->withLock([&] { return m_sim->journal().expectSequence(names, why); });
}

std::vector<int> Control::displayedCodes() const
{
    return m_sim->withLock([&] { return m_sim->journal().displayed(); });
}

int Control::uploadCount() const
{
    return m_sim->withLock([&] { return m_sim->prm().uploads; });
}

std::string Control::lastUploadedPrm() const
{
    return m_sim->withLock([&] { return m_sim->prm().lastUploaded; });
}

PrmSet Control::workingPrm() const
{
    return m_sim->withLock([&] { return m_sim->prm().working; });
}

PrmSet Control::storedPrm() const
{
    return m_sim->withLock([&] { return m_sim->prm().stored; });
}

void Control::setWorkingPrm(const PrmSet &set)
{
    m_sim->withLock([&] { m_sim->prm().working = set; });
}

Switches Control::switches() const
{
    return m_sim->withLock([&] { return m_sim->switches(); });
}

bool Control::connected() const
{
    // Any state other than Disconnected counts as connected.
    return m_sim->withLock([&] { return m_sim->state() != Simulator::Disconnected; });
}

int Control::currentTask() const
{
    return m_sim->withLock([&] { return m_sim->currentTaskLocked(); });
}

double Control::now() const
{
    return m_sim->withLock([&] { return m_sim->now(); });
}

void Control::advance(double seconds)
{
    // Called without withLock here. Any locking is left to advance itself.
    m_sim->advance(seconds);
}

} // namespace zemsim
