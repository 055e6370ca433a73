// Test control of the simulated tracker: configuration, world scripting,
// hidden errors, fault injection, the call journal and read-back.
//
// Only tests, the headless harness and the scenario loader include this
// header; the program never does, so it cannot tell the simulated tracker
// from a real one except through the values reported.
#pragma once

#include "zem/ZEMDevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zemsim {

class Simulator;

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// SMR sizes double as birdbath nest indices.
enum SmrSize { Smr15 = 0, Smr05 = 1, Smr78 = 2 };

// What the tracker says about itself.
struct TrackerInfo {
    int id = 123456;
    std::array<uint8_t, 4> ip{{192, 168, 0, 10}};
    std::string typeName = "Ulvarin Tracker";
    int model = ZEM_MODEL_NONE;
    int accessorySerial = 0;
    Vec3 tip{100.0, 200.0, 300.0}; // probe tip after a probe measurement, mm
    std::string licenseOwner = "Metrology Laboratory";
    int firmwareMajor = 3;
    int firmwareMinor = 14;
    int uptimeMinutes = 2879; // at connect; simulated run time is added
    bool newHomingTechnique = false;
    bool opticalSwitch = false;
    bool wirelessAccessory = false;
    bool ifmAvailable = true;
    bool camera = true;
    bool weatherStation = true;
    // Farthest range the tracker measures, mm: no SMR is found beyond it.
    double reach = 80000.0;
    bool zirpa3 = false;
    bool admSplineFile = true;       // isADMSplineFilePresent
    bool thermalCompensation = true; // getNewThermalCompValues reports it supported
    bool queriesFail = false;        // every information call fails with ZS_QUERY_FAILED
    bool noVersion = false;          // zemLibraryVersion has nothing to give
    // getQVCTolerance: offsets mm, beam deviations deg, -, squareness deg, -, T-V mm.
    std::array<float, 6> qvcTolerance{{0.05f, 0.002f, 0.0f, 0.002f, 0.0f, 0.1f}};

    ZEM_EXPORT std::string address() const;
};

// The six first-order geometric errors (true values), degrees and mm.
struct GeometricErrors {
    double transitTilt = 0.0015;
    double beamOffsetT = 0.020;
    double beamOffsetZ = -0.015;
    double beamTilt = 0.0025;
    double indexOffset = -0.0012;
    double transitOffset = 0.030;
};

// Errors of the weather sensors (reported minus true).
struct WeatherErrors {
    double temperature = 0.0; // °C
    double pressure = 0.0;    // mmHg
    double humidity = 0.0;    // %RH
};

// The ADM's drift against the laser with its temperature: the ADM
// temperature 1 voltage rises from startVolts by riseVolts with timeConstant
// after power-on; the drift grows by slopeBelow mm/V up to the voltage
// reached kneeTime after a cold start, by slopeAbove beyond it.
struct ThermalTruth {
    double startVolts = 0.24, riseVolts = 0.08;
    double timeConstant = 2400.0, kneeTime = 3600.0; // s
    double slopeBelow = 0.50, slopeAbove = 0.30;     // mm/V
    double warmUp = 0.0;                             // s the tracker had been on at connect
    double shaftAboveAir = 4.5;                      // °C the shaft (the body) runs above the air
};

// The tracker's true (hidden) errors; calibrations estimate them.
struct HiddenErrors {
    std::array<double, 3> birdbath{{158.75, 171.45, 166.69}}; // true nest distances T, mm
    double admOffset = 0.040;                                 // B, mm
    double admSlope = 1.5e-5;                                 // A
    // The ADM's cyclic error: amplitude (mm) and period (mm of range), zero at
    // nest 0 where the ADM is referenced; no linear calibration removes it.
    double admCyclic = 0.002;
    double admCyclicPeriod = 1700.0;
    std::array<Vec3, 3> centring{{{0.003, 0, 0}, {0.004, 0, 0}, {0.004, 0, 0}}}; // per SMR size, mm
    // Share of the ADM intensity lost with the SMR rolled by 180° (sin² of half the roll).
    std::array<double, 3> admRollLoss{{0.05, 0.05, 0.05}};
    GeometricErrors geometric;
    WeatherErrors weather;
    ThermalTruth thermal;
};

struct PidGains {
    float proportional = 0, integral = 0, derivative = 0, windup = 0;
};

struct ThermalSet {
    float t0 = 9.0f;
    std::array<float, 2> params{{100.0f, 1.0f}};
    std::array<float, 2> slopes{{0.5f, 0.3f}};
};

struct HdSet {
    float vxOffset = 1.65f, vyOffset = 1.65f; // volts, 0 ... 3.3
    uint32_t word3 = 0, word4 = 0;
};

// One parameter (PRM) set of the tracker.
struct PrmSet {
    std::array<double, 3> birdbath{{158.762, 171.442, 166.710}}; // believed nest distances P, mm
    std::array<double, 3> birdbathTemp{{20.0, 20.0, 20.0}};      // °C at calibration
    std::array<float, 4> adm{{0, 0, 0, 0}};       // B estimate, A estimate, carried, birdbath term
    std::array<float, 6> qvc{{0, 0, 0, 0, 0, 0}}; // compensation of the six geometric errors
    std::array<float, 8> qvcExtra{{0, 0, 0, 0, 0, 0, 0, 0}};
    std::array<float, 2> onePoint{{0, 0}}; // T and Z beam deviation, degrees
    std::array<PidGains, 4> servo{
        {{1000, 4, 5000, 1000}, {1000, 4, 5000, 1000}, {75, 6, 500, 200}, {75, 6, 500, 200}}};
    ThermalSet thermal;
    HdSet hd;
    std::array<float, 8> encoder{{0, 0, 0, 0, 0, 0, 0, 0}};

    ZEM_EXPORT bool operator==(const PrmSet &o) const;
};

// Standard deviations of the seeded Gaussian noise; all zero is exact.
struct NoiseSettings {
    uint64_t seed = 1;
    double ifm = 0.0003;       // mm
    double adm = 0.0008;       // mm
    double angle = 0.00001;    // degrees
    double intensity = 0.005;  // V
    double temperature = 0.02; // °C
    // Each time a person sets the SMR onto a target or point it sits off it
    // by this much on each axis: mm.
    double seating = 0.002;

    ZEM_EXPORT static NoiseSettings none(uint64_t seed = 1);
};

enum class TimeMode { RealTime, Stepping };
enum class AbortPolicy { Silent, FailureReport };

struct JournalEntry {
    uint64_t seq = 0;
    std::string name;   // call name, e.g. "Home" or "CDevController::setSIUnit"
    std::string args;   // scalars by value, records summarised
    int result = 0;     // the call's result (bools as 0/1, void as 0)
    std::string thread; // "GUI", "sampler", a tag given with tagCurrentThread, or "other"
    double simTime = 0; // seconds of simulated time
};

// Where an injected fault starts: after `skip` matching calls (accepted task
// starts) made on the thread the journal names `thread`; calls on other
// threads neither count nor fail. An empty name: any thread.
struct FaultStart {
    int skip = 0;
    std::string thread;
};

// Switch states for read-back.
struct Switches {
    bool siUnit = false;
    int siUnitCalls = 0;
    bool ifmOnly = false;
    bool power = true;
    bool camera = false;
    bool homingOverride = false;
    bool loopBack = false; // wireless loop-back marker in admTemp2
    bool scanning = false;
    float smrAdmOffset = 0.0f;
    int deviceType = 0;
    bool hasRemoteHome = false;
    RESET_CARTESIAN lastRemoteHome{};
    TARGET_EXTENDED lastJogTo{}; // the records of the last accepted jogs, as passed
    TARGET_JOG lastJogBy{};
    std::array<double, 3> levelFrame{{0, 0, 0}};
    bool tipMeasured = false;
    std::array<int, 2> opticalSwitchMode{{0, 0}}; // last OpticalSwitchMode arguments
    bool admCalibFlag = false;
    bool admCalibrationSwitch = false; // on: admDistance omits the linear terms
    bool admBirdbathCalibSwitch = false;
    bool skipAbCalibration = false;
    int initAdmCalls = 0;
    std::array<float, 4> admActive{{0, 0, 0, 0}}; // the ADM parameters in effect
    int qvcSession = 0;                           // mode of the open QVC session (startQVC); 0: none
    bool preloadMode = false;                     // SwitchToPreload
    std::array<int32_t, 2> preload{{0, 0}};       // SetPreload: elevation, azimuth
    bool ttl = false;                             // the external trigger input (startTTL)
};

// The last capture started since connect, as the library sees it.
struct CaptureState {
    bool armed = false; // false once detached (new start, stop, disconnect)
    int mode = 0;       // mode of the last accepted start
    TCKDATAMASK mask{{0, 0}};
    uint32_t count = 0;
    uint32_t rate = 0;
    bool flag = false;
    uint32_t committed = 0;            // samples written into the caller's buffer
    std::vector<GDATCAP_TYPE> samples; // their words in sample order (the first 2^20 words)
    int starts = 0;                    // accepted starts since the device was made
};

// The diagnostic output and the library's own data logs, as last switched.
struct DataLog {
    bool on = false;
    uint32_t period = 0; // ms (the probe log: its value)
    int calls = 0;
};
struct DiagnosticsState {
    bool diagnostic = false; // SetDiagnostic
    int diagnosticOn = 0, diagnosticOff = 0;
    int reads = 0;      // records delivered by GetRTDiagData
    TCKDIAGDATA last{}; // the last record delivered
    DataLog raw, adm, realtime, collection, probe;
    bool admThermalSeparate = false;
};

// One encoder read head's hidden error: ellipse (gain of the cosine),
// offsets in counts and the sine's phase error in radians.
struct EncoderHeadError {
    double gain = 1.0, sinOffset = 0.0, cosOffset = 0.0, phase = 0.0;
};
// The encoder read heads, in record order: elevation R1, R2, azimuth R1, R2.
struct EncoderState {
    enum Heads { Dual, R1Only, Off };
    std::array<EncoderHeadError, 4> errors{
        {{1.08, 14, -10, 0.15}, {0.9, -14, 8, -0.15}, {1.1, 12, 15, 0.2}, {0.9, -10, -14, -0.12}}};
    Heads heads = Dual;
    int axisSelected = 0;                // 19 or 24 while a head command waits for its second code
    std::array<bool, 4> toggled{{}};     // mode toggles
    std::array<int, 4> calibrations{{}}; // calibrations accepted
};

// One thing the operator does to the world. Placements of the SMR are carried
// by hand with the beam following: a locked beam stays locked and the IFM
// keeps counting, unless a break is scripted.
struct Placement {
    enum Kind {
        Stay,      // nothing (a trigger that measures at the same place)
        Nest,      // the SMR into nest `nest` (it becomes that nest's size), `point` off its
                   // centre (station frame, mm; zero: exactly in it)
        Target,    // the SMR onto the named target (T1, T2, bar1, bar2, far, rail2000, ...)
        Point,     // the SMR to `point`, world mm
        Station,   // the tracker to the set-up named `name`; breaks the beam
        Pose,      // SMR orientation: `roll` about its axis, `tilt` sideways, degrees
        BreakBeam, // the line of sight is blocked until RestoreBeam
        RestoreBeam,
    };
    Kind kind = Stay;
    int nest = 0;
    std::string name;
    Vec3 point;
    double roll = 0, tilt = 0;

    ZEM_EXPORT static Placement stay();
    ZEM_EXPORT static Placement inNest(int nest);
    ZEM_EXPORT static Placement atTarget(const std::string &name);
    ZEM_EXPORT static Placement at(const Vec3 &world);
    ZEM_EXPORT static Placement station(const std::string &setup);
    ZEM_EXPORT static Placement pose(double rollDeg, double tiltDeg);
    ZEM_EXPORT static Placement breakBeam();
    ZEM_EXPORT static Placement restoreBeam();
};

// When a step of the operator script happens. Only the first waiting step
// can fire; steps marked WithPrevious follow the one before them at once.
enum class OperatorEvent {
    Trigger,      // a TrackerCommandTrigger call, before it samples
    Home,         // an accepted Home call, before the homing starts
    Step,         // Control::operatorStep()
    WithPrevious, // together with the step before
};

struct OperatorStep {
    OperatorEvent on = OperatorEvent::Trigger;
    Placement action;
};

// The SMR check's six poses, one per trigger: roll 0°, 90°, 180°, 270° about
// the SMR's axis, then tilted 20° left and 20° right. Not active by default:
// a test (or the panel) sets it as the operator script.
ZEM_EXPORT std::vector<OperatorStep> smrCheckScript();

// Handle on one simulated tracker. Cheap to copy; valid while the device lives.
// Every method is thread-safe. advance must not be called from a task callback.
class ZEM_EXPORT Control {
public:
    explicit Control(Simulator *sim) : m_sim(sim) {}
    bool valid() const { return m_sim != nullptr; }

    // Configuration.
    TrackerInfo tracker() const;
    void setTracker(const TrackerInfo &info);
    void setTaskDuration(int taskCode, double seconds);
    double taskDuration(int taskCode) const;
    void setIndexSearchDuration(double seconds);
    // A motion task (home, jog, target search) accepted, the head keeps its
    // state this long (simulated seconds) before it starts to move; 0 in the
    // deterministic profile.
    void setMotionLatency(double seconds);
    double motionLatency() const;
    void setAbortPolicy(AbortPolicy policy);
    NoiseSettings noise() const;
    void setNoise(const NoiseSettings &noise);
    void setSeed(uint64_t seed);
    // Stepping: the clock moves only by advance() and the per-call quantum.
    void setTimeMode(TimeMode mode, double scale = 1.0);
    TimeMode timeMode() const;
    double timeScale() const;
    void setQuantum(double seconds);
    double quantum() const;
    // Noise off, stepping time, instant tasks, no demo operator.
    void useDeterministicProfile();
    // Whether a demo operator (a simulated person who moves the SMR and the
    // station as the program's pages ask) is wanted: on for the default
    // tracker. The simulated tracker itself only keeps the wish.
    void setDemoOperator(bool on);
    bool demoOperator() const;
    // While on, an accepted Home carries the SMR into the nest it turns to,
    // before the homing ends, as a person who holds it there: off the nest's
    // centre by a new draw of the seating scatter, which the journal's
    // operator line gives ("SMR into nest N, seated x y z mm off its centre",
    // tracker frame). An SMR already in that nest stays as it sits.
    void setHomingCarriesSmr(bool on);
    // While on, a sample the tracker starts (of any kind that asks the SMR
    // to rest) stops an SMR on its way where it is, as a person carrying it
    // stands still when the tracker takes a point; the operator line "SMR
    // held still" says so. Off: a path goes on through the sample.
    void setSamplesHoldSmr(bool on);
    // Result of a library window call (openAccOffsetDlg, displayAttitudes, ...).
    void setWindowResult(const std::string &call, int code);

    // World scripting.
    void placeSmrInNest(int nest); // also makes the SMR that nest's size
    bool placeSmrAtTarget(const std::string &name);
    void placeSmrAt(const Vec3 &world);
    // As the demo operator sets the SMR onto the target: carried there with
    // the beam following, and off it by a new draw of the re-seating scatter
    // (NoiseSettings::seating). The placements above are exact.
    bool seatSmrAtTarget(const std::string &name);
    // As the demo operator walks the SMR onto the target: along a straight
    // line at speed mm/s, the beam following, to where a new draw of the
    // same scatter sets it down.
    bool walkSmrToTarget(const std::string &name, double speed);
    // As the demo operator sets the SMR into a nest: it sits off the nest's
    // centre by a new draw of the same scatter.
    void seatSmrInNest(int nest);
    // The SMR moves from where it is through the points (world mm) at speed mm/s.
    void moveSmr(const std::vector<Vec3> &path, double speed = 250.0);
    void setSmrType(int size);
    void setSmrOrientation(double rollDeg, double tiltDeg);
    bool moveStation(const std::string &setup);
    // Where the tracker stands, world mm.
    Vec3 stationPosition() const;
    // on: the line of sight is blocked, for duration s (0: until breakBeam(false)).
    void breakBeam(bool on, double duration = 0.0);
    void setPathError(bool on);
    // The beam follows the SMR and no task runs.
    bool tracking() const;
    // The station stands at that set-up ("": the world's own).
    bool stationAt(const std::string &setup) const;
    // A line in the call journal, on the thread "operator": what a person did.
    void note(const std::string &what);
    // The operator: applyPlacement acts at once; a script acts on its events.
    void applyPlacement(const Placement &placement);
    void setOperatorScript(const std::vector<OperatorStep> &steps);
    bool operatorStep(); // false when the next step does not wait for Step
    int operatorStepsLeft() const;
    Vec3 targetPosition(const std::string &name) const; // world mm; (0,0,0) if unknown
    Vec3 smrPosition() const;                           // world mm
    // The SMR's centre in the tracker's own frame as it truly stands, mm:
    // what a perfect tracker at the station would read.
    Vec3 smrInStation() const;
    int smrNest() const; // -1 when not in a nest
    // The SMR is on its way along a path.
    bool smrWalking() const;
    std::vector<std::string> targetNames() const;

    // Hidden errors.
    HiddenErrors errors() const;
    void setErrors(const HiddenErrors &errors);

    // Fault injection. times < 0: until clearFaults().
    void failNext(const std::string &call, int code = ZS_INJECTED, int times = 1);
    void failTask(int taskCode, int errorCode = ZS_INJECTED, int times = -1);
    // The task finishes but its report is never sent.
    void neverReport(int taskCode, int times = -1);
    // The same, starting later: where lets the first calls of that name (the
    // first accepted starts of that task) through.
    void failNext(const std::string &call, int code, int times, const FaultStart &where);
    void failTask(int taskCode, int errorCode, int times, const FaultStart &where);
    void neverReport(int taskCode, int times, const FaultStart &where);
    void refuseStart(int taskCode, int code = ZS_INJECTED, int times = -1);
    void clearFaults();
    // Faults that took effect since the device was made: a call that failed
    // or a start refused as injected, a task that ended failed or without its
    // report as injected (a task aborted before its end does not count).
    int faultsFired() const;
    // Release mode: reports wait for releaseNextReport().
    void setReleaseMode(bool on);
    bool releaseNextReport(); // false when no report is waiting
    int waitingReports() const;

    // Call journal. Besides the calls (and the operator's lines, thread
    // "operator") it holds, on thread "tracker", each sample's span: "sample"
    // lines "<n> begins: <kind>, the SMR at rest at <x y z> mm" (tracker
    // frame, at its trigger; "the SMR free to move" for a continuous
    // capture) and "<n> ends: <kind>" or "<n> dropped: <kind>" at its end;
    // "task" lines "<code> ends: error <e>" or "<code> aborted"; and on
    // thread "world" every change of the SMR's place, turn or the station's
    // set-up, whoever made it: "SMR" lines "to <x y z> mm, roll <r>, tilt
    // <t>, at rest from <s> s" (where it comes to rest, tracker frame, and
    // when: later than the line's time for a path).
    std::vector<JournalEntry> journal() const;
    void clearJournal();
    // True when the calls named appear in this order (other calls may come between).
    bool expectSequence(const std::vector<std::string> &names, std::string *why = nullptr) const;
    std::vector<int> displayedCodes() const;

    // Captures. The period between a trigger and its sample (modes 2, 11),
    // or between stream samples (mode 10, rate in ms), is the start's rate
    // times this scale in simulated seconds; 0 (deterministic profile): due
    // at once, and a mode 10 stream fills at its first trigger.
    void setCaptureTimeScale(double scale);
    // Tagged values: every word is bitIndex·1000 + sampleIndex (int32 for the
    // integer columns), for word order tests.
    void setTaggedSamples(bool on);
    // Whether a mode 2/11 trigger with the beam broken fails (ZS_NO_TARGET); default on.
    void setTriggerRequiresLock(bool on);
    // The next n samples get values (one per word, in sample order) verbatim,
    // converted to the column's type; words beyond the list come from the model.
    void queueSamples(int n, const std::vector<double> &values);
    CaptureState capture() const;
    // Simulated time at which the next triggered sample falls due; infinity
    // when none is pending. Lets a stepping test move the clock sample by sample.
    double nextSampleDue() const;
    // A sample that asks the SMR to rest is being taken, of whatever kind
    // and whoever triggered it: a triggered or optical switch capture's
    // sample or a sigma point from its trigger to the end of its averaging,
    // a TTL capture from its trigger while it listens, a sight check or a
    // QVC pick while it runs. A continuous capture follows the SMR and asks
    // no rest.
    bool samplePending() const;
    // Samples that ask the SMR to rest begun since the device was made.
    uint64_t samplesBegun() const;
    // The next step responses of servo loop (1-4), one per trigger of a step
    // response capture on that loop, written verbatim (the last value repeats
    // to the capture's length).
    void queueStepResponse(int loop, const std::vector<double> &samples);
    // The same, but the capture ends with the last of these samples (fewer
    // than it asked for, as when the controller cuts it short).
    void queueCutStepResponse(int loop, const std::vector<double> &samples);
    // n pulses on the controller's trigger input, the first one period
    // (simulated seconds) from now; each takes a sample of a listening TTL
    // capture, the others are lost.
    void injectTtlPulses(int n, double period);
    // The next result of a sigma measurement reports these (position in the
    // station frame and the three errors, mm) instead of its own.
    void queueSigmaResult(const Vec3 &position, double average, double maximum, double rms);

    // The next full QVC computation reports these results instead of its own
    // (a successful task 17 whatever the picks were).
    void queueQvcResult(const std::array<float, 6> &results);
    // The time one QVC pick takes, both faces (task 17 is setTaskDuration's).
    void setQvcPickDuration(double seconds);
    // The next successful sight check gives these instead of its own: front
    // azimuth and elevation, back azimuth and elevation, then the azimuth and
    // elevation differences (degrees).
    void queueSightResult(const std::array<double, 6> &values);

    // Read-back.
    int uploadCount() const;
    std::string lastUploadedPrm() const; // text of the last upload; empty before one
    PrmSet workingPrm() const;
    PrmSet storedPrm() const;
    void setWorkingPrm(const PrmSet &set);
    Switches switches() const;
    DiagnosticsState diagnostics() const;
    // Every diagnostic record passes through edit before GetRTDiagData
    // delivers it (chosen field values, the distance alarm bytes); empty: none.
    void setDiagnosticRecordEdit(std::function<void(TCKDIAGDATA &)> edit);
    // Records delivered verbatim, in place of the model's, until released:
    // getRTData's, GetRTData's with its status (a held record is valid), and
    // GetRTDiagData's while the diagnostic output is on.
    void holdRealtimeRecord(const REALTIME_INFO &record);
    void holdDiagnosticRecord(const TCKDIAGDATA &record);
    void releaseRecords();
    EncoderState encoders() const;
    bool connected() const;
    int currentTask() const;

    // Simulated time.
    double now() const;
    // Stepping mode: runs every event due within dt in time order and returns
    // once their reports have been handed to the callback.
    void advance(double seconds);

private:
    Simulator *m_sim;
};

// The control of a device (invalid for null).
ZEM_EXPORT Control control(CZEMDevice *device);

// Called at the end of every CZEMDevice constructor (after the scenario is
// applied), on the constructing thread; lets a test configure the device the
// program creates itself. An empty function removes the hook.
ZEM_EXPORT void setDeviceCreatedHook(std::function<void(CZEMDevice *)> hook);

// The steps of a parameter-file write (the upload writes two files).
enum class FileStep { Create, Write, Sync, Close, Rename };

// Runs before each step of every parameter-file write with the temporary
// file's descriptor (-1 when none is open); a non-zero errno value fails the
// step as if the system had returned it. An empty function removes the hook.
ZEM_EXPORT void setPrmWriteHook(std::function<int(FileStep step, int fd)> hook);

// Names the calling thread in the journal.
ZEM_EXPORT void tagCurrentThread(const char *name);

// Hides the library's own version (zemLibraryVersion fails).
ZEM_EXPORT void setLibraryVersionHidden(bool hidden);

} // namespace zemsim
