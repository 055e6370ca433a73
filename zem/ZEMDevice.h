// Public surface of the tracker device library.
//
// On this platform the library is a simulated tracker (namespace zemsim); the
// program compiles against this header only and cannot tell it from a real
// tracker except through the values reported. Record layouts are fixed by the
// library's binary format and are checked below at compile time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(ZEMSIM_BUILDING)
#define ZEM_EXPORT __attribute__((visibility("default")))
#else
#define ZEM_EXPORT
#endif

// The original platform has a 16-bit wchar_t and a 32-bit long.
using zchar = char16_t;
using zulong = uint32_t;
using zlong = int32_t;

enum { ZEM_TEXT_UNITS = 256 };

// Task completion callback: result points to a TASK_RESULT, context is the
// pointer given to Connect. Called on a thread of the library's own.
typedef void (*ZEMTaskCallback)(void *result, void *context);

// Library result codes. 0 is success; the program treats any other value as
// failure and shows it through the library.
enum ZEM_RESULT : int32_t {
    ZS_OK = 0,
    ZS_NOT_CONNECTED = 1,
    ZS_BUSY = 2,
    ZS_ABORTED = 3,
    ZS_BAD_ADDRESS = 4,
    ZS_NO_ACCESSORY = 5,
    ZS_INVALID_ARGUMENT = 6,
    ZS_NOT_SUPPORTED = 7,
    ZS_NO_CAPTURE = 8,
    ZS_NO_TARGET = 9,
    ZS_POWER_OFF = 10,
    ZS_QVC_REPEATABILITY = 11,
    ZS_NO_DATA = 12,
    ZS_FILE = 13,
    ZS_SCENARIO = 14,
    ZS_INJECTED = 15,
    ZS_DIAG_OFF = 16,
    ZS_HOME_FAILED = 17,
    ZS_QUERY_FAILED = 18,
    ZS_RT_INVALID = 19,
    ZS_TARGET_NOT_FOUND = 20,
};

// Codes of asynchronous tasks (TASK_RESULT::taskCode). 0 means no task.
enum ZEM_TASK : int32_t {
    TaskNone = 0,
    TaskConnect = 1,
    TaskHome = 3,
    TaskJogBy = 4,
    TaskJogTo = 5,
    TaskTargetSearch = 9,
    TaskAccessorySearch = 10,
    TaskVirtualLevel = 11,
    TaskSightCheck = 16,
    TaskQvc = 17,
    TaskProbeMeasure = 28,
};

// Accessory attached to the tracker. Any int32 value may come back (unlisted
// codes count as an attached accessory).
enum ZEMDEVICE_MODEL : int32_t {
    ZEM_MODEL_NONE = 320,
    ZEM_MODEL_ZIRPA = 330,
    ZEM_MODEL_ZIRPA_R = 331,
    ZEM_MODEL_ORQ = 340,
    ZEM_MODEL_FALDER_R = 350,
    ZEM_MODEL_MORVEL = 360,
    ZEM_MODEL_ORQ2 = 380,
    ZEM_MODEL_FALDER3D = 390,
    ZEM_MODEL_MORVEL2 = 400,
};

// Returned beside the tracker's name; the program classifies by the name.
enum TRACKER_TYPE : int32_t {
    TRACKER_TYPE_UNKNOWN = 0,
    TRACKER_TYPE_DALVIN = 1,
    TRACKER_TYPE_TESSOL = 2,
    TRACKER_TYPE_ULVARIN = 3,
    TRACKER_TYPE_DALVIN_PLUS = 4,
};

// Operation modes reported in REALTIME_INFO::operationMode.
enum ZEM_OPERATION_MODE : int32_t {
    ModeIdle = 0,
    ModePosition = 1,
    ModeTrack = 2,
    ModeTrackIdle = 3,
    ModeTachTune = 4,
    ModeIndexSearch = 5,
    ModeInitPosition = 6,
    ModeTargetSearch = 7,
    ModeAdmSearch = 8,
    ModeCameraSearch = 9,
};

struct D_VECTOR2 {
    double x = 0.0, y = 0.0;
};

struct D_VECTOR3 {
    double x, y, z;
    D_VECTOR3() : x(0.0), y(0.0), z(0.0) {}
    D_VECTOR3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
};

struct D_VECTOR4 {
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
};

// Record of a finished asynchronous task, 36 bytes.
struct TASK_RESULT {
    int32_t reserved0;
    int32_t taskCode;
    bool success;
    uint8_t pad0[3];
    int32_t errorCode;
    int32_t reserved1;
    int32_t reserved2;
    uint8_t reserved3[8];
    int32_t reserved4;
};

// Real-time record, 368 bytes. The default constructor zeroes bytes 216..319
// only (the two vectors and the block after them); readers that need a fully
// zeroed record call clear().
struct REALTIME_INFO {
    uint8_t reserved0;          // 0
    bool pathError;             // 1
    bool distanceError;         // 2
    uint8_t reserved3;          // 3
    uint8_t reserved4;          // 4
    bool trueIfm;               // 5
    bool weatherStation;        // 6
    uint8_t sightFlag;          // 7: 1 front sight, 0 back sight
    int32_t operationMode;      // 8
    int32_t timeStamp;          // 12
    float laserIntensity;       // 16
    float distance;             // 20
    float reserved24;           // 24
    float azimuth;              // 28
    float elevation;            // 32
    float reserved36[2];        // 36
    float airTemperature;       // 44
    float airPressure;          // 48
    float airHumidity;          // 52
    float reserved56[2];        // 56
    float x, y, z;              // 64, 68, 72
    float reserved76[3];        // 76
    float targetVelocity;       // 88
    float reserved92[2];        // 92
    float materialTemperature;  // 100
    float bodyTemperature;      // 104
    float reserved108;          // 108
    float reservedLength;       // 112
    float levelX, levelY;       // 116, 120
    float reserved124;          // 124
    float admIntensity;         // 128
    float admTemp1;             // 132
    float admTemp2;             // 136
    float tubeIntensity;        // 140
    float tubeTemperature;      // 144
    float admDistance;          // 148
    uint8_t reserved152[10];    // 152
    int16_t orqOperationMode;   // 162
    float accLevelX, orqLevelY; // 164, 168
    float orqAzimuth;           // 172
    float orqElevation;         // 176
    uint8_t reserved180[36];    // 180
    D_VECTOR3 accAngles;        // 216
    double reserved240[4];      // 240
    D_VECTOR3 tipPosition;      // 272
    float reserved296[6];       // 296
    uint8_t reserved320[12];    // 320
    float accEncoderRoll;       // 332
    float accEncoderYaw;        // 336
    float centroidX, centroidY; // 340, 344
    uint8_t reserved348[8];     // 348
    bool probeTrigger;          // 356
    uint8_t reserved357;        // 357
    uint8_t reserved358[7];     // 358
    uint8_t accIndicator;       // 365
    uint8_t reserved366;        // 366
    uint8_t probeStylus;        // 367

    REALTIME_INFO() : accAngles(), reserved240{}, tipPosition(), reserved296{} {}
    void clear() { std::memset(static_cast<void *>(this), 0, sizeof(*this)); }
};

// Home position of a birdbath nest.
struct POLAR_REF {
    float azimuth;
    float elevation;
    float homeDistance;
};

// Remote home target.
struct RESET_CARTESIAN {
    float X, Y, Z, az, el;
    bool IFM;
    uint8_t pad[3];
    int32_t flag;
};

// Absolute jog target.
struct TARGET_EXTENDED {
    uint8_t reserved0;
    uint8_t valid; // 1
    uint8_t pad[2];
    float az;
    float el;
    int16_t word12;
    uint8_t pad14[2];
};

// Incremental jog.
struct TARGET_JOG {
    uint8_t reserved0[4];
    float dAz;
    float dEl;
    uint8_t flag; // 1
    uint8_t pad13[3];
};

// The gains of one servo loop; loops are 1 servo azimuth, 2 servo elevation,
// 3 track azimuth, 4 track elevation.
struct PIDBLK {
    float proportional;
    float integral;
    float derivative;
    float windup;
};

// Preload of the drives (SetPreload): elevation first.
struct I_VECTOR2 {
    int32_t elevation;
    int32_t azimuth;
};

#define ZEM_CHECK_FIELD(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f " offset")
static_assert(sizeof(TASK_RESULT) == 36, "TASK_RESULT size");
ZEM_CHECK_FIELD(TASK_RESULT, taskCode, 4);
ZEM_CHECK_FIELD(TASK_RESULT, success, 8);
ZEM_CHECK_FIELD(TASK_RESULT, errorCode, 12);
ZEM_CHECK_FIELD(TASK_RESULT, reserved3, 24);
ZEM_CHECK_FIELD(TASK_RESULT, reserved4, 32);
static_assert(sizeof(D_VECTOR2) == 16, "D_VECTOR2 size");
static_assert(sizeof(D_VECTOR3) == 24, "D_VECTOR3 size");
static_assert(sizeof(D_VECTOR4) == 32, "D_VECTOR4 size");
static_assert(sizeof(ZEMDEVICE_MODEL) == 4 && sizeof(TRACKER_TYPE) == 4, "enumeration width");
static_assert(sizeof(REALTIME_INFO) == 368, "REALTIME_INFO size");
ZEM_CHECK_FIELD(REALTIME_INFO, pathError, 1);
ZEM_CHECK_FIELD(REALTIME_INFO, distanceError, 2);
ZEM_CHECK_FIELD(REALTIME_INFO, trueIfm, 5);
ZEM_CHECK_FIELD(REALTIME_INFO, weatherStation, 6);
ZEM_CHECK_FIELD(REALTIME_INFO, sightFlag, 7);
ZEM_CHECK_FIELD(REALTIME_INFO, operationMode, 8);
ZEM_CHECK_FIELD(REALTIME_INFO, timeStamp, 12);
ZEM_CHECK_FIELD(REALTIME_INFO, laserIntensity, 16);
ZEM_CHECK_FIELD(REALTIME_INFO, distance, 20);
ZEM_CHECK_FIELD(REALTIME_INFO, azimuth, 28);
ZEM_CHECK_FIELD(REALTIME_INFO, elevation, 32);
ZEM_CHECK_FIELD(REALTIME_INFO, airTemperature, 44);
ZEM_CHECK_FIELD(REALTIME_INFO, airPressure, 48);
ZEM_CHECK_FIELD(REALTIME_INFO, airHumidity, 52);
ZEM_CHECK_FIELD(REALTIME_INFO, x, 64);
ZEM_CHECK_FIELD(REALTIME_INFO, y, 68);
ZEM_CHECK_FIELD(REALTIME_INFO, z, 72);
ZEM_CHECK_FIELD(REALTIME_INFO, targetVelocity, 88);
ZEM_CHECK_FIELD(REALTIME_INFO, materialTemperature, 100);
ZEM_CHECK_FIELD(REALTIME_INFO, bodyTemperature, 104);
ZEM_CHECK_FIELD(REALTIME_INFO, reservedLength, 112);
ZEM_CHECK_FIELD(REALTIME_INFO, levelX, 116);
ZEM_CHECK_FIELD(REALTIME_INFO, levelY, 120);
ZEM_CHECK_FIELD(REALTIME_INFO, admIntensity, 128);
ZEM_CHECK_FIELD(REALTIME_INFO, admTemp1, 132);
ZEM_CHECK_FIELD(REALTIME_INFO, admTemp2, 136);
ZEM_CHECK_FIELD(REALTIME_INFO, tubeIntensity, 140);
ZEM_CHECK_FIELD(REALTIME_INFO, tubeTemperature, 144);
ZEM_CHECK_FIELD(REALTIME_INFO, admDistance, 148);
ZEM_CHECK_FIELD(REALTIME_INFO, orqOperationMode, 162);
ZEM_CHECK_FIELD(REALTIME_INFO, accLevelX, 164);
ZEM_CHECK_FIELD(REALTIME_INFO, orqLevelY, 168);
ZEM_CHECK_FIELD(REALTIME_INFO, orqAzimuth, 172);
ZEM_CHECK_FIELD(REALTIME_INFO, orqElevation, 176);
ZEM_CHECK_FIELD(REALTIME_INFO, accAngles, 216);
ZEM_CHECK_FIELD(REALTIME_INFO, reserved240, 240);
ZEM_CHECK_FIELD(REALTIME_INFO, tipPosition, 272);
ZEM_CHECK_FIELD(REALTIME_INFO, reserved296, 296);
ZEM_CHECK_FIELD(REALTIME_INFO, accEncoderRoll, 332);
ZEM_CHECK_FIELD(REALTIME_INFO, accEncoderYaw, 336);
ZEM_CHECK_FIELD(REALTIME_INFO, centroidX, 340);
ZEM_CHECK_FIELD(REALTIME_INFO, centroidY, 344);
ZEM_CHECK_FIELD(REALTIME_INFO, probeTrigger, 356);
ZEM_CHECK_FIELD(REALTIME_INFO, reserved357, 357);
ZEM_CHECK_FIELD(REALTIME_INFO, accIndicator, 365);
ZEM_CHECK_FIELD(REALTIME_INFO, probeStylus, 367);
static_assert(sizeof(POLAR_REF) == 12, "POLAR_REF size");
ZEM_CHECK_FIELD(POLAR_REF, homeDistance, 8);
static_assert(sizeof(RESET_CARTESIAN) == 28, "RESET_CARTESIAN size");
ZEM_CHECK_FIELD(RESET_CARTESIAN, IFM, 20);
ZEM_CHECK_FIELD(RESET_CARTESIAN, flag, 24);
static_assert(sizeof(TARGET_EXTENDED) == 16, "TARGET_EXTENDED size");
ZEM_CHECK_FIELD(TARGET_EXTENDED, valid, 1);
ZEM_CHECK_FIELD(TARGET_EXTENDED, az, 4);
ZEM_CHECK_FIELD(TARGET_EXTENDED, el, 8);
ZEM_CHECK_FIELD(TARGET_EXTENDED, word12, 12);
static_assert(sizeof(TARGET_JOG) == 16, "TARGET_JOG size");
ZEM_CHECK_FIELD(TARGET_JOG, dAz, 4);
ZEM_CHECK_FIELD(TARGET_JOG, dEl, 8);
ZEM_CHECK_FIELD(TARGET_JOG, flag, 12);
static_assert(sizeof(PIDBLK) == 16, "PIDBLK size");
ZEM_CHECK_FIELD(PIDBLK, windup, 12);
static_assert(sizeof(I_VECTOR2) == 8, "I_VECTOR2 size");
ZEM_CHECK_FIELD(I_VECTOR2, azimuth, 4);

// Capture records. A capture fills a caller-owned array of GDATCAP_TYPE, one
// word per set mask bit per sample; the sample's word order is the library's,
// not plain bit order (the program side walks it in one place).

// Column mask of a capture, passed by value: word[0] then word[1].
struct TCKDATAMASK {
    zulong word[2];
};

// One capture word; integer columns (time stamp, mode, error flags) are read
// through i, every other column through f.
union GDATCAP_TYPE {
    zlong i;
    float f;
};

// Status of the capture FIFO. Only sampleCount has a meaning to the program.
struct FIFO_INFO {
    zulong sampleCount; // samples captured since the capture started
    zulong reserved[3];
};

enum TCK_CAPTUREMODE : int32_t {
    CaptureNone = 0, // what getDataCaptureMode reports when nothing runs
    CaptureStepResponse = 1,
    CaptureTriggered = 2,
    CaptureContinuous = 10,
    CaptureOpticalSwitch = 11,
    CaptureTtl = 13,
};

static_assert(sizeof(TCKDATAMASK) == 8, "TCKDATAMASK size");
static_assert(offsetof(TCKDATAMASK, word) == 0, "TCKDATAMASK.word offset");
static_assert(sizeof(GDATCAP_TYPE) == 4, "GDATCAP_TYPE size");
static_assert(sizeof(FIFO_INFO) == 16, "FIFO_INFO size");
static_assert(offsetof(FIFO_INFO, sampleCount) == 0, "FIFO_INFO.sampleCount offset");
static_assert(sizeof(TCK_CAPTUREMODE) == 4, "TCK_CAPTUREMODE width");

// Internal real-time record, 500 bytes; only the raw ADM distance at the
// birdbath (fDistance2De, mm) is written, the rest belongs to the caller.
struct REALTIMEINFOINTERNAL {
    uint8_t reserved0[20];
    float fDistance2De;      // 20
    uint8_t reserved24[476]; // 24
};

// Essential-data record beside the real-time record; opaque but for its status.
struct DTCKESSENTIALDATA {
    int32_t status;        // 0
    uint8_t reserved4[60]; // 4
};

static_assert(sizeof(REALTIMEINFOINTERNAL) == 500, "REALTIMEINFOINTERNAL size");
static_assert(offsetof(REALTIMEINFOINTERNAL, fDistance2De) == 20, "REALTIMEINFOINTERNAL.fDistance2De offset");
static_assert(sizeof(DTCKESSENTIALDATA) == 64, "DTCKESSENTIALDATA size");
static_assert(offsetof(DTCKESSENTIALDATA, status) == 0, "DTCKESSENTIALDATA.status offset");

// The controller's diagnostic record, 152 bytes, filled while the diagnostic
// output is on. A record made by the caller reads 3 in basePhotoY and
// envAirPressure and 0 elsewhere until the library fills it.
struct TCKDIAGDATA {
    int32_t heartBeat = 0;             // 0
    int32_t mode = 0;                  // 4
    float curPosX = 0, curPosY = 0;    // 8, 12
    float basePhotoX = 0;              // 16
    float basePhotoY = 3.0f;           // 20
    float photoYIntensity = 0;         // 24
    float photoYDistance = 0;          // 28
    uint8_t elR1Sin = 0, elR1Cos = 0;  // 32, 33
    uint8_t elR2Sin = 0, elR2Cos = 0;  // 34, 35
    uint8_t azR1Sin = 0, azR1Cos = 0;  // 36, 37
    uint8_t azR2Sin = 0, azR2Cos = 0;  // 38, 39
    float elDiff = 0, azDiff = 0;      // 40, 44
    int32_t vxBits = 0, vyBits = 0;    // 48, 52
    float vxOffset = 0, vyOffset = 0;  // 56, 60 (the laser-offset block, HDPARAMS)
    uint32_t hdWord3 = 0, hdWord4 = 0; // 64, 68
    double shaftAdmDistance = 0;       // 72, mm
    double laserDistance = 0;          // 80
    uint8_t reserved88[8] = {};        // 88
    double levelSensorX = 0;           // 96
    double levelSensorY = 0;           // 104
    float shaftTubeIntensity = 0;      // 112, V
    float shaftAdmTemperature = 0;     // 116, °C
    float shaftTemperature = 0;        // 120
    float shaftAdmIntensity = 0;       // 124, V
    float shaftTubeTemperature = 0;    // 128, °C
    uint8_t distanceAlarm = 0;         // 132
    uint8_t distanceWarning = 0;       // 133
    uint8_t reserved134[2] = {};       // 134
    float envAirTemperature = 0;       // 136, °C
    float envAirPressure = 3.0f;       // 140, mmHg
    float envHumidity = 0;             // 144, %
    float envMaterialTemperature = 0;  // 148, °C
};

// The laser's head parameters, the same four words as TCKDIAGDATA 56..68.
struct HDPARAMS {
    float vxOffset = 0, vyOffset = 0; // volts, 0 ... 3.3
    uint32_t word3 = 0, word4 = 0;
};
static_assert(sizeof(HDPARAMS) == 16, "HDPARAMS size");

// Encoder modes. A head command is two codes: its axis's heads code, then
// the head's calibration or mode toggle.
enum ENCODER_MODE : int32_t {
    EncoderEnableR1 = 5,
    EncoderDisable = 8,
    EncoderDualEnable = 9,
    EncoderCalAzR1 = 15,
    EncoderToggleAzR1 = 16,
    EncoderCalAzR2 = 17,
    EncoderToggleAzR2 = 18,
    EncoderAzHeads = 19,
    EncoderCalElR1 = 20,
    EncoderToggleElR1 = 21,
    EncoderCalElR2 = 22,
    EncoderToggleElR2 = 23,
    EncoderElHeads = 24,
};
static_assert(sizeof(ENCODER_MODE) == 4, "ENCODER_MODE width");

static_assert(sizeof(TCKDIAGDATA) == 152 && alignof(TCKDIAGDATA) == 8, "TCKDIAGDATA size");
ZEM_CHECK_FIELD(TCKDIAGDATA, heartBeat, 0);
ZEM_CHECK_FIELD(TCKDIAGDATA, mode, 4);
ZEM_CHECK_FIELD(TCKDIAGDATA, curPosX, 8);
ZEM_CHECK_FIELD(TCKDIAGDATA, curPosY, 12);
ZEM_CHECK_FIELD(TCKDIAGDATA, basePhotoX, 16);
ZEM_CHECK_FIELD(TCKDIAGDATA, basePhotoY, 20);
ZEM_CHECK_FIELD(TCKDIAGDATA, photoYIntensity, 24);
ZEM_CHECK_FIELD(TCKDIAGDATA, photoYDistance, 28);
ZEM_CHECK_FIELD(TCKDIAGDATA, elR1Sin, 32);
ZEM_CHECK_FIELD(TCKDIAGDATA, elR1Cos, 33);
ZEM_CHECK_FIELD(TCKDIAGDATA, elR2Sin, 34);
ZEM_CHECK_FIELD(TCKDIAGDATA, elR2Cos, 35);
ZEM_CHECK_FIELD(TCKDIAGDATA, azR1Sin, 36);
ZEM_CHECK_FIELD(TCKDIAGDATA, azR1Cos, 37);
ZEM_CHECK_FIELD(TCKDIAGDATA, azR2Sin, 38);
ZEM_CHECK_FIELD(TCKDIAGDATA, azR2Cos, 39);
ZEM_CHECK_FIELD(TCKDIAGDATA, elDiff, 40);
ZEM_CHECK_FIELD(TCKDIAGDATA, azDiff, 44);
ZEM_CHECK_FIELD(TCKDIAGDATA, vxBits, 48);
ZEM_CHECK_FIELD(TCKDIAGDATA, vyBits, 52);
ZEM_CHECK_FIELD(TCKDIAGDATA, vxOffset, 56);
ZEM_CHECK_FIELD(TCKDIAGDATA, vyOffset, 60);
ZEM_CHECK_FIELD(TCKDIAGDATA, hdWord3, 64);
ZEM_CHECK_FIELD(TCKDIAGDATA, hdWord4, 68);
ZEM_CHECK_FIELD(TCKDIAGDATA, shaftAdmDistance, 72);
ZEM_CHECK_FIELD(TCKDIAGDATA, laserDistance, 80);
ZEM_CHECK_FIELD(TCKDIAGDATA, reserved88, 88);
ZEM_CHECK_FIELD(TCKDIAGDATA, levelSensorX, 96);
ZEM_CHECK_FIELD(TCKDIAGDATA, levelSensorY, 104);
ZEM_CHECK_FIELD(TCKDIAGDATA, shaftTubeIntensity, 112);
ZEM_CHECK_FIELD(TCKDIAGDATA, shaftAdmTemperature, 116);
ZEM_CHECK_FIELD(TCKDIAGDATA, shaftTemperature, 120);
ZEM_CHECK_FIELD(TCKDIAGDATA, shaftAdmIntensity, 124);
ZEM_CHECK_FIELD(TCKDIAGDATA, shaftTubeTemperature, 128);
ZEM_CHECK_FIELD(TCKDIAGDATA, distanceAlarm, 132);
ZEM_CHECK_FIELD(TCKDIAGDATA, distanceWarning, 133);
ZEM_CHECK_FIELD(TCKDIAGDATA, reserved134, 134);
ZEM_CHECK_FIELD(TCKDIAGDATA, envAirTemperature, 136);
ZEM_CHECK_FIELD(TCKDIAGDATA, envAirPressure, 140);
ZEM_CHECK_FIELD(TCKDIAGDATA, envHumidity, 144);
ZEM_CHECK_FIELD(TCKDIAGDATA, envMaterialTemperature, 148);
#undef ZEM_CHECK_FIELD

namespace zemsim {
class Simulator;
}

// The tracker: connection, tasks, live data, device information.
// Every call is safe before Connect and after DisConnect.
class ZEM_EXPORT CZEMDevice {
public:
    CZEMDevice();
    virtual ~CZEMDevice();
    CZEMDevice(const CZEMDevice &) = delete;
    CZEMDevice &operator=(const CZEMDevice &) = delete;

    // Connection (task 1). address null: connect without an address.
    int Connect(const zchar *prmDir, int deviceType, ZEMTaskCallback callback, void *context,
                const zchar *address);
    int DisConnect();
    bool isIFMAvailable();
    int EnableCameraMode(bool on);

    // Device information.
    int getTrackerID(int &id);
    int getTrackerIP(unsigned char ip[4]);
    int getModel(ZEMDEVICE_MODEL &model);
    int getTrackerType(zchar name[ZEM_TEXT_UNITS], TRACKER_TYPE &type);
    int getFirmwareVersion(zchar text[ZEM_TEXT_UNITS]);
    int getFirmwareVersion(zulong &major, zulong &minor);
    int getLicenseOwner(zchar text[ZEM_TEXT_UNITS]);
    int getAccSerialNumber(int &serial);
    int getSystemUptime(int &minutes);
    bool IsZirpa3();

    // Tasks.
    int Home(int smrIndex);
    int RemoteHome(const RESET_CARTESIAN &position);
    int VirtualLevel(bool on);
    int applyVirtualLevel(bool a, bool b, const double frame[3]);
    int getDLVVirtualLevelFrame(double a[6], double b[9], double frame[3]);
    int JogTo(TARGET_EXTENDED &target);
    int JogBy(TARGET_JOG &jog);
    int TargetSearch(float distanceM, float radiusMm, float third);
    int AccSearch();
    int AccMeasure(int n, bool b);
    int AbortTask();
    int getCurrentTask();
    // The sight check (task 16): the SMR measured in front sight, the
    // turnover, back sight, the turnover back. Needs the beam locked in Track.
    int BKSightChecking();
    // The last sight check's front and back angles (az, el, az, el; deg) and
    // the front-minus-back differences (az, el; deg). flag: a result exists.
    int getBKCheckingResult(D_VECTOR4 &angles, D_VECTOR2 &differences, bool &flag);

    // Live data.
    int getRTData(REALTIME_INFO &rt);
    int getHomePosition(POLAR_REF &ref, int nest);

    // Accessory and probe; the library's own windows.
    int openAccOffsetDlg();
    int displayAttitudes();
    int openProbeWirelessStrengthDialog(void *parent);
    int getTipPos(D_VECTOR3 &tip, D_VECTOR3 &second, double *buffer, bool &flag);
    int AccScan(int n, bool b, ZEMTaskCallback callback, void *context);
    int stopMeasure();

    // Captures (started through CDevController). Samples reach the buffer
    // only inside the capture calls, never beyond count samples.
    int TrackerCommandTrigger();
    int getDataCaptureMode(TCK_CAPTUREMODE &mode);
    // The TTL capture (mode 13 only; a, b, c and d are unused) and the
    // controller's external trigger input: one sample per pulse while it is on.
    int TrackerCapturingOperation(TCK_CAPTUREMODE mode, GDATCAP_TYPE *buf, TCKDATAMASK mask, float a, float b,
                                  zulong count, zulong c, zlong d, void *&handle);
    int startTTL();
    int stopTTL();
    bool isTTLMode();
    // Sigma measurement: each trigger averages the target over periodMs and
    // gives one result (mm) to getSigmaMeasurement, which answers ZS_NO_DATA
    // until then. a: the beam held through the period; b: points beyond the
    // band were left out.
    int startSigmaMeasure(zulong periodMs, void *&handle, int band, bool flag);
    int getSigmaMeasurement(D_VECTOR3 &position, bool &a, bool &b, double &average, double &maximum,
                            double &rms);

    // Modes and power.
    int SwitchToTrack();
    int SwitchToIdle();
    int SwitchToPosition();
    int PowerEnable();
    int PowerDisable();
    int IndexSearch();
    int setSMRADMOffset(float mm);

    // Messages. DisplayZEMErrorMessage hands the text to the hook installed
    // with zemSetMessageHook (stderr without one); it never blocks.
    void DisplayZEMErrorMessage(int code);
    int getZEMErrorMessage(int code, zchar text[ZEM_TEXT_UNITS]);

private:
    friend class CDevController;
    friend zemsim::Simulator *zemsimOf(CZEMDevice *device);
    zemsim::Simulator *m_sim;
};

// Controller-level operations; holds only the device pointer.
class ZEM_EXPORT CDevController {
public:
    explicit CDevController(CZEMDevice *device);

    int setHomingOverride(bool on);
    int setSIUnit(bool si);
    bool isUlvarinWithOpticalSwitch();
    bool isUlvarinWithNewHomingTechnic();
    int getTckTargetModelNum(zulong &model);
    int GetWirelessLoopBack();
    int StopWirelessLoopBack();
    int setIFMOnly(bool on);
    int openGlimmetDlg();
    // Opens the tracker's QVC session (2: the full QVC) before its wizard runs.
    int startQVC(int mode);
    // The full QVC: points collected, ready for a pick (session open, no pick
    // running, beam locked), the last pick finished. Each pick measures the
    // SMR in both faces; the fourth starts the computation, task 17.
    int getQVCStatus(int &points, bool &ready, bool &done);
    int QVCPick();
    // After a successful task 17: squareness (deg), T and Z offsets (mm), T and
    // Z beam deviations (deg), T-V distance (mm); eight values to hand back.
    int getQVCResult(float results[6], float extras[8]);
    // Tolerances of the results: 0 the offsets, 1 the beam deviations, 3 the
    // squareness, 5 the T-V distance; 2 and 4 are not used.
    int getQVCTolerance(float tolerances[6]);
    // Adds the six results to the compensation in the working set and keeps
    // the eight further values; takes effect at the upload.
    int updateQVC(const float values[14]);
    // Adds the T and Z beam deviations (deg) of a one-point QVC to the
    // compensation in the working set; takes effect at the upload.
    int updateOnePointQVC(const float beamDeviations[2]);

    // Captures. A start detaches any earlier buffer for good.
    int TrackerCapturingOperation(TCK_CAPTUREMODE mode, GDATCAP_TYPE *buf, TCKDATAMASK mask, zulong count,
                                  zulong rate, void *&handle, bool flag);
    int TrackerCapturingOperation(TCK_CAPTUREMODE mode, TCKDATAMASK mask, GDATCAP_TYPE *buf, zulong count,
                                  zulong rate, void *&handle);
    int TrackerFIFOinformation(FIFO_INFO &info);
    int TrackerStopDataCollection();

    // Birdbath calibration and the parameter file. Updates change the working
    // set; uploadPRMFile makes it the tracker's (birdbath distances apply
    // from the next Home).
    int updateBirdBathCalibTemp(float airTempC, int smrIndex);
    int updateBirdBathCalib(float correctionMm, int smrIndex);
    int uploadPRMFile();
    int parsePRMFile();

    // Servo loops (PIDBLK). The live block changes at once; only an upload
    // keeps it. A block with a windup of 0 or less, or no number, is refused.
    int GetSystemParams(PIDBLK *blk, int loop);
    int SetSystemParams(PIDBLK *blk, int loop);
    // Arms a step for the next trigger of a step response capture (mode 1):
    // servo loops move step degrees from where they are, track loops take a
    // photo set point of step counts.
    int SetControllerAction(float step, zulong n, int loop);
    // Drives in preload; the preload (elevation, azimuth) shifts the beam on
    // the photo sensor.
    int SwitchToPreload();
    int SetPreload(I_VECTOR2 preload);

    // Live data beside CZEMDevice::getRTData. status: 0 while the beam is
    // locked with a valid ADM reading, else ZS_RT_INVALID.
    int GetRTData(REALTIME_INFO &rt, int &status);
    int GetRTData(REALTIME_INFO &rt, DTCKESSENTIALDATA &essential);
    int GetRTDataInternal(REALTIMEINFOINTERNAL &record);

    // ADM compensation. The user parameters {B, A, carried, birdbath term}
    // change the working set and take effect at call_InitADM.
    int OpticalSwitchMode(int a, int b);
    int isADMSplineFilePresent(bool &present);
    int getAdmUserParam(float params[4]);
    int updateAdmUserParam(const float params[4]);
    int instanceABCfromPrm(const float params[4]);
    int setADMCalibFlag(bool on);
    int setADMCalibrationSwitch(bool on);
    int AdmBirdbathCalibSwitch(bool on);
    int skipABCalibration(bool on);
    int call_InitADM();
    int getABCOffset(float &offset);
    int AdmBBCalibration(bool &done, bool flag, float &bbDistance, int &code, int smrIndex);

    // The diagnostic output (one flag, last call wins) and its record; the
    // record is refused with ZS_DIAG_OFF while the output is off.
    int SetDiagnostic(bool on);
    int GetRTDiagData(TCKDIAGDATA &data);
    // The laser's head parameters; all four words are applied and reported
    // in the next diagnostic record.
    int SetHD(HDPARAMS p);
    // Acts on the encoder read heads at once; a calibration or toggle code
    // not preceded by its axis's heads code is refused.
    int SetEncoderMode(ENCODER_MODE mode);

    // The library's own data logs: each switch records its state and period.
    int collectTckRawData(bool on, zulong periodMs);
    int collectADMModuleData(bool on, zulong periodMs, bool thermalSeparate);
    int collectDataSamplerData(bool on, zulong periodMs);
    int collectDataCollectionData(bool on, zulong periodMs);
    int collectTaskManagerData(bool on, zulong value);

    // The ADM's thermal compensation (T0, the two parameters, the slopes
    // below and above the knee). supported says whether the tracker has one;
    // the values are the stored ones. Reset and update change the live
    // values at once (zero slopes switch it off); only an upload keeps them.
    int getNewThermalCompValues(bool &supported, float &t0, float params[2], float slopes[2]);
    int resetThermalCoef(float t0, const float params[2], const float slopes[2]);
    int updateThermalCoef(float t0, const float params[2], const float slopes[2]);

private:
    CZEMDevice *m_device;
};

// Message service hook for DisplayZEMErrorMessage: (title, text, context).
typedef void (*ZEMMessageHook)(const zchar *title, const zchar *text, void *context);
extern "C" ZEM_EXPORT void zemSetMessageHook(ZEMMessageHook hook, void *context);

// The library's own four-part version; non-zero when it has none to give.
extern "C" ZEM_EXPORT int zemLibraryVersion(int parts[4]);
